#pragma once

#include <vector>

#include "schematic/writer/open_sheet.h"

namespace pexin::schematic {

// The sections on a sheet in the order of their instances: column by column.
std::vector<const SectionRecord*> InstanceOrder(const SheetRecord& sheet);

// Fills the document's instance table. False when there is no memory for it.
bool WriteComponents(const OpenSheet& sheet);

}  // namespace pexin::schematic
