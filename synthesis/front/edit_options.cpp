#include "platform/format.h"
#include "platform/system.h"
#include "support/profile.h"
#include "synthesis/core/files.h"
#include "synthesis/core/library_state.h"
#include "synthesis/front/actions.h"
#include "synthesis/front/adapters.h"
#include "synthesis/front/senders.h"

namespace pexin::synthesis {
namespace {

bool ShowOptions(OptionsJob job) {
  job.compiler = ReadCurrentCompiler(job.design.option_file, job.language);
  if (!IsAbelCompiler(job.compiler.id)) job.entities = LoadEntityLists(job.design.files);
  return AdapterOf(job.compiler.id).edit_options(job);
}

bool OptionsSingleFile(WindowHandle caller, std::string_view source) {
  SetSenderOfSource(source);
  return ShowOptions({.owner = caller,
                      .design = DesignOfSource(source),
                      .language = GetSourceLanguage(source),
                      .source = std::string(source),
                      .mode = AbelOptionsMode::kOneModule});
}

void NoteChangeInProjectHistory() {
  constexpr int kCentury = 100;
  const platform::LocalTime now = platform::ToLocalTime(platform::NowSeconds());
  AppendTextFile(support::GetProjectDir() + ProjectName("Unknown") + ".prj",
                 platform::Format("Options changed on %02d/%02d/%02d %02d:%02d\n", now.year % kCentury,
                                  now.month, now.day, now.hour, now.minute));
}

}  // namespace

bool EditOptionsFor(WindowHandle caller, std::string_view source) {
  State().CallerWindow = caller;
  if (IsAbelTestVectorFile(source)) return EditProjectOptions(caller, source, AbelOptionsMode::kTestVectors);
  if (!IsProjectHdlFile(source)) return OptionsSingleFile(caller, source);

  State().FsmCompilesToVhdl = GetSourceLanguage(source) != Language::kAbel;
  const bool confirmed = EditProjectOptions(caller, source, AbelOptionsMode::kWholeDesign);
  if (confirmed) NoteChangeInProjectHistory();
  return confirmed;
}

bool EditProjectOptions(WindowHandle caller, std::string_view source, AbelOptionsMode mode) {
  SetSenderOfProject();
  Design design = DesignOfProject();
  if (ProjectTopLevel() == TopLevel::kFsm) {
    for (std::string& sheet : design.files.sources) sheet = FsmSourceOf(sheet);
  }
  const std::string_view group =
      mode == AbelOptionsMode::kTestVectors ? kTestVectorGroup : ProjectSheetGroup();
  return ShowOptions({.owner = caller,
                      .design = std::move(design),
                      .language = ProjectLanguage(),
                      .source = std::string(source),
                      .abel_files = ReadProjectFileList(group),
                      .mode = mode});
}

}  // namespace pexin::synthesis
