// Small file services of the adapters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pexin::synthesis {

// 0 for a file that cannot be examined.
int64_t FileSizeOf(std::string_view path);
bool FileHasData(std::string_view path);

// Both store each line feed as CR LF, and create the file when it is missing. An addition that fails is taken
// back whole, so the file never ends in part of one.
bool WriteTextFile(std::string_view path, std::string_view text);
bool AppendTextFile(std::string_view path, std::string_view text);

// Appends `source`, under the title in a frame of stars. Nothing when `source` cannot be read.
void AppendFileWithBanner(std::string_view destination, std::string_view source, std::string_view title);

// Tells whether a tool has written a netlist since the watch began.
class NetlistWatch {
 public:
  explicit NetlistWatch(std::string path);

  const std::string& path() const { return path_; }
  bool IsNewer() const;
  // Newer and not empty: what counts as a result.
  bool IsRenewed() const { return IsNewer() && FileHasData(path_); }

 private:
  std::string path_;
  int64_t time_;
};

}  // namespace pexin::synthesis
