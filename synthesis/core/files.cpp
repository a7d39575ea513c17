#include "synthesis/core/files.h"

#include <utility>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/text.h"
#include "support/paths.h"

namespace pexin::synthesis {

int64_t FileSizeOf(std::string_view path) {
  const auto status = platform::StatusOf(path);
  return status && !status->is_directory ? status->size : 0;
}

bool FileHasData(std::string_view path) { return FileSizeOf(path) > 0; }

bool WriteTextFile(std::string_view path, std::string_view text) {
  return static_cast<bool>(platform::ReplaceFile(path, platform::ReplaceAll(text, "\n", "\r\n")));
}

bool AppendTextFile(std::string_view path, std::string_view text) {
  auto file = platform::File::Open(path, platform::Access::kAppend, platform::Creation::kOpenOrCreate,
                                   platform::Mode::kText);
  if (!file) return false;
  const platform::Result<int64_t> old_size = file->Size();
  if (!old_size) return false;
  if (file->Write(text)) return true;
  // A disk that fills in the middle leaves part of a line, which reads as a message or a log line of its own
  // and runs on into the next addition.
  file->Resize(*old_size);
  return false;
}

void AppendFileWithBanner(std::string_view destination, std::string_view source, std::string_view title) {
  const auto contents = platform::ReadFileText(source);
  if (!contents) return;
  const std::string heading = platform::Format("***  %s  ***", title);
  const std::string stars(heading.size(), '*');
  AppendTextFile(destination, platform::Format("\n%s\n%s\n%s\n", stars, heading, stars) + *contents);
}

NetlistWatch::NetlistWatch(std::string path) : path_(std::move(path)), time_(support::FileTime(path_)) {}

bool NetlistWatch::IsNewer() const { return support::FileTime(path_) > time_; }

}  // namespace pexin::synthesis
