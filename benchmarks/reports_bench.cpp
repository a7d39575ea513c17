// The report browser with long logs.
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "benchmarks/ratio.h"
#include "platform/format.h"
#include "platform/system.h"
#include "platform/ui/application.h"
#include "reports/ui/main_frame.h"
#include "testing/scratch_home.h"
#include "testing/scripted_user.h"

namespace pexin::benchmarks {
namespace {

// At 80 bytes a line the long log is an 80,000,000-byte file.
constexpr int kLong = 1'000'000;
constexpr int kShort = 1'000;
// Counts the line end: 78 characters from LogLine and the two of "\r\n". MemoryPerFileByte takes
// the file's size from this number, so the padding and the line end must keep adding up to it.
constexpr int kLineBytes = 80;
constexpr char kLog[] = "C:\\long.log";

// Number 42 gives "INFO 0000042: net n42 routed", filled up with blanks on the right. The word
// "net" occurs once in it, which gives ReplaceAll one hit per line.
std::string LogLine(int number) {
  return platform::Format("%-*s", kLineBytes - 2,
                          platform::Format("INFO %07d: net n%d routed", number, number));
}

// A home with a log of that many lines, and a user who closes every box.
class Setting {
 public:
  explicit Setting(int lines) {
    // Qt reads this variable when the application object is made, so it has to be set first.
    platform::SetEnvironmentVariable("QT_QPA_PLATFORM", "offscreen");
    platform::ui::EnsureApplication();
    std::string text;
    for (int number = 0; number < lines; ++number) text += LogLine(number) + "\r\n";
    testing::WriteFile(kLog, text);
  }

 private:
  // Built before the constructor's body runs, so that the log is written into this home. The user
  // comes before the object that installs it and is destroyed after it.
  testing::ScratchHome home_;
  testing::ScriptedUser user_;
  platform::ScopedUserInterface installed_{user_};
};

struct Browser : reports::CMainFrame {
  void Open() {
    // Showing, loading, handling the posted events and painting are all part of what is timed.
    // Without the last two, work that Qt puts off would be missing.
    show();
    OpenCommandLine(kLog);
    QCoreApplication::processEvents();
    repaint();
  }

  void Press(Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, {}, text);
    // sendEvent returns when the widget has handled the key; what that posted in turn is handled
    // by the next call.
    QCoreApplication::sendEvent(centralWidget(), &press);
    QCoreApplication::processEvents();
  }
};

void OpenInPlainTextEdit(benchmark::State& state) {
  const Setting setting(kLong);
  QPlainTextEdit editor;
  editor.setLineWrapMode(QPlainTextEdit::NoWrap);
  for (auto _ : state) {
    // Reading the file belongs inside the loop, since the browser also starts from the file's
    // name.
    QFile file(QString::fromStdString(testing::HostPath(kLog)));
    file.open(QIODevice::ReadOnly);
    editor.show();
    editor.setPlainText(QString::fromLatin1(file.readAll()));
    QCoreApplication::processEvents();
    editor.repaint();
  }
}

void OpenInBrowser(benchmark::State& state) {
  const Setting setting(kLong);
  Browser browser;
  for (auto _ : state) browser.Open();
}

double MemoryPerFileByte() {
  // Large blocks are mapped outside the heap and counted in hblkhd, so uordblks alone would miss
  // them.
  const auto in_use = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
  const Setting setting(kLong);
  // Taken once the log is written and its text freed, so that the difference is the browser's
  // alone. A result of 3 stands for 240 MB in use for the 80 MB file.
  const double before = in_use();
  Browser browser;
  browser.Open();
  return (in_use() - before) / (double{kLong} * kLineBytes);
}

// Times `action` in the middle of a log.
Ratio::Body InLog(int lines, void (*action)(Browser&)) {
  // The body runs after InLog has returned, so it holds copies of the line count and the action.
  return [=](benchmark::State& state) {
    const Setting setting(lines);
    Browser browser;
    browser.Open();
    browser.GetEditView().MoveCaretTo({lines / 2, 10}, false);
    for (auto _ : state) action(browser);
  };
}

// The first Backspace joins the line that Return split and the second takes away the letter, so
// the next round finds the same text.
void Keystrokes(Browser& browser) {
  browser.Press(Qt::Key_A, "a");
  browser.Press(Qt::Key_Return);
  browser.Press(Qt::Key_Backspace);
  browser.Press(Qt::Key_Backspace);
}

void Scroll(Browser& browser) {
  for (const auto code : {reports::ScrollCode::kPageForward, reports::ScrollCode::kPageBack}) {
    browser.GetEditView().OnVScroll(code);
    // Handles the events after each of the two scrolls; otherwise Qt could merge their updates
    // into one.
    QCoreApplication::processEvents();
  }
}

// repaint() draws at once, whereas update() would only queue the drawing.
void Repaint(Browser& browser) { browser.centralWidget()->repaint(); }

// Time per line.
Ratio::Body PasteAndUndo(int lines) {
  return [=](benchmark::State& state) {
    // The log is short whatever `lines` is, so that just the size of the paste differs between the
    // two sides.
    const Setting setting(kShort);
    Browser browser;
    browser.Open();
    const reports::TextLines pasted(lines, LogLine(0));
    for (auto _ : state) {
      browser.GetEditView().PasteLines(pasted);
      // Takes the pasted lines out again; otherwise the log would grow from round to round.
      browser.GetEditView().Undo();
    }
    state.SetItemsProcessed(state.iterations() * lines);
  };
}

Ratio::Body ReplaceAll(int lines) {
  return [=](benchmark::State& state) {
    const Setting setting(lines);
    Browser browser;
    browser.Open();
    for (auto _ : state) {
      browser.GetEditView().OnFindReplace(reports::FindAction::kReplaceAll, {"net", "signal"});
      // Brings "net" back, without which the second round would find nothing to replace.
      browser.GetEditView().Undo();
    }
    state.SetItemsProcessed(state.iterations() * lines);
  };
}

// The limit is a lower one here, because the first body is the one expected to be slower. The
// other ratios put the larger input first and limit it from above.
const Ratio kOpen("reports: opening 1,000,000 lines, QPlainTextEdit against ours", AtLeast(5),
                  OpenInPlainTextEdit, OpenInBrowser, 1);
const Figure kMemory("reports: memory against the size of the file", AtMost(3), MemoryPerFileByte);
// A thousand times as many lines may cost no more than twice the time, which rules out work that
// walks through the whole log at a key.
const Ratio kKeys("reports: a keystroke in 1,000,000 lines against 1,000", AtMost(2),
                  InLog(kLong, Keystrokes), InLog(kShort, Keystrokes), 100);
const Ratio kScroll("reports: a scroll in 1,000,000 lines against 1,000", AtMost(2), InLog(kLong, Scroll),
                    InLog(kShort, Scroll), 100);
const Ratio kRepaint("reports: a repaint in 1,000,000 lines against 1,000", AtMost(2), InLog(kLong, Repaint),
                     InLog(kShort, Repaint), 100);
// Counted per line, so work that grows evenly with the paste gives about 1, and quadratic work
// about 4.
const Ratio kPaste("reports: paste and undo per line, 200,000 lines against 50,000", AtMost(2),
                   PasteAndUndo(200'000), PasteAndUndo(50'000), 5);
const Ratio kReplace("reports: Replace All and undo per line, 200,000 lines against 50,000", AtMost(2),
                     ReplaceAll(200'000), ReplaceAll(50'000), 5);

}  // namespace
}  // namespace pexin::benchmarks
