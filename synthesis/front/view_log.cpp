#include "platform/format.h"
#include "platform/text.h"
#include "support/paths.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/library_state.h"
#include "synthesis/core/status.h"
#include "synthesis/core/texts.h"
#include "synthesis/core/tool_run.h"
#include "synthesis/front/actions.h"
#include "synthesis/front/senders.h"

namespace pexin::synthesis {
namespace {

std::string LogOf(const Design& design, CompilerId id) {
  const std::string log = design.Path(id == CompilerId::kSynplify ? ".srr" : ".log");
  return id == CompilerId::kAsyl && FileHasData(AsylLogName(log)) ? AsylLogName(log) : log;
}

void ViewToolLog(const Design& design, Language language) {
  const Compiler compiler = ReadCurrentCompiler(design.option_file, language);
  const std::string log = LogOf(design, compiler.id);
  if (!FileHasData(log)) {
    return ShowToolWarning(StatusCode::kWarning, platform::Format(text::kNoLogFile, log), compiler.key);
  }
  Command command(FindSuiteExe("REPORTVU.EXE"));
  if (auto browser = command.Add(log).Start()) return browser->Detach();
  ShowToolWarning(StatusCode::kWarning, platform::Format(text::kCannotExecuteCommand, command.text()) + "\n",
                  compiler.key);
}

}  // namespace

void ViewLogFor(WindowHandle caller, std::string_view source) {
  State().CallerWindow = caller;
  if (!IsProjectHdlFile(source)) return ViewSourceLog(source);
  State().FsmCompilesToVhdl = !platform::EqualsNoCase(support::ExtensionOf(source), "abl");
  ViewProjectLog();
}

void ViewSourceLog(std::string_view source) {
  SetSenderOfSource(source);
  ViewToolLog(DesignOfSource(source), GetSourceLanguage(source));
}

void ViewProjectLog() {
  SetSenderOfProject();
  ViewToolLog(DesignOfProject(), ProjectLanguage());
}

}  // namespace pexin::synthesis
