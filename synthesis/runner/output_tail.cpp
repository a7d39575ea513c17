/*
 * Reads a growing log in pieces from a remembered offset and queues the lines for Poll(), which
 * hands on one per call. The constructor empties the file, so it must run before the tool starts
 * writing.
 */
#include "synthesis/runner/output_tail.h"

#include <utility>

#include "platform/file.h"
#include "platform/text.h"

namespace pexin::synthesis {
namespace {

constexpr size_t kPieceSize = 10238;
constexpr size_t kMaxDots = 255;
constexpr std::string_view kLineBreaks = "\r\n";

}  // namespace

OutputTail::OutputTail(std::string path, Sink sink) : path_(std::move(path)), sink_(std::move(sink)) {
  platform::File::Open(path_, platform::Access::kWrite, platform::Creation::kCreateOrEmpty);
}

bool OutputTail::Poll() {
  while (lines_.empty()) {
    if (!ReadPiece()) return false;
  }
  sink_(lines_.front());
  lines_.pop_front();
  return true;
}

bool OutputTail::ReadPiece() {
  // Opened anew each time: a script that writes its own log may have replaced it.
  auto file = platform::File::Open(path_);
  if (!file) return false;
  if (file->Size().value_or(0) < offset_) offset_ = 0;
  if (!file->Seek(offset_)) return false;

  std::string piece(kPieceSize, '\0');
  piece.resize(file->Read({reinterpret_cast<uint8_t*>(piece.data()), piece.size()}).value_or(0));
  if (piece.empty()) return false;
  // A full piece may end inside a line, so it is cut after its last break. With that break at
  // index 10200, offset_ moves on by 10201 and the other 37 bytes are read next time.
  if (const size_t last_break = piece.find_last_of(kLineBreaks);
      piece.size() == kPieceSize && last_break != piece.npos) {
    piece.resize(last_break + 1);
  }
  offset_ += static_cast<int64_t>(piece.size());
  Split(piece);
  return true;
}

void OutputTail::Split(std::string_view bytes) {
  // With 250 dots gathered, 5 more give a line of 255; 10 more would pass the limit, so dots_ is
  // cleared and the ten form a line of their own.
  if (bytes.find_first_not_of('.') == bytes.npos && dots_.size() + bytes.size() <= kMaxDots) {
    lines_.push_back(dots_.append(bytes));
    return;
  }
  dots_.clear();
  for (const std::string_view line : platform::Tokens(bytes, kLineBreaks)) lines_.emplace_back(line);
}

}  // namespace pexin::synthesis
