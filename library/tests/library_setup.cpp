#include "library/tests/library_setup.h"

#include <stdexcept>

#include "platform/ini.h"
#include "platform/path.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shared/interact.h"
#include "shared/library.h"
#include "testing/scratch_home.h"

namespace pexin::testing {
namespace {

void Require(bool done, const std::string& what) {
  if (!done) throw std::runtime_error("cannot " + what);
}

void AddToProject(int16_t library_id, std::string_view directory) {
  const std::string id = std::to_string(library_id);
  const std::string order = platform::ReadIni(kProjectFile, "project", "lib_order", "");
  Require(platform::WriteIni(kProjectFile, "libraries", id, directory) &&
              platform::WriteIni(kProjectFile, "project", "lib_order", order.empty() ? id : order + " " + id),
          "add library " + id + " to the project");
}

}  // namespace

int16_t StartWithWorkLibrary() {
  LayOutProject();
  Require(platform::WriteIni(kProductIni, "Paths", "LIBID", "C:\\PEXIN"), "write the product ini");
  B_BTRVINIT(0);
  const int16_t id = CreateLibrary(kWorkLibrary);
  AddToProject(id, "");
  return id;
}

int16_t CreateLibrary(const std::string& path) {
  int16_t id = 0;
  Require(
      platform::MakeDirectories(platform::DirectoryPart(path)) && LM_CREATE_LIB(path.c_str(), &id) == kLmOk,
      "create " + path);
  return id;
}

void AddToProject(int16_t library_id) {
  char path[kLmPathSize] = {};
  Require(LM_GET_LIB_NAME(library_id, path) == kLmOk, "find library " + std::to_string(library_id));
  AddToProject(library_id, platform::DirectoryPart(path));
}

void RestartSession() {
  const std::string task = platform::TaskName();
  B_BTRVSTOP();
  platform::SetTaskName("PCM");
  B_BTRVSTOP();
  platform::SetTaskName(task);
  B_BTRVINIT(0);
}

RecordedLog::RecordedLog() {
  const INTERACT_SINK sink = {
      .context = this,
      .show_message =
          [](void* log, const INTERACT_MSG* message) {
            static_cast<RecordedLog*>(log)->messages.emplace_back(message->text);
          },
      .log_line =
          [](void* log, int16_t kind, const char* title, const char* number, const char* text) {
            static_cast<RecordedLog*>(log)->lines.push_back(
                {kind, platform::LeadingInteger(platform::TextOf(number)), title, text});
          }};
  INTERACT_SET_SINK(&sink);
}

RecordedLog::~RecordedLog() { INTERACT_SET_SINK(nullptr); }

std::vector<int> RecordedLog::Numbers() const {
  std::vector<int> numbers;
  numbers.reserve(lines.size());
  for (const Line& line : lines) numbers.push_back(line.number);
  return numbers;
}

std::vector<std::string> RecordedLog::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(lines.size());
  for (const Line& line : lines) texts.push_back(line.text);
  return texts;
}

void RecordedLog::Clear() {
  lines.clear();
  messages.clear();
}

}  // namespace pexin::testing
