#pragma once

#include <string>
#include <string_view>

#include "shared/msglog.h"

namespace pexin::support {

// Passes whole lines to the message log. An unfinished last line is completed when the channel ends.
class LogChannel {
 public:
  explicit LogChannel(LogMessageType type) : type_(type) {}
  LogChannel(const LogChannel&) = delete;
  LogChannel& operator=(const LogChannel&) = delete;
  ~LogChannel();

  LogChannel& Write(std::string_view text);

 private:
  LogMessageType type_;
  std::string pending_;
};

// This library's or program's channel of that type. It lasts until exit.
LogChannel& Channel(LogMessageType type);

}  // namespace pexin::support
