/*
 * Decides which outside tools suit a language and the current project, and translates between
 * their ids, display names and keys. One constant table serves all lookups, which scan it from the
 * top, so the order of its rows matters. Option files store the display name, which the table
 * turns into an id and a key. The project type is asked for again on each call, so answers follow
 * a change of project.
 */
#include "synthesis/core/compiler_table.h"

#include <algorithm>

#include "platform/ini.h"
#include "platform/text.h"
#include "support/profile.h"
#include "synthesis/core/device.h"
#include "synthesis/synplify/target.h"

namespace pexin::synthesis {
namespace {

// One tool for one language. A tool for two languages has two rows, which must agree in id, name
// and key because a lookup by id or name stops at the first.
struct CompilerRow {
  std::string_view display_name;
  CompilerId id;
  Language language;
  std::string_view key;
};

// Synplify has no key name of its own; its messages have always been captioned "XVHDL".
constexpr CompilerRow CompilerTable[] = {
    {"XVHDL", CompilerId::kXvhdl, Language::kVhdl, "XVHDL"},
    {"Metamor (MMVHDL)", CompilerId::kMetamor, Language::kVhdl, "Metamor (MMVHDL)"},
    {"ASYL+ (IST)", CompilerId::kAsyl, Language::kVhdl, "ASYL"},
    {"GALILEO (Exemplar)", CompilerId::kGalileo, Language::kVhdl, "EXEMPLAR"},
    {"XABEL (Xilinx)", CompilerId::kXabel, Language::kAbel, "XABEL"},
    {"Synario", CompilerId::kSynario, Language::kAbel, "Synario"},
    {"ACTMAP", CompilerId::kActmap, Language::kVhdl, "ACTMAP"},
    {"GALILEO (Exemplar)", CompilerId::kGalileo, Language::kVerilog, "EXEMPLAR"},
    {"Synplicity", CompilerId::kSynplify, Language::kVhdl, "XVHDL"},
    {"Synplicity", CompilerId::kSynplify, Language::kVerilog, "XVHDL"},
};

// An id without a row gives the first row, so the reference is valid for any id. It refers to the
// constant table, so views taken from it stay good.
const CompilerRow& FindCompilerRow(CompilerId id) {
  for (const CompilerRow& row : CompilerTable) {
    if (row.id == id) return row;
  }
  return CompilerTable[0];
}

// Any value but YES or TRUE, in either case, leaves the tool off.
bool IsSwitchedOn(std::string_view key) {
  const std::string value = support::ReadSuiteIni("synthesis", key);
  return platform::EqualsNoCase(value, "YES") || platform::EqualsNoCase(value, "TRUE");
}

bool IsAsylEnabled() { return !IsLatticeProject() && IsSwitchedOn("asyl"); }
bool IsExemplarEnabled() { return IsSwitchedOn("exemplar"); }

bool IsLanguageRefused(Language language) {
  return language == Language::kAbel && (IsOrcaProject() || IsActelProject() || IsAlteraProject());
}

bool IsAllowed(const CompilerRow& row) {
  const bool vhdl = row.language == Language::kVhdl;
  // Must come before the switch: in an Actel project it settles every VHDL row by itself, so the
  // rules below do not apply to Metamor there. ACTMAP reaches the switch only in other projects
  // and is refused.
  if (vhdl && IsActelProject()) return row.id == CompilerId::kMetamor || row.id == CompilerId::kActmap;
  switch (row.id) {
    case CompilerId::kAsyl:
      return IsAsylEnabled();
    case CompilerId::kGalileo:
      // The project type limits only the VHDL row; the Verilog row needs just the switch in the
      // suite's settings.
      return IsExemplarEnabled() && !(vhdl && (IsXilinx7Project() || IsXilinx6Project()));
    case CompilerId::kXvhdl:
      return IsXvhdlAllowed();
    case CompilerId::kMetamor:
      return IsMetamorAllowed();
    case CompilerId::kXabel:
      return !IsLatticeProject();
    case CompilerId::kSynario:
      return IsLatticeProject();
    case CompilerId::kSynplify:
      return IsSynplifyConfigured(FillSynplifyTarget(), row.language);
    case CompilerId::kActmap:
      break;
  }
  return false;
}

// The stored text may be the start of a name, so "xabel" finds "XABEL (Xilinx)". Empty text would
// match the first item and is turned into -1 instead.
int32_t FirstItemStartingWith(const std::vector<std::string>& items, std::string_view text) {
  const auto item = std::find_if(items.begin(), items.end(), [&](const std::string& name) {
    return platform::StartsWithNoCase(name, text);
  });
  return item == items.end() || text.empty() ? -1 : static_cast<int32_t>(item - items.begin());
}

}  // namespace

// The default is not checked against IsAllowed(). For Verilog it is Galileo even when that tool is
// switched off, so it can be missing from AllowedCompilers().
CompilerId DefaultCompilerId(Language language) {
  switch (language) {
    case Language::kAbel:
      return IsLatticeProject() ? CompilerId::kSynario : CompilerId::kXabel;
    case Language::kVhdl:
      return IsXvhdlAllowed() ? CompilerId::kXvhdl : CompilerId::kMetamor;
    case Language::kVerilog:
      return CompilerId::kGalileo;
    default:
      return CompilerId::kXvhdl;
  }
}

std::string_view DefaultCompilerName(Language language) {
  const bool known = language == Language::kAbel || language == Language::kVerilog;
  return FindCompilerRow(DefaultCompilerId(known ? language : Language::kVhdl)).display_name;
}

// The whole name must match, though not its case. The language counts only when no row matches, so
// the name of an ABEL tool gives that tool even when VHDL is asked for.
CompilerId CompilerIdFromName(std::string_view display_name, Language language) {
  for (const CompilerRow& row : CompilerTable) {
    if (platform::EqualsNoCase(row.display_name, display_name)) return row.id;
  }
  return DefaultCompilerId(language);
}

std::string_view CompilerKeyName(CompilerId id) { return FindCompilerRow(id).key; }

Compiler ReadCurrentCompiler(std::string_view option_file, Language language) {
  std::string name = platform::ReadIni(option_file, "current", "compiler", DefaultCompilerName(language));
  const CompilerId id = CompilerIdFromName(name, language);
  // The display name stays as the file has it, even if no tool is called that. With "Foo" stored
  // for VHDL in a XILINX project, the name is "Foo" but the id and key are those of XVHDL.
  return {.id = id, .display_name = std::move(name), .key = std::string(CompilerKeyName(id))};
}

void WriteCurrentCompiler(std::string_view option_file, std::string_view display_name) {
  platform::WriteIni(option_file, "current", "compiler", display_name);
}

bool IsXvhdlAllowed() { return IsXilinxProject() || IsXilinx6Project() || IsXilinx7Project(); }

bool IsMetamorAllowed() { return !IsXilinx7Project(); }

std::vector<std::string> AllowedCompilers(Language language) {
  std::vector<std::string> names;
  if (IsLanguageRefused(language)) return names;
  for (const CompilerRow& row : CompilerTable) {
    if (row.language == language && IsAllowed(row)) names.emplace_back(row.display_name);
  }
  return names;
}

int32_t FillCompilerCombo(WindowHandle combo_box, std::string_view option_file, Language language) {
  platform::ControlState* box = platform::StateOf(combo_box);
  if (box == nullptr) return -1;
  if (IsLanguageRefused(language)) box->enabled = false;
  box->items = AllowedCompilers(language);
  // Three tries in turn: the stored name, the language's default, then the first item. If Verilog
  // offers only Synplicity and the file names no compiler, the default Galileo is not found and
  // position 0 is selected. Only an empty list leaves -1.
  box->selection = FirstItemStartingWith(box->items, ReadCurrentCompiler(option_file, language).display_name);
  if (box->selection < 0) box->selection = FirstItemStartingWith(box->items, DefaultCompilerName(language));
  if (box->selection < 0 && !box->items.empty()) box->selection = 0;
  return box->selection;
}

}  // namespace pexin::synthesis
