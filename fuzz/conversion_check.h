// What the EDIF and XNF fuzzers share: a text is refused, or becomes a binary netlist that reads back.
#pragma once

#include <cstdlib>

#include "environment/conv_zqs/conversion.h"
#include "platform/bytes.h"

namespace pexin::conv {

inline int CheckConversion(Design (*read)(std::string_view), platform::ByteSpan input) {
  try {
    const netlist::BinaryNetlist converted = Convert(read(platform::AsText(input))).netlist;
    const netlist::Decoded decoded = netlist::Decode(netlist::Encode(converted).value());
    if (decoded.failure || decoded.netlist != converted) std::abort();
  } catch (const BadNetlist&) {
  }
  return 0;
}

}  // namespace pexin::conv
