#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/file.h"

namespace pexin::support {

class FileError : public std::runtime_error {
 public:
  FileError(std::string_view path, platform::Error error);
  platform::Error error() const { return error_; }

 private:
  platform::Error error_;
};

// Creates or empties a file and writes text to it, a line feed as CR LF. Every failure throws FileError.
class TextFileWriter {
 public:
  explicit TextFileWriter(std::string_view path, bool flush_each_line = false);
  // Writes what is left, but can report no failure: call Close().
  ~TextFileWriter();

  TextFileWriter& Write(std::string_view text);
  TextFileWriter& WriteNumber(int64_t number);
  void Close();

 private:
  void Flush();
  void Check(platform::Error error) const;

  std::string path_;
  bool flush_each_line_;
  platform::File file_;
  std::string unwritten_;
};

}  // namespace pexin::support
