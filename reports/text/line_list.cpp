/*
 * Keeps the lines of a text in blocks, so that an insertion or removal shifts the lines of few
 * blocks instead of the whole text. starts_ holds the index of each block's first line and has to
 * match blocks_ whenever a line is looked up. Insert and Remove therefore end by renumbering from
 * the first block they touched. The text operations build on these two and work on ranges that may
 * span lines.
 */
#include "reports/text/line_list.h"

#include <algorithm>
#include <iterator>

namespace pexin::reports {
namespace {

constexpr std::ptrdiff_t kBlockLines = 512;

}  // namespace

const KEditLine& LineList::operator[](int index) const {
  const std::size_t block = BlockOf(index);
  return blocks_[block][index - starts_[block]];
}

// The reference may dangle once lines are inserted or removed.
KEditLine& LineList::operator[](int index) {
  const std::size_t block = BlockOf(index);
  return blocks_[block][index - starts_[block]];
}

void LineList::Append(KEditLine line) {
  if (blocks_.empty() || std::ssize(blocks_.back()) >= kBlockLines) {
    Block block;
    block.reserve(kBlockLines);
    // Room is made before blocks_ grows, so the later push_back on starts_ cannot fail and leave
    // the two with different lengths.
    if (starts_.size() == starts_.capacity()) starts_.reserve(2 * starts_.size() + 1);
    const int start = Count();
    blocks_.push_back(std::move(block));
    starts_.push_back(start);
  }
  blocks_.back().push_back(std::move(line));
}

void LineList::Insert(int index, std::vector<KEditLine> lines) {
  // Also covers the empty list, which has no block for BlockOf to find.
  if (index == Count()) {
    for (KEditLine& line : lines) Append(std::move(line));
    return;
  }
  const std::size_t block = BlockOf(index);
  Block& target = blocks_[block];
  target.insert(target.begin() + (index - starts_[block]), std::move_iterator(lines.begin()),
                std::move_iterator(lines.end()));
  // A block may grow to 1024 lines before it is split. Split replaces the block, so `target` must
  // not be used afterwards.
  if (std::ssize(target) > 2 * kBlockLines) Split(block);
  Renumber(block);
}

std::vector<KEditLine> LineList::Remove(int first, int count) {
  std::vector<KEditLine> removed;
  // With nothing to remove, `first` may lie just past the last line, as when DeleteText works
  // within the last line.
  if (count == 0) return removed;
  removed.reserve(count);
  const std::size_t first_block = BlockOf(first);
  const auto touched = blocks_.begin() + static_cast<std::ptrdiff_t>(first_block);
  auto block = touched;
  for (int offset = first - starts_[first_block]; std::ssize(removed) < count; ++block, offset = 0) {
    const auto from = block->begin() + offset;
    const auto to = from + std::min(count - std::ssize(removed), block->end() - from);
    std::move(from, to, std::back_inserter(removed));
    block->erase(from, to);
  }
  // Emptied blocks go, while partly filled ones stay as they are and are not merged.
  blocks_.erase(std::remove_if(touched, block, [](const Block& b) { return b.empty(); }), block);
  Renumber(first_block);
  return removed;
}

TextLines LineList::GetText(TextRange range) const {
  TextLines lines;
  if (range.Empty()) return lines;
  // The end line is included even at column 0: from column 1 of "ab" to the start of the next line
  // gives "b" and "", the empty piece standing for the line end.
  for (int index = range.start.line; index <= range.end.line; ++index) {
    const std::string& text = (*this)[index].text;
    const int from = index == range.start.line ? range.start.col : 0;
    const int to = index == range.end.line ? range.end.col : Length(text);
    lines.push_back(text.substr(from, to - from));
  }
  return lines;
}

void LineList::DeleteText(TextRange range) {
  // Copied first, since on a single line the truncation would cut it off. Remove comes last
  // because it may move `first`.
  const std::string tail = (*this)[range.end.line].text.substr(range.end.col);
  KEditLine& first = (*this)[range.start.line];
  first.Truncate(range.start.col);
  first.AppendText(tail);
  Remove(range.start.line + 1, range.end.line - range.start.line);
}

void LineList::InsertTextLines(TextPos at, const TextLines& lines) {
  KEditLine& first = (*this)[at.line];
  const std::string tail = first.text.substr(at.col);
  // The list must not be empty; n entries add n - 1 lines. "x", "y" put into "ab" at column 1 give
  // "ax" and "yb".
  std::vector<KEditLine> added(lines.begin() + 1, lines.end());
  first.Truncate(at.col);
  first.AppendText(lines.front());
  (added.empty() ? first : added.back()).AppendText(tail);
  if (!added.empty()) Insert(at.line + 1, std::move(added));
}

std::size_t LineList::BlockOf(int index) const {
  return std::upper_bound(starts_.begin(), starts_.end(), index) - starts_.begin() - 1;
}

// Cuts 1100 lines into 512, 512 and 76. Until the caller renumbers, starts_ is out of date.
void LineList::Split(std::size_t block) {
  Block& whole = blocks_[block];
  std::vector<Block> pieces;
  for (auto from = whole.begin(); from != whole.end();) {
    const auto to = from + std::min(kBlockLines, whole.end() - from);
    pieces.emplace_back(std::move_iterator(from), std::move_iterator(to));
    from = to;
  }
  const auto place = blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
  blocks_.insert(place, std::move_iterator(pieces.begin()), std::move_iterator(pieces.end()));
}

void LineList::Renumber(std::size_t first_block) {
  starts_.resize(blocks_.size());
  // Block 0 keeps the 0 that resize gave it; each later start needs the one before.
  for (std::size_t block = std::max<std::size_t>(first_block, 1); block < blocks_.size(); ++block) {
    starts_[block] = starts_[block - 1] + static_cast<int>(blocks_[block - 1].size());
  }
}

TextPos EndOfText(TextPos at, const TextLines& lines) {
  const int line_ends = static_cast<int>(lines.size()) - 1;
  return {at.line + line_ends, Length(lines.back()) + (line_ends == 0 ? at.col : 0)};
}

}  // namespace pexin::reports
