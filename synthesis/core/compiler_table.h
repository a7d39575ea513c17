// The outside tools, and which of them suit a language and the current project.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "synthesis/core/types.h"

namespace pexin::synthesis {

enum class CompilerId : int32_t {
  kAsyl = 1,
  kGalileo = 2,
  kXvhdl = 4,
  kMetamor = 5,
  kXabel = 7,
  kSynario = 8,
  kActmap = 9,
  kSynplify = 10,
};

struct Compiler {
  CompilerId id = CompilerId::kXvhdl;
  std::string display_name;  // What the user sees and option files store.
  std::string key;           // Names the tool's option section, and is the caption of its messages.
};

constexpr bool IsAbelCompiler(CompilerId id) {
  return id == CompilerId::kXabel || id == CompilerId::kSynario;
}

CompilerId DefaultCompilerId(Language language);
std::string_view DefaultCompilerName(Language language);
// The default tool of the language for a name that no tool has.
CompilerId CompilerIdFromName(std::string_view display_name, Language language);
std::string_view CompilerKeyName(CompilerId id);

// The tool that the option file names, even when the project would not be offered it.
Compiler ReadCurrentCompiler(std::string_view option_file, Language language);
void WriteCurrentCompiler(std::string_view option_file, std::string_view display_name);

bool IsXvhdlAllowed();
bool IsMetamorAllowed();
// The display names of the tools that may be offered.
std::vector<std::string> AllowedCompilers(Language language);

// Fills a combo box of this process with them and returns the position that it selects, or -1. For ABEL in a
// project whose vendor has no ABEL flow, the box is disabled; it is never enabled.
int32_t FillCompilerCombo(WindowHandle combo_box, std::string_view option_file, Language language);

}  // namespace pexin::synthesis
