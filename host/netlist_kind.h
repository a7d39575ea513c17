#pragma once

#include <string>
#include <string_view>

#include "platform/path.h"
#include "platform/text.h"
#include "shared/conv_zqs.h"
#include "shared/schematic.h"

namespace pexin::host {

// By its extension.
inline schematic::NetlistKind KindOf(std::string_view netlist) {
  using schematic::NetlistKind;
  const std::string_view extension = platform::SplitPath(netlist).extension;
  if (platform::StartsWithNoCase(extension, ".ed")) return NetlistKind::Edif;
  return platform::EqualsNoCase(extension, ".xnf") ? NetlistKind::Xnf : NetlistKind::Binary;
}

// Of a netlist that is not binary.
inline int16_t ConverterFormat(schematic::NetlistKind kind) {
  return kind == schematic::NetlistKind::Edif ? conv::kEdif : conv::kXnf;
}

// Where the netlist's binary form lies: the converter leaves it in the project directory, named after the
// netlist. Empty when there is no project directory.
std::string BinaryPath(const std::string& netlist);

// Converts the netlist unless it is binary. Empty when the converter has refused it.
std::string BinaryForm(const std::string& netlist);

}  // namespace pexin::host
