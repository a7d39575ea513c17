#pragma once

#include <string>
#include <vector>

#include "reports/text/line.h"

namespace pexin::reports {

// A piece of text cut at its line ends: n elements hold n - 1 line ends.
using TextLines = std::vector<std::string>;

// The lines of a document. They are kept in blocks of a few hundred, so that inserting or removing a line
// moves only its neighbours and costs the same in a million lines as in a thousand.
// Indexes and positions must lie within the text.
class LineList {
 public:
  int Count() const { return starts_.empty() ? 0 : starts_.back() + static_cast<int>(blocks_.back().size()); }
  const KEditLine& operator[](int index) const;
  KEditLine& operator[](int index);

  // Leaves the list as it was when memory runs out.
  void Append(KEditLine line);
  // `index` may be Count().
  void Insert(int index, std::vector<KEditLine> lines);
  // Returns the removed lines.
  std::vector<KEditLine> Remove(int first, int count);

  TextLines GetText(TextRange range) const;
  // Joins the first and the last line of the range; the joined line keeps the flags of the first.
  void DeleteText(TextRange range);
  // `lines` is not empty.
  void InsertTextLines(TextPos at, const TextLines& lines);

 private:
  using Block = std::vector<KEditLine>;

  std::size_t BlockOf(int index) const;
  void Split(std::size_t block);
  void Renumber(std::size_t first_block);

  std::vector<Block> blocks_;  // none is empty
  std::vector<int> starts_;    // the index of each block's first line
};

// Where `lines`, which is not empty, ends when it is inserted at `at`.
TextPos EndOfText(TextPos at, const TextLines& lines);

}  // namespace pexin::reports
