#pragma once

#include "synthesis/core/job.h"

namespace pexin::synthesis {

// What the library can do with one tool.
struct Adapter {
  CompilerId id;
  ToolResult (*compile)(Job&);
  bool (*edit_options)(const OptionsJob&);  // Whether the user confirmed them.
  ToolResult (*check_externally)(Job&);
  ToolResult (*check_internally)(Job&);
};

// A tool without an adapter of its own is run as Metamor is.
const Adapter& AdapterOf(CompilerId id);

}  // namespace pexin::synthesis
