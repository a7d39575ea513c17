#pragma once

#include <span>
#include <string>
#include <vector>

#include "environment/conv_zqs/design.h"
#include "shared/binary_netlist.h"

namespace pexin::conv {

struct Conversion {
  netlist::BinaryNetlist netlist;
  std::vector<std::vector<netlist::Signal>> type_ports;  // for each of the netlist's types
};

// Every net gets a signal as its first node: its ports' or else an internal one. Nets that share a pin become
// one, and constants that drive nothing are left out. The result can be encoded. Throws BadNetlist.
Conversion Convert(Design design);

// Internal signals are no ports.
std::string PortFileText(std::span<const netlist::Signal> signals);

}  // namespace pexin::conv
