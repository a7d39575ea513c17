// KAVROUI: the environment's drawing helpers. Canvases and colours are those of platform/canvas.h.
#pragma once

#include <cstdint>

extern "C" {

// The right and bottom edges lie outside.
struct KAVROUI_RECT {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
};

// Ordinal 16: draws a 3-D frame along the inside of `rect`. `style` is one of pexin::kavroui::kFrame...
void KAVROUI_DRAW_FRAME(uint16_t canvas, const KAVROUI_RECT* rect, int16_t style, int16_t thickness);

// Ordinal 17: fills exactly that rectangle.
void KAVROUI_FILL_RECT(uint16_t canvas, int16_t x, int16_t y, int16_t width, int16_t height, uint32_t color);

// Answers 1 when the platform offers 32-bit services to 16-bit libraries (it is neither win32s nor win16),
// else 0.
int16_t ISWIN32();

}  // extern "C"

namespace pexin::kavroui {

inline constexpr int16_t kFrameSunken = 1;
inline constexpr int16_t kFrameRaised = 2;

}  // namespace pexin::kavroui
