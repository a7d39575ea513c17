// Library macros from HDL sources: we make the netlist, and the project manager makes the macro of it.

#include "msglog/mailbox.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "support/paths.h"
#include "support/profile.h"
#include "synthesis/core/device.h"
#include "synthesis/core/files.h"
#include "synthesis/core/library_state.h"
#include "synthesis/core/status.h"
#include "synthesis/core/texts.h"
#include "synthesis/front/actions.h"
#include "synthesis/options/option.h"
#include "synthesis/runner/runner.h"
#include "synthesis/xvhdl/adapter.h"
#include "synthesis/xvhdl/parameters.h"

namespace pexin::synthesis {
namespace {

constexpr std::string_view kAbelKind = "ABEL";

struct MacroNetlistFormat {
  std::string_view extension;
  std::string_view number;
};

constexpr std::string_view kEdifNumber = "19";
constexpr MacroNetlistFormat kLaf = {".laf", "21"};
constexpr MacroNetlistFormat kEdf = {".edf", kEdifNumber};
constexpr MacroNetlistFormat kEdi = {".edi", kEdifNumber};
constexpr MacroNetlistFormat kEdn = {".edn", kEdifNumber};
constexpr MacroNetlistFormat kXnf = {".xnf", "18"};
constexpr MacroNetlistFormat kXas = {".xas", ""};

std::string_view MacroKindName(Language language, int32_t sender) {
  if (sender == PCM_SENDER_FSM) return "FSM";
  return language == Language::kAbel ? kAbelKind : "VHDL";
}

// The netlist whose age decides whether the tool must run.
std::string MacroNetlistName(const Job& job, std::string_view kind) {
  if (kind == kAbelKind && IsLatticeProject()) return job.design.Path(kLaf.extension);
  const bool xnf = !IsNonXactProject() || (job.compiler.id == CompilerId::kSynplify && IsXilinx567Project());
  return job.design.Path((xnf ? kXnf : IsAlteraProject() ? kEdi : kEdn).extension);
}

// The netlist that the project manager is told to read.
MacroNetlistFormat AnnouncedFormat(const Design& design, std::string_view kind) {
  const bool abel = kind == kAbelKind;
  const CompilerId compiler = ReadCurrentCompiler(design.option_file, Language::kVhdl).id;
  if (abel && IsLatticeProject()) return kLaf;
  if (!abel && IsXilinx7Project() && compiler == CompilerId::kXvhdl) return kEdf;
  if (IsAlteraProject()) return kEdi;
  if (!abel && IsXilinx567Project() && compiler == CompilerId::kSynplify) return kXnf;
  return IsNonXactProject() ? kEdn : kXas;
}

// The option time has whole seconds only, so options of the netlist's own second count as later.
bool IsUpToDate(const Job& job, const std::string& netlist) {
  const auto status = platform::StatusOf(netlist);
  return status && status->size > 0 && status->modified_ns > support::FileTime(job.source) &&
         ReadOptionTime(job.design.option_file) < status->modified_seconds();
}

Outcome MakeMacroNetlist(Job job, const std::string& netlist) {
  const bool vhdl = job.language == Language::kVhdl;
  State().CallerWindow = job.owner;
  SetProgressText(text::kSynthesisInProgress);
  Outcome outcome = IsUpToDate(job, netlist) ? Outcome{vhdl ? ToolResult::kSuccess : ToolResult::kUpToDate}
                                             : CompileSingleFile(job.owner, job.source);
  job.error_file = outcome.error_file;
  if (vhdl) SynthesizeMacroNetlist(std::move(job));
  return outcome;
}

// A host may have left word that the macro stands for another file, such as the state machine behind a
// source.
std::string TakeMacroSource(const Design& design, std::string_view source) {
  std::string other = platform::ReadIni(design.option_file, "current", "source", "");
  if (other.empty()) return std::string(source);
  platform::RemoveIniKey(design.option_file, "current", "source");
  return other;
}

}  // namespace

Outcome MakeMacro(const MacroRequest& request) {
  State().StatusSender = request.sender;
  const Job job = JobOfSource(request.server, request.source);
  const std::string_view kind = MacroKindName(job.language, request.sender);
  Outcome outcome = MakeMacroNetlist(job, MacroNetlistName(job, kind));
  if (Failed(outcome.result)) return outcome;

  const MacroNetlistFormat format = AnnouncedFormat(job.design, kind);
  const std::string netlist = job.design.Path(format.extension);
  // The result says nothing about the second step that a VHDL source may have needed.
  if (job.language == Language::kVhdl && format.extension == xvhdl::MacroNetlistExtension() &&
      !FileHasData(netlist)) {
    PostStatusToPcm(StatusCode::kError, platform::Format(text::kNotCreated, netlist));
    return {ToolResult::kFailure, outcome.error_file};
  }
  mailbox::Request(
      request.target, request.sender, request.update ? PCM_REQ_MACRO_UPDATED : PCM_REQ_MACRO_CREATED,
      support::GetCurrentProjectFile(),
      {{mailbox::kMacroFileKey, support::ProjectRelativeName(TakeMacroSource(job.design, request.source))},
       {mailbox::kMacroKindKey, std::string(kind)},
       {mailbox::kLibraryIdKey, std::to_string(request.ids.library)},
       {mailbox::kObjectIdKey, std::to_string(request.ids.object)},
       {mailbox::kNetlistKey, netlist},
       {mailbox::kNetlistFormatKey, std::string(format.number)},
       {mailbox::kDescriptionKey, std::string(request.description)},
       {mailbox::kServerWindowKey, std::to_string(request.server)}});
  return outcome;
}

MacroIds ReadMacroIds(std::string_view source) {
  const auto read = [](std::string_view key) {
    return support::ReadProjectSetting(mailbox::kSection, key, "::");
  };
  if (!platform::EqualsNoCase(read(mailbox::kMacroFileKey), support::ProjectRelativeName(source))) return {};
  const MacroIds ids{platform::LeadingInteger(read(mailbox::kLibraryIdKey)),
                     platform::LeadingInteger(read(mailbox::kObjectIdKey))};
  return ids.library != 0 && ids.object != 0 ? ids : MacroIds{};
}

}  // namespace pexin::synthesis
