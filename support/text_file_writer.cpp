/*
 * Collects text in memory and passes it to the file on Close(), on destruction or, if asked, with
 * each write that contains a line feed. Check turns any error code into a FileError that names the
 * path.
 */
#include "support/text_file_writer.h"

#include <utility>

#include "support/format.h"

namespace pexin::support {

FileError::FileError(std::string_view path, platform::Error error)
    : std::runtime_error(platform::Format("%s: %s", path, platform::ErrorText(error))), error_(error) {}

TextFileWriter::TextFileWriter(std::string_view path, bool flush_each_line)
    : path_(path), flush_each_line_(flush_each_line) {
  auto file = platform::File::Open(path, platform::Access::kWrite, platform::Creation::kCreateOrEmpty,
                                   platform::Mode::kText);
  // Must come before the next line, which takes the file out of the result.
  Check(file.error());
  file_ = *std::move(file);
}

TextFileWriter::~TextFileWriter() {
  // The result is dropped, because a destructor must not throw.
  if (file_.is_open()) file_.Write(unwritten_);
}

TextFileWriter& TextFileWriter::Write(std::string_view text) {
  if (!file_.is_open()) Check(platform::Error::kBadHandle);
  unwritten_ += text;
  if (flush_each_line_ && text.find('\n') != text.npos) Flush();
  return *this;
}

TextFileWriter& TextFileWriter::WriteNumber(int64_t number) { return Write(FormatLong(number)); }

void TextFileWriter::Close() {
  if (!file_.is_open()) return;
  Flush();
  Check(file_.Close().error());
}

// The buffer is emptied before the result is checked, so after a failure the destructor does not
// write the same text again.
void TextFileWriter::Flush() { Check(file_.Write(std::exchange(unwritten_, {})).error()); }

void TextFileWriter::Check(platform::Error error) const {
  if (error != platform::Error::kNone) throw FileError(path_, error);
}

}  // namespace pexin::support
