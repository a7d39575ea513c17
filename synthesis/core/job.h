// What the exports hand to a tool's adapter.
#pragma once

#include <string>
#include <vector>

#include "synthesis/core/compiler_table.h"
#include "synthesis/core/design.h"
#include "synthesis/vhdl/entity_table.h"

namespace pexin::synthesis {

// A synthesis or a syntax check.
struct Job {
  WindowHandle owner = 0;
  Design design;
  Language language = Language::kVhdl;
  Compiler compiler;
  std::string source;  // The single source; for a project, the caller's language hint.

  // These two go back to the caller.
  std::string error_file;   // Does not exist when the adapter starts.
  std::string first_error;  // Only a project's is asked for.
};

enum class AbelOptionsMode : int32_t { kWholeDesign = 0, kOneModule = 1, kTestVectors = 2 };

// A call of an option sheet.
struct OptionsJob {
  WindowHandle owner = 0;
  Design design;
  Language language = Language::kVhdl;
  Compiler compiler;
  EntityTable entities;  // Of the design's sources; empty for the ABEL tools.

  // For the ABEL tools.
  std::string source;                   // The file that the user asked from.
  std::vector<std::string> abel_files;  // As the project lists them; empty for a single source.
  AbelOptionsMode mode = AbelOptionsMode::kWholeDesign;
};

}  // namespace pexin::synthesis
