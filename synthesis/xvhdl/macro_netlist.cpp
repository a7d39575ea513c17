/*
 * Produces the macro netlist beside a finished chip netlist. NeedsMacroRun searches the chip
 * netlist for vendor module properties: when it finds them the compiler runs again with macro
 * parameters, otherwise the file is copied. The search works on upper-case text and on tokens
 * split at blanks, so the spacing and case of the EDIF do not matter.
 */
#include <optional>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/text.h"
#include "synthesis/core/device.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/status.h"
#include "synthesis/core/texts.h"
#include "synthesis/logs/log_reader.h"
#include "synthesis/options/shared_options.h"
#include "synthesis/xvhdl/adapter.h"
#include "synthesis/xvhdl/parameters.h"

namespace pexin::synthesis {
namespace {

constexpr std::string_view kProperty = "PROPERTY";

// Takes tokens for as long as they spell out the pattern. The last one may go on behind it.
bool MatchTokens(TokenReader& tokens, std::string_view pattern) {
  // The tokens PROPERTY, DEF, (, STRING, "LOGIBLOX" and ))) match the LogiBLOX pattern: each takes
  // its share off `rest`, and the last is cut to the single bracket still wanted.
  for (std::string_view rest = pattern; !rest.empty();) {
    const std::string_view token = tokens.Next(platform::kBlanks);
    const std::string_view head = token.substr(0, rest.size());
    if (!head.empty() && rest.starts_with(head)) {
      rest.remove_prefix(head.size());
    } else if (token == kProperty) {
      // In "(property property lpmtype" the second keyword breaks the match begun by the first,
      // yet may start the real one. So matching resumes as if it had just been read, which
      // requires that patterns start with PROPERTY.
      rest = pattern.substr(kProperty.size());
    } else {
      return false;
    }
  }
  return true;
}

// `pattern` is a property in upper case and without its white space.
bool HasProperty(std::string_view edif, std::string_view pattern) {
  const std::string upper = platform::ToUpper(edif);
  std::string_view rest = upper;
  for (size_t start = rest.find(kProperty); start != rest.npos; start = rest.find(kProperty)) {
    TokenReader tokens(rest.substr(start));
    if (MatchTokens(tokens, pattern)) return true;
    // The search goes on behind the tokens already read, so every round moves forward.
    rest = tokens.rest();
  }
  return false;
}

std::string ChipNetlistOf(const Job& job) {
  const bool ours = job.compiler.id == CompilerId::kXvhdl || job.compiler.id == CompilerId::kMetamor;
  return job.design.Path(ours ? xvhdl::ChipNetlistExtension() : ".edn");
}

bool NeedsMacroRun(const Design& design, const std::string& chip_netlist) {
  const bool altera = IsAlteraProject();
  const Option modules = altera ? MacroCellsOption(xvhdl::kSection) : XbloxOption(xvhdl::kSection);
  // With the option off, a copy is made whatever modules the netlist holds.
  if (modules.Read(design.option_file).number == 0) return false;
  // An unreadable netlist counts as one without modules; the copy that follows then fails and
  // reports it.
  const std::string edif = platform::ReadFileText(chip_netlist).value_or("");
  return altera ? HasLpmTypeProperty(edif) : HasLogiBloxProperty(edif);
}

// The second run starts from the project's own list of sheets. Only where the project has no more than one
// schematic sheet does the top state machine go in its generated form.
Design MacroDesignOfProject() {
  Design design = DesignOfProject();
  std::vector<std::string>& sources = design.files.sources;
  if (HasSeveralSchematicSheets()) {
    ShowToolWarning(StatusCode::kWarning, text::kMixedTopLevel);
  } else if (ProjectTopLevel() == TopLevel::kFsm && !sources.empty()) {
    sources.front() = FsmSourceOf(sources.front());
  }
  return design;
}

}  // namespace

bool HasLogiBloxProperty(std::string_view edif) {
  return HasProperty(edif, "PROPERTYDEF(STRING\"LOGIBLOX\")");
}

bool HasLpmTypeProperty(std::string_view edif) { return HasProperty(edif, "PROPERTYLPMTYPE(STRING"); }

void SynthesizeMacroNetlist(Job job) {
  if (!IsXilinx7Project() && !IsAlteraProject()) return;
  job.compiler.key.clear();  // These warnings have no caption.
  // The job is this function's own copy, so neither the new design nor the cleared key reaches the
  // caller.
  if (job.design.project) job.design = MacroDesignOfProject();
  ToolRun run(job);

  const std::string macro_netlist = job.design.Path(xvhdl::MacroNetlistExtension());
  // Removed first, so that an early return leaves no netlist of an earlier run behind.
  platform::RemoveFile(macro_netlist);
  // The program must be found even when a copy turns out to be enough.
  const std::optional<Command> command =
      run.FindProgram(FindVhdlToolExe(IsAlteraProject() ? xvhdl::kMetamorProgram : xvhdl::kXvhdlProgram));
  if (!command) return;
  const std::optional<TopEntity> top = run.ChooseTop(xvhdl::kSection);
  if (!top || !run.EnterDirectory()) {
    run.Fail();
    return;
  }

  const std::string chip_netlist = ChipNetlistOf(job);
  if (NeedsMacroRun(job.design, chip_netlist)) {
    const std::string parameters = xvhdl::BuildMetamorParams(job.design, *top, xvhdl::Output::kMacroNetlist);
    // A partial netlist from a failed run must not remain as if it were good.
    if (Failed(xvhdl::WriteParamFileAndRun(run, *command, parameters))) platform::RemoveFile(macro_netlist);
  } else if (!platform::CopyFile(chip_netlist, macro_netlist)) {
    PostStatusToPcm(StatusCode::kError, platform::Format(text::kCannotCopy, chip_netlist, macro_netlist));
  }
}

}  // namespace pexin::synthesis
