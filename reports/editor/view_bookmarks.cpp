/*
 * Sets, clears and finds bookmarks, which are a flag on the lines themselves, so there is no
 * separate list to keep in step.
 */
#include "reports/editor/edit_view.h"

namespace pexin::reports {

void KEditView::ToggleBookmark() {
  const int line = HasSelection() ? m_selection.start.line : m_caret.line;
  m_lines[line].Set(KEL_BOOKMARK, !m_lines[line].Has(KEL_BOOKMARK));
  RedrawLines(line, line);
}

void KEditView::GoToBookmark(int step) {
  const int count = LineCount();
  for (int distance = 1; distance < count; ++distance) {
    const int line = (m_caret.line + step * distance + count) % count;
    if (m_lines[line].Has(KEL_BOOKMARK)) {
      MoveCaretTo({line, 0}, false);
      return;
    }
  }
}

void KEditView::ClearAllBookmarks() {
  for (int line = 0; line < LineCount(); ++line) m_lines[line].Set(KEL_BOOKMARK, false);
  RedrawAllLines();
}

bool KEditView::HasBookmarks() const {
  for (int line = 0; line < LineCount(); ++line) {
    if (m_lines[line].Has(KEL_BOOKMARK)) return true;
  }
  return false;
}

}  // namespace pexin::reports
