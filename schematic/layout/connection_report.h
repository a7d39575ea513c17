#pragma once

#include "schematic/model/generation.h"

namespace pexin::schematic {

// Logs every connection that the saved sheets lack, judging by NetRecord::pieces. Returns true when one is
// missing from a net that is not global.
bool ReportConnections(Generation& run);

}  // namespace pexin::schematic
