// The look of a progress window, in its client coordinates.
#pragma once

#include "platform/canvas.h"
#include "platform/user_interface.h"

namespace pexin::project {

inline constexpr int kPercentPerSegment = 5;
inline constexpr platform::Rect kProgressButton{115, 82, 203, 105};

platform::Rect ProgressClientArea(bool has_button);

// Everything but the button.
void PaintProgress(platform::Canvas& canvas, const platform::ProgressState& state, bool has_button);

}  // namespace pexin::project
