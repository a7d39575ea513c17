#pragma once

#include <optional>
#include <vector>

#include "schematic/writer/open_sheet.h"

namespace pexin::schematic {

struct NetPiece {
  int net;
  WrittenPiece piece;
};

// Fills the document's net, wire and connection tables, announces ports and labels, and tells what was
// thereby connected. Nothing when the sheet is too large for the tables.
std::optional<std::vector<NetPiece>> WriteNets(const OpenSheet& sheet);

}  // namespace pexin::schematic
