// What the exports do, in our own types: each action finds the design and its tool, and calls the adapter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "synthesis/core/job.h"

namespace pexin::synthesis {

struct Outcome {
  ToolResult result = ToolResult::kFailure;
  std::string error_file;
  std::string first_error;
};

// The single source with its tool, and without an error file.
Job JobOfSource(WindowHandle owner, std::string_view source);

// ---- compile.cpp ----

// The source alone, or the project that it is a sheet of.
Outcome Compile(WindowHandle caller, std::string_view source);
Outcome CompileSingleFile(WindowHandle caller, std::string_view source);
Outcome CompileProject(WindowHandle caller, std::string_view language_hint);

Outcome CheckSyntax(WindowHandle caller, Language language, std::string_view source);
bool IsCheckExternal(std::string_view source);
void SetCheckExternal(std::string_view source, bool external);

// ---- edit_options.cpp: true when the user confirmed ----

bool EditOptionsFor(WindowHandle caller, std::string_view source);
bool EditProjectOptions(WindowHandle caller, std::string_view source, AbelOptionsMode mode);

// ---- view_log.cpp ----

void ViewLogFor(WindowHandle caller, std::string_view source);
void ViewSourceLog(std::string_view source);
void ViewProjectLog();

// ---- macros.cpp ----

struct MacroIds {
  int32_t library = 0;
  int32_t object = 0;
};

struct MacroRequest {
  WindowHandle server = 0;
  WindowHandle target = 0;
  std::string_view source;
  int32_t sender = 0;
  std::string_view description;
  bool update = false;
  MacroIds ids;
};

Outcome MakeMacro(const MacroRequest& request);
MacroIds ReadMacroIds(std::string_view source);

}  // namespace pexin::synthesis
