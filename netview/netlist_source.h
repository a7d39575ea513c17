// The types and components of a netlist. Both functions throw Failure.
#pragma once

#include <cstdint>
#include <string>

#include "shared/binary_netlist.h"

namespace pexin::netview {

netlist::BinaryNetlist ReadFileNetlist(const std::string& path);
netlist::BinaryNetlist ReadLibraryNetlist(const std::string& name, int16_t library_id, int32_t key);

}  // namespace pexin::netview
