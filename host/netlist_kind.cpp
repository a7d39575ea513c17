/*
 * Finds or makes the binary form of a netlist: a binary one stands for itself, while alu.edf
 * becomes alu.klr in the project directory. An empty path means failure.
 */
#include "host/netlist_kind.h"

#include "platform/format.h"
#include "shared/project.h"

namespace pexin::host {

// Only works out the path and converts nothing, so the file need not exist.
std::string BinaryPath(const std::string& netlist) {
  if (KindOf(netlist) == schematic::NetlistKind::Binary) return netlist;
  char directory[project::kPathSize];
  if (!PCM_GET_PROJECT_DIR(directory)) return {};
  return platform::Format("%s%s.klr", directory, platform::SplitPath(netlist).stem);
}

std::string BinaryForm(const std::string& netlist) {
  const schematic::NetlistKind kind = KindOf(netlist);
  if (kind != schematic::NetlistKind::Binary &&
      !CONV_NETLIST_TO_BINARY(ConverterFormat(kind), netlist.c_str()))
    return {};
  return BinaryPath(netlist);
}

}  // namespace pexin::host
