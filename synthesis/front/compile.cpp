#include "platform/file.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "support/paths.h"
#include "support/profile.h"
#include "synthesis/core/error_file.h"
#include "synthesis/core/files.h"
#include "synthesis/core/library_state.h"
#include "synthesis/core/texts.h"
#include "synthesis/front/actions.h"
#include "synthesis/front/adapters.h"
#include "synthesis/front/senders.h"
#include "synthesis/runner/runner.h"
#include "synthesis/xvhdl/adapter.h"

namespace pexin::synthesis {
namespace {

constexpr std::string_view kCheckModeKey = "Check_syntax";

// Makes sure that the error file can be written, and that it exists afterwards only when the run wrote to it.
Outcome RunJob(Job& job, std::string error_file, ToolResult (*adapter)(Job&)) {
  job.error_file = std::move(error_file);
  if (!CreateErrFile(job.error_file)) {
    PostFinalStatus(StatusCode::kError, text::kSynthesisFailed, job.compiler.key);
    return {ToolResult::kFailure, job.error_file};
  }
  platform::RemoveFile(job.error_file);
  const ToolResult result = adapter(job);
  return {result, job.error_file, job.design.project ? job.first_error : ""};
}

// What a failed run wrote must not pass for an up-to-date netlist in a later call.
ToolResult CompileOrLeaveNothing(Job& job) {
  std::vector<NetlistWatch> netlists;
  for (const std::string_view extension : {".laf", ".edf", ".edi", ".edn", ".xnf", ".xas"}) {
    netlists.emplace_back(job.design.Path(extension));
  }
  const ToolResult result = AdapterOf(job.compiler.id).compile(job);
  for (const NetlistWatch& netlist : netlists) {
    if (Failed(result) && netlist.IsNewer()) platform::RemoveFile(netlist.path());
  }
  return result;
}

Outcome RunSourceJob(Job& job, ToolResult (*adapter)(Job&)) {
  State().CurrentSourcePath = job.source;
  return RunJob(job, ErrorFileOfSource(job.source), adapter);
}

}  // namespace

Job JobOfSource(WindowHandle owner, std::string_view source) {
  Job job{.owner = owner, .design = DesignOfSource(source), .language = GetSourceLanguage(source)};
  job.compiler = ReadCurrentCompiler(job.design.option_file, job.language);
  job.source = job.design.files.first_source();
  return job;
}

Outcome Compile(WindowHandle caller, std::string_view source) {
  State().CallerWindow = caller;
  State().CurrentSourcePath = source;
  Outcome outcome;
  if (IsProjectHdlFile(source)) {
    State().FsmCompilesToVhdl = !platform::EqualsNoCase(support::ExtensionOf(source), "abl");
    outcome = CompileProject(caller, source);
  } else {
    SetSenderOfSource(source);
    outcome = CompileSingleFile(caller, source);
  }
  platform::BringToTop(caller);
  return outcome;
}

Outcome CompileSingleFile(WindowHandle caller, std::string_view source) {
  SetProgressText(text::kSynthesisInProgress);
  Job job = JobOfSource(caller, source);
  return RunSourceJob(job, [](Job& prepared) {
    const ToolResult result = CompileOrLeaveNothing(prepared);
    EchoErrorsToPcm(prepared.error_file, prepared.owner);
    return result;
  });
}

Outcome CompileProject(WindowHandle caller, std::string_view language_hint) {
  SetProgressText(text::kSynthesisInProgress);
  SetSenderOfProject();
  Job job{.owner = caller, .design = DesignOfProject(), .language = ProjectLanguage(Language::kVerilog)};
  job.compiler = ReadCurrentCompiler(job.design.option_file, job.language);
  job.source = language_hint;

  std::vector<std::string>& sources = job.design.files.sources;
  if (sources.empty()) {
    ShowToolWarning(StatusCode::kWarning, text::kNoSheets, job.compiler.key);
    return {};
  }
  // Only the top machine is compiled in its generated form.
  if (ProjectTopLevel() == TopLevel::kFsm) sources.front() = FsmSourceOf(sources.front());
  State().CurrentSourcePath = sources.front();
  if (HasSeveralSchematicSheets())
    ShowToolWarning(StatusCode::kWarning, text::kMixedTopLevel, job.compiler.key);

  Outcome outcome = RunJob(job, ErrorFileOfProject(), CompileOrLeaveNothing);
  if (!Failed(outcome.result) && job.language == Language::kVhdl) SynthesizeMacroNetlist(job);
  return outcome;
}

Outcome CheckSyntax(WindowHandle caller, Language language, std::string_view source) {
  State().CallerWindow = caller;
  State().StatusSender = PCM_SENDER_HDL;
  SetProgressText(text::kCheckInProgress);
  Job job = JobOfSource(caller, source);
  job.language = language;

  const Adapter& adapter = AdapterOf(job.compiler.id);
  Outcome outcome =
      RunSourceJob(job, IsCheckExternal(source) ? adapter.check_externally : adapter.check_internally);
  platform::BringToTop(caller);
  return outcome;
}

bool IsCheckExternal(std::string_view source) {
  const bool internal_by_default =
      platform::EqualsNoCase(support::ReadSuiteIni("synthesis", "internal_VHDL_check"), "Yes");
  const std::string mode = platform::ReadIni(OptionFileInUse(source), "current", kCheckModeKey,
                                             internal_by_default ? "Internal" : "External");
  return !platform::EqualsNoCase(mode, "Internal");
}

void SetCheckExternal(std::string_view source, bool external) {
  platform::WriteIni(OptionFileInUse(source), "current", kCheckModeKey, external ? "External" : "Internal");
}

}  // namespace pexin::synthesis
