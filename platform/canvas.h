// A surface for libraries that paint without knowing the toolkit.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/geometry.h"

namespace pexin::platform {

// Colours are roles, which the desktop's theme fills in. Where an export takes a pen or a colour, it takes
// one of these numbers.
enum class Color : uint16_t { kFace = 1, kText, kLight, kShadow, kHighlight, kTitleBar, kTitleText };

enum class FontWeight { kNormal, kBold };

// A canvas as it crosses library boundaries; 0 is none.
using CanvasHandle = uint16_t;

class Canvas {
 public:
  // Null unless a canvas with that handle lives.
  static Canvas* Find(CanvasHandle handle);

  Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  virtual ~Canvas();

  CanvasHandle handle() const { return handle_; }

  virtual void Fill(const Rect& rect, Color color) = 0;
  // One line, centred both ways and kept inside the rectangle, over what is there.
  virtual void Text(const Rect& rect, std::string_view text, FontWeight weight, Color color) = 0;

 private:
  CanvasHandle handle_ = 1;
};

}  // namespace pexin::platform
