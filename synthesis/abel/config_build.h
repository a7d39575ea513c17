// The configuration build works like make: it goes through the stages and steps of a recipe, and runs a
// step's program for each output that is missing, empty, older than its input or older than the step's
// options.
#pragma once

#include <chrono>
#include <string>

#include "synthesis/core/types.h"

namespace pexin::synthesis {

struct BuildRequest {
  WindowHandle owner = 0;
  std::string recipe_file;
  std::string design;       // Its name. Its files are in the current directory.
  std::string option_file;  // One named ".pdf" makes this a project build.
  std::string tag;          // For PostBuildStatus().
  std::string source;       // That the user asked from; may be empty.
};

struct BuildOutcome {
  ToolResult result = ToolResult::kFailure;
  std::string last_log;  // Of the latest run that has one.
};

// Keeps "<design>.log", and tells the project manager when it is done, whatever the result.
BuildOutcome RunConfigBuild(const BuildRequest& request);

// The project manager analyses a project's source after each change and lists its modules in the option file.
// This waits until the hierarchy file shows that it has done so; after `patience`, only while the analyser
// runs.
void WaitForModuleHierarchy(const BuildRequest& request, std::chrono::milliseconds patience);

}  // namespace pexin::synthesis
