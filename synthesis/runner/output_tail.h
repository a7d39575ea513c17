#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace pexin::synthesis {

// Follows the log that a running tool prints into, and hands on what is new, line by line. An unfinished line
// is handed on as far as it goes; dots that show progress are gathered into one growing line.
class OutputTail {
 public:
  using Sink = std::function<void(std::string_view line)>;

  // Empties the log.
  OutputTail(std::string path, Sink sink);

  // Hands on one line, so that the caller gets to see a Cancel. False when there was nothing new.
  bool Poll();

 private:
  bool ReadPiece();
  void Split(std::string_view bytes);

  std::string path_;
  Sink sink_;
  int64_t offset_ = 0;
  std::string dots_;
  std::deque<std::string> lines_;  // Read, but not yet handed on.
};

}  // namespace pexin::synthesis
