#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "reports/text/line_list.h"

namespace pexin::reports {

// One editing operation: it may first delete a selection, and then change lines, insert a run of lines or
// remove one line. Each Save call comes before the change that it describes. Undo and Redo exchange the
// saved lines and the caret with the live ones, so one record serves both directions. Bookmarks are not
// part of a record: they stay with the live lines.
class KEditUndoRecord {
 public:
  explicit KEditUndoRecord(TextPos caret) : caret_(caret) {}

  void SaveSelection(const LineList& lines, TextRange selection);
  // An edited line loses its zigzag for good.
  void SaveChangedLine(LineList& lines, int index);
  void SaveInsertedLines(int first, int count);
  void SaveRemovedLines(const LineList& lines, int index);

  void Undo(LineList& lines, TextPos& caret);
  void Redo(LineList& lines, TextPos& caret);

 private:
  struct SavedLine {
    int index;
    KEditLine line;
  };

  void ExchangeChangedLines(LineList& lines);

  TextPos caret_;
  TextPos selection_start_;
  TextLines selectedText;
  std::vector<SavedLine> changedLines;
  std::optional<SavedLine> removed_line_;
  int first_inserted_ = 0;
  int inserted_count_ = 0;
  std::vector<KEditLine> insertedLines;  // held while the record is undone
};

// The last 512 operations, and whether the text still is what was last loaded or saved.
class UndoRing {
 public:
  bool IsModified() const { return modified_; }
  void MarkSaved();
  // Forgets the records, but not that the text is modified.
  void Clear();

  // Drops the records that were undone, and the oldest one when the ring is full.
  void PushUndoRecord(KEditUndoRecord record);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < entries_.size(); }
  // Step the ring and return the record to apply. The step must be possible.
  KEditUndoRecord& StepBack();
  KEditUndoRecord& StepForward();

 private:
  struct Entry {
    KEditUndoRecord record;
    bool modifiedBefore;
  };

  std::deque<Entry> entries_;
  std::size_t done_ = 0;
  bool modified_ = false;
};

}  // namespace pexin::reports
