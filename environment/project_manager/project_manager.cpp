#include "environment/project_manager/project_manager.h"

#include <vector>

#include "platform/ini.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/text.h"

namespace pexin::project_manager {
namespace {

// Posted to ourselves, so that the sender of a run request is not held in its send while the program runs.
constexpr platform::MessageId kRunProgramMessage = WM_PCM_REQUEST + 1;

std::string ProjectFile() {
  return platform::WithBackslash(platform::ReadIni("pexin.ini", "Paths", "PROJECTS", "\\PEXIN\\PROJECTS")) +
         "current.pdf";
}

// Blanks separate words, except between double quotes. Nothing else is special.
std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  bool quoted = false;
  bool in_word = false;
  for (const char c : line) {
    if (!quoted && (c == ' ' || c == '\t')) {
      in_word = false;
      continue;
    }
    if (!in_word) words.emplace_back();
    in_word = true;
    if (c == '"') {
      quoted = !quoted;
    } else {
      words.back() += c;
    }
  }
  return words;
}

bool RunToItsEnd(std::string_view command_line) {
  const std::vector<std::string> words = SplitCommandLine(command_line);
  if (words.empty()) return false;
  const auto program = platform::FindProgram(words.front());
  if (!program) return false;
  auto process =
      platform::Process::Start({.program = *program, .arguments = {words.begin() + 1, words.end()}});
  if (process) process->Wait();
  return static_cast<bool>(process);
}

}  // namespace

ProjectManager::ProjectManager()
    : window_({.class_name = mailbox::kProjectManagerClass, .title = "Project Manager"},
              [this](const platform::Message& message) {
                Handle(message);
                return 0;
              }) {}

std::string ProjectManager::Read(std::string_view key) {
  return platform::ReadIni(ProjectFile(), mailbox::kSection, key, "");
}

void ProjectManager::Handle(const platform::Message& message) {
  if (message.id == kRunProgramMessage) {
    const bool started = RunToItsEnd(Read(mailbox::kCommandLineKey));
    platform::WriteIni(ProjectFile(), mailbox::kSection, mailbox::kAnswerKey, started ? "1" : "0");
  }
  if (message.id != WM_PCM_REQUEST) return;

  const auto sender = static_cast<int32_t>(message.first);
  const auto request = static_cast<int32_t>(message.second);
  if (request == PCM_REQ_MESSAGE) {
    if (on_status)
      on_status({sender, platform::LeadingInteger(Read(mailbox::kCodeKey)), Read(mailbox::kTextKey)});
    return;
  }
  if (on_request) on_request(sender, request);
  if (request == PCM_REQ_RUN_PROGRAM) platform::Post(window(), {.id = kRunProgramMessage});
}

}  // namespace pexin::project_manager
