/*
 * Gathers text until a line feed and hands each complete line, line feed included, to the message
 * log.
 */
#include "support/log_channel.h"

#include <array>

namespace pexin::support {

LogChannel::~LogChannel() {
  if (!pending_.empty()) Write("\n");
}

LogChannel& LogChannel::Write(std::string_view text) {
  for (const char c : text) {
    pending_ += c;
    if (c != '\n') continue;
    WriteMessageToLog(type_, pending_.c_str());
    pending_.clear();
  }
  return *this;
}

LogChannel& Channel(LogMessageType type) {
  // The order must match the values of LogMessageType, which serve as indexes; a value beyond the
  // array throws.
  static std::array channels = {LogChannel(LOG_ER), LogChannel(LOG_WR), LogChannel(LOG_CM),
                                LogChannel(LOG_I1), LogChannel(LOG_I2), LogChannel(LOG_I3)};
  return channels.at(type);
}

}  // namespace pexin::support
