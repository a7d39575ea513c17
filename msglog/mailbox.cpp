#include "msglog/mailbox.h"

#include <algorithm>
#include <chrono>

#include "platform/events.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/text.h"

namespace pexin::mailbox {
namespace {

constexpr std::chrono::milliseconds kAnswerInterval{50};

std::string OnOneLine(std::string_view text) {
  std::string line = platform::ReplaceAll(platform::TrimRight(text, "\r\n"), "\r\n", " ");
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
  return line;
}

// A tool may print thousands of lines, and no request means anything after a power cut.
bool WriteKeys(std::string_view project_file, std::initializer_list<Key> keys) {
  const auto write = [&](platform::IniDocument& ini) {
    for (const Key& key : keys) ini.Set(kSection, key.name, OnOneLine(key.value));
    return true;
  };
  return platform::UpdateIni(project_file, write, platform::Durability::kMayBeUndone);
}

platform::Message RequestOf(int32_t sender, PcmRequest request) {
  return {.id = WM_PCM_REQUEST, .first = sender, .second = request};
}

// Only a backslash separates here, and a leading dot is no extension: stored project files hold names so.
std::string ModuleName(std::string_view name) {
  if (const size_t blank = name.find(' '); blank != 0) name = name.substr(0, blank);
  if (const size_t backslash = name.rfind('\\'); backslash != name.npos) name.remove_prefix(backslash + 1);
  if (const size_t dot = name.rfind('.'); dot != 0) name = name.substr(0, dot);
  return std::string(name);
}

}  // namespace

std::string ProjectFile(std::string_view default_directory, std::string_view ini_file) {
  return platform::WithBackslash(platform::ReadIni(ini_file, "Paths", "PROJECTS", default_directory)) +
         "current.pdf";
}

platform::WindowHandle FindProjectManager() { return platform::FindWindow(kProjectManagerClass); }

void Request(platform::WindowHandle window, int32_t sender, PcmRequest request, std::string_view project_file,
             std::initializer_list<Key> keys) {
  WriteKeys(project_file, keys);
  platform::Send(window, RequestOf(sender, request));
}

bool RequestMessage(platform::WindowHandle window, int32_t sender, std::string_view project_file,
                    int32_t code, std::string_view text) {
  if (!WriteKeys(project_file, {{kTextKey, std::string(text)}, {kCodeKey, std::to_string(code)}}))
    return false;
  platform::Send(window, RequestOf(sender, PCM_REQ_MESSAGE));
  return true;
}

void NotifyManager(int32_t code, std::string_view text, int32_t sender) {
  TryNotifyManager(code, text, sender);
}

bool TryNotifyManager(int32_t code, std::string_view text, int32_t sender) {
  const platform::WindowHandle manager = FindProjectManager();
  return manager == 0 || RequestMessage(manager, sender, ProjectFile(kStatusProjectsDirectory), code, text);
}

void RequestFind(platform::WindowHandle manager, std::string_view text) {
  Request(manager, PCM_SENDER_HDL, PCM_REQ_FIND, ProjectFile(), {{kFindKey, std::string(text)}});
}

bool RequestRunProgram(int32_t sender, std::string_view command_line) {
  const std::string file = ProjectFile();
  WriteKeys(file, {{kModuleKey, ModuleName(command_line)}, {kCommandLineKey, std::string(command_line)}});
  platform::RemoveIniKey(file, kSection, kAnswerKey);

  const platform::WindowHandle manager = FindProjectManager();
  if (manager == 0) return false;
  platform::Send(manager, RequestOf(sender, PCM_REQ_RUN_PROGRAM));

  const auto answer = [&] { return platform::ReadIniInteger(file, kSection, kAnswerKey, kAnswerPending); };
  platform::WaitUntil([&] { return answer() != kAnswerPending || !platform::IsWindow(manager); },
                      {.interval = kAnswerInterval});
  const int32_t last_answer = answer();
  return last_answer != kAnswerPending && last_answer != 0;
}

void ClearMailboxAndNotify(std::string_view option_file) {
  if (const platform::WindowHandle manager = FindProjectManager()) {
    platform::RemoveIniSection(option_file, kSection);
    platform::Post(manager, RequestOf(PCM_SENDER_HDL, PCM_REQ_PROCESS_DONE));
  }
}

}  // namespace pexin::mailbox
