#pragma once

#include <string>
#include <vector>

#include "shared/binary_netlist.h"

namespace pexin::netview {

// Adds a line for each component. Throws Failure at one whose type does not exist; the lines before it stay.
void FILL_NET_LIST(const netlist::BinaryNetlist& netlist, std::vector<std::string>& lines);

}  // namespace pexin::netview
