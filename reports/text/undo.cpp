/*
 * Records edits so that they can be taken back and repeated, and tracks whether the text counts as
 * modified. A record is filled by the Save calls, pushed to the ring, and later handed out by a
 * step for the caller to apply. Undo and Redo trade content with the live lines, so on one record
 * they must alternate, beginning with Undo.
 */
#include "reports/text/undo.h"

#include <utility>

namespace pexin::reports {
namespace {

constexpr std::size_t kUndoDepth = 512;

}  // namespace

void KEditUndoRecord::SaveSelection(const LineList& lines, TextRange selection) {
  selection_start_ = selection.start;
  selectedText = lines.GetText(selection);
}

void KEditUndoRecord::SaveChangedLine(LineList& lines, int index) {
  lines[index].Set(KEL_ZIGZAG, false);
  changedLines.push_back({index, lines[index]});
}

void KEditUndoRecord::SaveInsertedLines(int first, int count) {
  first_inserted_ = first;
  inserted_count_ = count;
}

void KEditUndoRecord::SaveRemovedLines(const LineList& lines, int index) {
  removed_line_ = {index, lines[index]};
  removed_line_->line.flags = 0;
}

// Takes the steps of Redo() in reverse order, so each saved index is applied to the same line
// numbering in both directions.
void KEditUndoRecord::Undo(LineList& lines, TextPos& caret) {
  if (removed_line_) lines.Insert(removed_line_->index, {removed_line_->line});
  ExchangeChangedLines(lines);
  insertedLines = lines.Remove(first_inserted_, inserted_count_);
  for (KEditLine& line : insertedLines) line.flags = 0;
  if (!selectedText.empty()) {
    lines.InsertTextLines(selection_start_, selectedText);
  }
  std::swap(caret, caret_);
}

void KEditUndoRecord::Redo(LineList& lines, TextPos& caret) {
  if (!selectedText.empty()) {
    lines.DeleteText({selection_start_, EndOfText(selection_start_, selectedText)});
  }
  if (inserted_count_ > 0) {
    lines.Insert(first_inserted_, std::exchange(insertedLines, {}));
  }
  ExchangeChangedLines(lines);
  if (removed_line_) lines.Remove(removed_line_->index, 1);
  std::swap(caret, caret_);
}

void KEditUndoRecord::ExchangeChangedLines(LineList& lines) {
  for (SavedLine& saved : changedLines) {
    KEditLine& live = lines[saved.index];
    // The flags are left out of the swap, so a bookmark stays on the live line.
    live.text.swap(saved.line.text);
    live.spans.swap(saved.line.spans);
  }
}

void UndoRing::MarkSaved() {
  // Whichever record led back to the file's former content no longer leads back to the file.
  for (Entry& entry : entries_) entry.modifiedBefore = true;
  modified_ = false;
}

void UndoRing::Clear() {
  entries_.clear();
  done_ = 0;
}

void UndoRing::PushUndoRecord(KEditUndoRecord record) {
  while (CanRedo()) entries_.pop_back();
  if (entries_.size() == kUndoDepth) entries_.pop_front();
  entries_.push_back({std::move(record), std::exchange(modified_, true)});
  done_ = entries_.size();
}

KEditUndoRecord& UndoRing::StepBack() {
  // With three records done, this picks index 2 and leaves two done; the entry stays in the ring
  // for StepForward().
  Entry& entry = entries_[--done_];
  modified_ = entry.modifiedBefore;
  return entry.record;
}

KEditUndoRecord& UndoRing::StepForward() {
  Entry& entry = entries_[done_++];
  // A redo counts as a change even when it arrives at the saved text.
  entry.modifiedBefore = std::exchange(modified_, true);
  return entry.record;
}

}  // namespace pexin::reports
