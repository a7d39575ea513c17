#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "msglog/mailbox.h"
#include "platform/export_guard.h"
#include "platform/file.h"
#include "platform/text.h"
#include "shared/msglog.h"

namespace pexin::msglog {
namespace {

constexpr std::string_view kLogFile = "Q48.log";
constexpr std::array<std::string_view, LOG_I3 + 1> kPrefixes = {
    "ER: ", "WR: ", "CM: ", "I1: ", "I2: ", "I3: "};

class MessageLog {
 public:
  void set_manager(platform::WindowHandle manager) { manager_ = manager; }

  void WriteMessage(uint32_t type, std::string_view text) const {
    if (auto file = platform::File::Open(kLogFile, platform::Access::kAppend,
                                         platform::Creation::kOpenOrCreate, platform::Mode::kText)) {
      // One write, so that the entries of processes that share the file do not mix.
      file->Write(std::string(type < kPrefixes.size() ? kPrefixes[type] : "").append(text));
    }
    if (manager_ != 0) {
      // The project manager expects this sender of the log, whatever the design.
      mailbox::RequestMessage(manager_, PCM_SENDER_FSM, mailbox::ProjectFile(), static_cast<int32_t>(type),
                              text);
    }
  }

  void WriteString(std::string_view text) {
    for (size_t end = text.find('\n'); end != text.npos; end = text.find('\n')) {
      WriteMessage(LOG_CM, std::exchange(pending_, {}).append(text.substr(0, end + 1)));
      text.remove_prefix(end + 1);
    }
    pending_ += text;
  }

 private:
  platform::WindowHandle manager_ = 0;
  std::string pending_;
};

MessageLog message_log;

}  // namespace
}  // namespace pexin::msglog

using pexin::msglog::message_log;
using pexin::platform::Guard;
using pexin::platform::TextOf;

void Q48Log_SetPCMHwnd(uint32_t window) { message_log.set_manager(static_cast<int32_t>(window)); }

void WriteMessageToLog(uint32_t type, const char* text) {
  Guard([&] { message_log.WriteMessage(type, TextOf(text)); });
}

void WriteStringToLog(const char* text) {
  Guard([&] { message_log.WriteString(TextOf(text)); });
}
