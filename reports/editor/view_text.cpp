#include <new>
#include <utility>

#include "reports/editor/edit_view.h"
#include "reports/editor/texts.h"

namespace pexin::reports {
namespace {

// Held during a load and given back when memory runs out, so that the user can still be told.
constexpr std::size_t kEmergencyReserve = std::size_t{16} << 20;

}  // namespace

KEditView::KEditView(EditWindow& window) : window_(window) { m_lines.Append({}); }

void KEditView::ClearText() { ReplaceLines({}); }

void KEditView::SetText(std::string_view text, bool replace_all) {
  // The text is copied before ClearText, so a view into the old lines may be passed.
  KEditLine line{std::string(text)};
  if (replace_all) {
    ClearText();
    m_lines[0] = std::move(line);
  } else {
    m_lines.Append(std::move(line));
  }
  Redraw();
}

bool KEditView::SerializeText(const ByteSource& source) {
  LineList lines;
  bool complete = true;
  try {
    // Declared inside the try block, so unwinding frees it before the handler and the warning run.
    // The lines read up to then are kept and shown.
    std::string reserve;
    reserve.reserve(kEmergencyReserve);
    ReadLines(source, lines);
  } catch (const std::bad_alloc&) {
    complete = false;
  }
  ReplaceLines(std::move(lines));
  MarkSaved();
  if (!complete) ShowWarning(MainWindow(), FormatResString(RES_OUT_OF_MEMORY));
  return complete;
}

void KEditView::DecorateLine(int line, std::vector<KEditSpan> spans, bool zigzag) {
  m_lines[line].spans = std::move(spans);
  m_lines[line].Set(KEL_ZIGZAG, zigzag);
  // The zigzag reaches into the row below, so that row is redrawn too.
  RedrawLines(line, line + 1);
}

void KEditView::ReplaceLines(LineList lines) {
  m_undoRing.Clear();
  m_lines = std::move(lines);
  if (LineCount() == 0) m_lines.Append({});
  m_caret = {};
  m_selection = {};
  m_topLine = 0;
  m_mouse = MouseState::kIdle;
  Redraw();
}

}  // namespace pexin::reports
