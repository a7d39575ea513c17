#include "reports/text/text_io.h"

#include <algorithm>
#include <utility>

namespace pexin::reports {
namespace {

constexpr std::size_t kMaxLoadedLine = 1024;
constexpr std::string_view kLineEnd = "\r\n";

// Cuts a stream into lines, wherever the borders of its chunks fall.
class LineSplitter {
 public:
  explicit LineSplitter(LineList& lines) : lines_(lines) {}

  void Feed(std::string_view bytes) {
    while (!bytes.empty()) {
      if (std::exchange(after_cr_, false) && bytes.front() == '\n') {
        bytes.remove_prefix(1);
        continue;
      }
      // One byte more than fits, since a full line may still be followed by its own line end.
      const std::size_t room = kMaxLoadedLine - line_.size();
      const std::string_view window = bytes.substr(0, room + 1);
      const std::size_t lf = window.find('\n');
      const std::size_t end = std::min(lf, window.substr(0, lf).find('\r'));
      const std::size_t taken = std::min({end, room, bytes.size()});
      line_.append(bytes.substr(0, taken));
      bytes.remove_prefix(taken);
      if (end != std::string_view::npos) {
        after_cr_ = bytes.front() == '\r';
        bytes.remove_prefix(1);
        EndLine();
      } else if (!bytes.empty()) {
        EndLine();
      }
    }
  }

  void Finish() {
    if (!line_.empty()) EndLine();
    // An empty line that only the file's last byte, a CR, would end does not count.
    const int last = lines_.Count() - 1;
    if (after_cr_ && lines_[last].text.empty()) lines_.Remove(last, 1);
  }

 private:
  void EndLine() {
    lines_.Append(KEditLine(line_));  // a copy has no spare capacity
    line_.clear();
  }

  LineList& lines_;
  std::string line_;
  bool after_cr_ = false;
};

}  // namespace

void ReadLines(const ByteSource& source, LineList& lines) {
  LineSplitter splitter(lines);
  for (std::string_view bytes = source(); !bytes.empty(); bytes = source()) splitter.Feed(bytes);
  splitter.Finish();
}

std::string StoreLines(const LineList& lines) {
  std::size_t size = 0;
  for (int i = 0; i < lines.Count(); ++i) size += lines[i].text.size() + kLineEnd.size();
  std::string bytes;
  bytes.reserve(size);
  for (int i = 0; i < lines.Count(); ++i) bytes.append(lines[i].text).append(kLineEnd);
  return bytes;
}

std::string JoinClipboardText(const TextLines& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (&line != &lines.front()) text += kLineEnd;
    text += line;
  }
  return text;
}

TextLines SplitClipboardText(std::string_view text) {
  TextLines lines;
  if (text.empty()) return lines;
  for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r')) {
    lines.emplace_back(text.substr(0, cr));
    text.remove_prefix(cr);
    text.remove_prefix(text.starts_with(kLineEnd) ? kLineEnd.size() : 1);
  }
  lines.emplace_back(text);
  return lines;
}

}  // namespace pexin::reports
