#include "synthesis/core/tool_run.h"

#include "platform/format.h"
#include "platform/path.h"
#include "synthesis/core/error_file.h"
#include "synthesis/core/library_state.h"
#include "synthesis/core/texts.h"

namespace pexin::synthesis {
namespace {

struct Wording {
  std::string_view started;
  std::string_view sources;
  std::string_view succeeded;
  std::string_view failed;
};

constexpr Wording WordingOf(ToolRun::Purpose purpose) {
  if (purpose == ToolRun::Purpose::kCheck) {
    return {text::kCheckingStarted, text::kCheckingSyntax, text::kCheckSuccessful, text::kCheckFailed};
  }
  return {text::kCompilationStarted, text::kCompileFiles, text::kSynthesisSuccessful, text::kSynthesisFailed};
}

}  // namespace

std::string ToolLogFileName(std::string_view path, CompilerId id) {
  return id == CompilerId::kAsyl ? AsylLogName(path) : platform::WithExtension(path, ".log");
}

std::string AsylLogName(std::string_view path) {
  return std::string(platform::DirectoryPart(path)) + "0000.log";
}

ToolRun::ToolRun(Job& job, Purpose purpose) : job_(job), purpose_(purpose) {}

bool ToolRun::Begin() {
  Announce();
  if (!design().files.sources.empty()) return true;
  Fail();
  return false;
}

void ToolRun::Announce() const { PostStatusToPcm(StatusCode::kInformation, WordingOf(purpose_).started); }

void ToolRun::ListSources() const {
  PostStatusToPcm(StatusCode::kInformation, WordingOf(purpose_).sources);
  for (const std::string& source : design().files.sources) PostStatusToPcm(StatusCode::kInformation, source);
}

std::optional<Command> ToolRun::FindProgram(std::string_view program) const {
  Command command(program);
  if (command.found()) return command;
  ShowToolWarning(StatusCode::kError, platform::Format(text::kProgramNotFound, program), job_.compiler.key);
  return std::nullopt;
}

std::optional<TopEntity> ToolRun::ChooseTop(std::string_view section) const {
  EntityTable entities;
  const std::optional<EntityChoice> choice = SelectEntity(entities, design(), section, job_.error_file);
  if (!choice) return std::nullopt;

  const std::optional<std::string> source = entities.FindEntitySource(*choice);
  if (!source) {
    PostStatusToPcm(StatusCode::kWarning,
                    platform::Format(text::kUnknownEntity, choice->entity, choice->architecture));
  }
  return TopEntity{choice->entity, choice->architecture, source.value_or(State().CurrentSourcePath)};
}

bool ToolRun::EnterDirectory() {
  const std::string& directory = design().files.directory;
  if (directory.empty() || caller_directory_) return true;
  std::string current = platform::CurrentDirectory();
  if (!platform::ChangeDirectory(directory)) {
    PostStatusToPcm(StatusCode::kError, platform::Format(text::kCannotEnterDirectory, directory));
    return false;
  }
  caller_directory_ = std::move(current);
  return true;
}

void ToolRun::LeaveDirectory() {
  if (caller_directory_) platform::ChangeDirectory(*caller_directory_);
  caller_directory_.reset();
}

ToolResult ToolRun::Execute(const Command& command, Route route) const {
  return RunTool(command, {job_.owner, design().files.first_source(), job_.error_file}, route);
}

void ToolRun::NoteFirstError() const { job_.first_error = FirstErrorFileName(job_.error_file); }

ToolResult ToolRun::Succeed(ToolResult result) {
  LeaveDirectory();
  PostFinalStatus(StatusCode::kInformation, WordingOf(purpose_).succeeded, job_.compiler.key);
  return result;
}

ToolResult ToolRun::Fail(ToolResult result) {
  LeaveDirectory();
  PostFinalStatus(StatusCode::kError, WordingOf(purpose_).failed, job_.compiler.key);
  return result;
}

ToolResult ToolRun::FailWithErrorLine() {
  Fail();
  AppendErrorLine(StatusCode::kError, WordingOf(purpose_).failed, design().files.first_source(),
                  job_.error_file);
  return ToolResult::kFailure;
}

}  // namespace pexin::synthesis
