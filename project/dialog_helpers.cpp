// Small services for the hosts' own windows.

#include <cstdlib>

#include "platform/canvas.h"
#include "platform/export_guard.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "platform/user_interface.h"
#include "shared/project.h"

namespace pexin::project {
namespace {

using platform::Canvas;
using platform::Color;
using platform::Guard;

constexpr size_t kLongestLabelPath = 259;

constexpr size_t kAssertionTextSize = 256;
// Set aside for the closing hint, which has 32 characters and so fits within it.
constexpr size_t kRoomForExitHint = 40;
constexpr int kAssertionExitStatus = 13;

// A path that ends in wildcards means its directory.
bool AssignDirectoryLabel(platform::WindowHandle label, std::string_view path) {
  const auto info = platform::InfoOf(label);
  // The window must have a parent and a control number of its own, so a top-level window is
  // refused before the directory is touched.
  if (!info || info->parent == 0 || info->control_id == 0 || !platform::StateOf(label)) return false;
  // The length is measured on the path as given, before any wildcards are taken off.
  if (path.empty() || path.size() > kLongestLabelPath) return false;
  // "C:\lib\*.sch" is cut to its directory "C:\lib\". A bare "*.sch" leaves an empty path, which
  // skips the change below and shows the directory that is already current.
  if (platform::NamePart(path).find_first_of("*?") != std::string_view::npos)
    path = platform::DirectoryPart(path);
  if (!path.empty() && !platform::ChangeDirectory(path)) return false;
  // Changing the directory is a lasting side effect of this call. The label takes its text from
  // the directory now current, not from the argument, so a relative path is shown resolved.
  return platform::SetWindowTitle(label, platform::CurrentDirectory());
}

// A half-open range of pixels: begin is painted and end is not.
struct Run {
  int begin;
  int end;
};

// The pixels of a line along one axis, which leaves out its end point.
Run LineRun(int from, int to) { return from <= to ? Run{from, to} : Run{to + 1, from + 1}; }

// A vertical line from (x, from_y) to the corner (x, y), and a horizontal one from there to (to_x, y).
void DrawCorner(Canvas& canvas, int x, int from_y, int y, int to_x, Color color) {
  // A line from 20 up to 10 gives the run 11 to 21, which paints 20 down to 11 and leaves out 10.
  // The corner pixel is left to the horizontal line, which starts there.
  const Run vertical = LineRun(from_y, y);
  canvas.Fill({x, vertical.begin, x + 1, vertical.end}, color);
  const Run horizontal = LineRun(x, to_x);
  canvas.Fill({horizontal.begin, y, horizontal.end, y + 1}, color);
}

// Draws depth nested rings, each one pixel further in. For corners (10, 10) and (20, 20) the first
// colour runs from the bottom left up and along the top, stopping before (20, 10). The second
// starts at that pixel, runs down and back along the bottom, and stops before (10, 20), so a ring
// closes without a gap. A depth of 0 or less draws nothing.
void DrawConcaveBox(Canvas& canvas, const platform::Rect& corners, int depth, Color first, Color second) {
  for (int inset = 0; inset < depth; ++inset) {
    const platform::Rect box = corners.Grown(-inset);
    DrawCorner(canvas, box.left, box.bottom, box.top, box.right, first);
  }
  for (int inset = 0; inset < depth; ++inset) {
    const platform::Rect box = corners.Grown(-inset);
    DrawCorner(canvas, box.right, box.top, box.bottom, box.left, second);
  }
}

std::string AssertionText(const char* expression, const char* file, int16_t line) {
  std::string text = platform::Format("Assertion failed: %s\nFile %s\nLine %d", expression, file, line);
  // The hint is added while the text has at most 215 characters, since 215 + 40 is still below
  // 256. A longer text is shown whole, without the hint.
  if (text.size() + kRoomForExitHint < kAssertionTextSize) text += "\n\n   Press OK to exit aplication";
  return text;
}

void ShowStopBox(std::string caption, std::string text) {
  platform::User().ShowMessage(
      {.caption = std::move(caption), .text = std::move(text), .icon = platform::Icon::kError});
}

}  // namespace

extern "C" {

int16_t PCM_ASSIGN_DIRECTORY_LABEL(uint16_t label, const char* path) {
  return Guard<int16_t>(0, [&] { return AssignDirectoryLabel(label, platform::TextOf(path)); });
}

uint16_t CONCAVE_BOX(uint16_t canvas, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t depth,
                     uint16_t first_pen, uint16_t second_pen) {
  return Guard<uint16_t>(0, [&] {
    Canvas* target = Canvas::Find(canvas);
    if (!target) return uint16_t{0};
    DrawConcaveBox(*target, {x1, y1, x2, y2}, depth, Color{first_pen}, Color{second_pen});
    // Success is answered with the second pen's own value, and an unknown canvas with 0.
    return second_pen;
  });
}

void WINASSERT(int16_t condition, int32_t /*unused1*/, int32_t /*unused2*/) {
  if (condition != 0) return;
  Guard([] { ShowStopBox("A S S E R T I O N    E R R O R", "Please contact KAVRO"); });
  // The exit stands outside the guarded body, so it does not depend on the message box having been
  // shown.
  std::exit(EXIT_FAILURE);
}

// There is no condition to test here: a call always ends the process, with status 13 where
// WINASSERT uses EXIT_FAILURE.
void WIN_ASSERT(const char* expression, const char* file, int16_t line) {
  Guard([&] { ShowStopBox("A S S E R T I O N  E R R O R", AssertionText(expression, file, line)); });
  std::exit(kAssertionExitStatus);
}

}  // extern "C"

}  // namespace pexin::project
