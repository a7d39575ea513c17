/*
 * Runs a recipe's build for one design and keeps a log of it. RunConfigBuild creates a
 * ConfigBuild, which waits for the module hierarchy and then works down from stages to steps to
 * single program runs, stopping at the first failure. A run is skipped while its output is
 * current, and after a program has run, its output file has to prove the success. The outcome
 * carries the name of the last program log, so that the caller can tell whether one was left.
 */
#include "synthesis/abel/config_build.h"

#include <algorithm>

#include "msglog/mailbox.h"
#include "platform/events.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/text.h"
#include "support/paths.h"
#include "synthesis/abel/step_command.h"
#include "synthesis/core/files.h"
#include "synthesis/core/status.h"
#include "synthesis/core/texts.h"

namespace pexin::synthesis {
namespace {

using platform::Format;

constexpr std::string_view kLogHeader = "#Created by Q48_SYN 2.60.0.39 \n";
constexpr std::chrono::seconds kHierarchyPatience{5};
// Both the polling interval and, once the first patience has run out, the length of each further
// wait.
constexpr std::chrono::milliseconds kHierarchyInterval{200};

// The status of `output`, if both files exist and it is not the older one.
std::optional<platform::FileStatus> StatusIfCurrent(std::string_view output, std::string_view input) {
  const auto made = platform::StatusOf(output);
  const auto from = platform::StatusOf(input);
  // A missing input gives no status either, so an output is never taken for current on its own.
  if (!made || !from || made->is_directory || from->modified_ns > made->modified_ns) return std::nullopt;
  return *made;
}

// An empty output counts as not made, since a program may create its file and then fail before
// writing to it.
bool IsMade(const StepFiles& files) {
  const auto output = StatusIfCurrent(files.output, files.input);
  return output && output->size > 0;
}

bool IsAnalyserRunning() {
  const std::vector<WindowHandle> windows = platform::TopLevelWindows();
  return std::any_of(windows.begin(), windows.end(), [](WindowHandle window) {
    const std::string title = TitleOf(window);
    return title.find("ahdl2blf") != std::string::npos || title.find("AHDL2BLF") != std::string::npos;
  });
}

// The state of a single build. Its log is named after the design and is relative to the current
// directory, so the directory must not change while it runs.
class ConfigBuild {
 public:
  explicit ConfigBuild(const BuildRequest& request)
      : request_(request), recipe_(request.recipe_file), build_log_(request.design + ".log") {}

  BuildOutcome Run() {
    // Checked before the old build log is removed, so a missing recipe leaves that log in place.
    if (!platform::FileExists(request_.recipe_file)) {
      Post(Format(text::kNoRecipe, platform::ToLower(request_.recipe_file)));
      return {};
    }
    platform::RemoveFile(build_log_);
    AppendToBuildLog(kLogHeader);
    WaitForModuleHierarchy(request_, kHierarchyPatience);
    try {
      const ToolResult result = RunBuildStages();
      return {result, last_log_};
    } catch (const RecipeError& error) {
      Post(error.what());
      return {ToolResult::kFailure, last_log_};
    }
  }

 private:
  void Post(std::string_view message) const { PostBuildStatus(request_.tag, message); }
  void AppendToBuildLog(std::string_view lines) const { AppendTextFile(build_log_, lines); }

  ToolResult RunBuildStages() {
    const bool project = platform::EqualsNoCase(support::ExtensionOf(request_.option_file), "pdf");
    // Decided once, before any stage, so that files written by the steps cannot change the choice
    // midway. A missing or empty .xnf forces the steps just as an outdated one does, and so does a
    // missing .prj.
    force_ = !IsMade({.input = request_.design + ".prj", .output = request_.design + ".xnf"});
    for (const std::string& stage : recipe_.Stages(project)) {
      if (const ToolResult result = RunBuildStage(stage); Failed(result)) return result;
    }
    return ToolResult::kSuccess;
  }

  ToolResult RunBuildStage(std::string_view stage) {
    for (const std::string& key : recipe_.StepKeys(stage)) {
      const std::optional<BuildStep> step = recipe_.Step(stage, key);
      // A key for which the recipe yields no step is passed over and does not fail the stage.
      if (!step) continue;
      if (const ToolResult result = RunBuildStep(*step); Failed(result)) return result;
    }
    return ToolResult::kSuccess;
  }

  ToolResult RunBuildStep(const BuildStep& step) {
    // Read anew for each step: the project manager may list further modules while a program runs.
    const BuildDesign design(request_.design, request_.option_file);
    const std::vector<StepFiles> runs = design.StepFileNames(step);
    for (const StepFiles& files : runs) {
      if (IsUpToDate(design, step, files)) continue;
      if (const ToolResult result = RunProgram(design, step, files); Failed(result)) return result;
    }
    // No runs means that the design lacks what the step needs, which is a failure. A step whose
    // runs were all skipped as current is a success.
    return runs.empty() ? ToolResult::kFailure : ToolResult::kSuccess;
  }

  bool IsUpToDate(const BuildDesign& design, const BuildStep& step, const StepFiles& files) const {
    // Steps for single modules are still judged by their own files and options, so a changed
    // project does not rebuild every module.
    if (force_ && !step.per_module) return false;
    const auto output = StatusIfCurrent(files.output, files.input);
    return output && output->size > 0 && !design.OptionsNewerThan(step, files, output->modified_seconds());
  }

  ToolResult RunProgram(const BuildDesign& design, const BuildStep& step, const StepFiles& files) {
    const auto [command, route, log] = BuildCommandLine(recipe_, design, step, files);
    const std::string source = design.StepSourcePath(step, files);
    const std::string label = platform::ToUpper(platform::NamePart(source));
    const std::string printed = step.is_dos ? std::string(kDosOutputLog) : log;
    // A step without a log keeps the previous name, so the outcome refers to the last program that
    // had one.
    if (!log.empty()) last_log_ = log;
    // Both files go before the start; otherwise text from an earlier run could be copied into the
    // build log as this program's output.
    platform::RemoveFile(log);
    platform::RemoveFile(printed);  // Not every route writes it anew.

    const ToolResult result = RunToolThroughManager(command, route, log, request_.owner, source);
    // Written before the result is tested, so that the command and its output are on record for a
    // failed run too.
    AppendToBuildLog(
        Format("%s: %s\n%s", label, command.text(), platform::ReadFileText(printed).value_or("")));
    if (Failed(result)) {
      AppendToBuildLog(Format(text::kLogExecuteError, label));
      return result;
    }
    // A program may report success without having written anything. The output has to exist, hold
    // data and be no older than the input.
    if (IsMade(files)) return ToolResult::kSuccess;
    ReportStepFailure(step, files);
    AppendToBuildLog(Format(text::kLogErrors, label));
    return ToolResult::kFailure;
  }

  void ReportStepFailure(const BuildStep& step, const StepFiles& files) const {
    const std::string description = recipe_.Description(step.program);
    Post(Format(text::kStepFailed, description.empty() ? step.program : description));
    Post(Format(text::kNotCreated, files.output));
  }

  // Only a reference, so the request has to outlive this object; in RunConfigBuild the caller's
  // request does.
  const BuildRequest& request_;
  const Recipe recipe_;
  const std::string build_log_;
  // The project has changed since its netlist, so the steps of the whole design all run.
  bool force_ = false;
  std::string last_log_;
};

}  // namespace

BuildOutcome RunConfigBuild(const BuildRequest& request) {
  BuildOutcome outcome = ConfigBuild(request).Run();
  // Done after a failed build as well, once the outcome is known.
  mailbox::ClearMailboxAndNotify(request.option_file);
  return outcome;
}

void WaitForModuleHierarchy(const BuildRequest& request, std::chrono::milliseconds patience) {
  // There is nothing to wait for without a source, or when the option file names no project.
  if (request.source.empty() || platform::ReadIni(request.option_file, "project", "name", "").empty()) return;
  const std::string hierarchy = platform::WithExtension(request.source, ".jhd");
  const auto wait = [&](std::chrono::milliseconds timeout) {
    return platform::WaitUntil([&] { return StatusIfCurrent(hierarchy, request.source).has_value(); },
                               {.interval = kHierarchyInterval, .timeout = timeout});
  };
  // The first wait lasts for the full patience. After that it goes on in steps of 200 ms, with a
  // message before each, only while an analyser window is open. It has no upper limit of its own:
  // it ends when the .jhd file is current or the window is gone.
  for (bool done = wait(patience); !done && IsAnalyserRunning(); done = wait(kHierarchyInterval)) {
    PostBuildStatus(request.tag, text::kAnalyserRunning);
  }
}

}  // namespace pexin::synthesis
