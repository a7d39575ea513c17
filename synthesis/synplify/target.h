// The project's device as Synplify names it.
#pragma once

#include <string>

#include "synthesis/core/types.h"

namespace pexin::synthesis {

// All but the type are known only for the types XILINX5, XILINX6 and XILINX7.
struct SynplifyTarget {
  std::string type;
  std::string family;   // XC4000E
  std::string part;     // XC4005E
  std::string package;  // PC84
  std::string grade;    // -3

  bool operator==(const SynplifyTarget&) const = default;
};

SynplifyTarget FillSynplifyTarget();

// The netlist format that "synplify.cfg" gives for the target; empty when it gives none.
std::string SynplifyResultFormat(const SynplifyTarget& target);
bool IsSynplifyConfigured(const SynplifyTarget& target, Language language);

}  // namespace pexin::synthesis
