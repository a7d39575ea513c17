/*
 * Draws a progress window from its state alone and keeps nothing between calls, so each paint
 * starts with the background and covers what was there. The caption, the text and the bar then go
 * on top in fixed bands, and a button only makes the area taller.
 */
#include "project/progress/painting.h"

#include "shared/kavroui.h"

namespace pexin::project {
namespace {

using platform::Canvas;
using platform::Color;
using platform::FontWeight;
using platform::Rect;

constexpr int kWidth = 318;
constexpr int kHeight = 84;
constexpr int kButtonRowHeight = 28;
constexpr Rect kCaptionBand{8, 6, 310, 26};
constexpr Rect kTextBand{9, 32, 309, 50};
// 300 wide, which is 20 segments of 15; at 5 percent each they fill it exactly at 100.
constexpr Rect kBar{9, 56, 309, 76};
constexpr int kSegmentWidth = 15;

void Frame(const Canvas& canvas, const Rect& rect, int16_t style) {
  const KAVROUI_RECT frame{static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top),
                           static_cast<int16_t>(rect.right), static_cast<int16_t>(rect.bottom)};
  KAVROUI_DRAW_FRAME(canvas.handle(), &frame, style, 1);
}

void Fill(const Canvas& canvas, const Rect& rect, Color color) {
  // This call takes a width and height, where the frame call takes edges.
  KAVROUI_FILL_RECT(canvas.handle(), static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top),
                    static_cast<int16_t>(rect.width()), static_cast<int16_t>(rect.height()),
                    static_cast<uint32_t>(color));
}

}  // namespace

// With a button the height is 84 + 28 = 112, enough for the button's bottom edge at 105.
Rect ProgressClientArea(bool has_button) {
  return {0, 0, kWidth, kHeight + (has_button ? kButtonRowHeight : 0)};
}

void PaintProgress(Canvas& canvas, const platform::ProgressState& state, bool has_button) {
  const Rect client = ProgressClientArea(has_button);
  Fill(canvas, client, Color::kFace);
  Frame(canvas, client, kavroui::kFrameRaised);

  Frame(canvas, kCaptionBand, kavroui::kFrameRaised);
  // Shrunk so that the fill does not cover the frame just drawn.
  Fill(canvas, kCaptionBand.Grown(-1), Color::kTitleBar);
  canvas.Text(kCaptionBand, state.caption, FontWeight::kBold, Color::kTitleText);

  Frame(canvas, kTextBand.Grown(1), kavroui::kFrameRaised);
  canvas.Text(kTextBand, state.text, FontWeight::kNormal, Color::kText);

  Frame(canvas, kBar.Grown(1), kavroui::kFrameSunken);
  // Only full segments are drawn: 37 percent gives 7, the last from 99 to 114 before shrinking,
  // which leaves gaps between them.
  for (int segment = 0; segment < state.percent / kPercentPerSegment; ++segment) {
    const int left = kBar.left + segment * kSegmentWidth;
    Fill(canvas, Rect{left, kBar.top, left + kSegmentWidth, kBar.bottom}.Grown(-1), Color::kHighlight);
  }
}

}  // namespace pexin::project
