#pragma once

#include "platform/window.h"

namespace pexin::schematic {

// Shows the controls of a Page Setup window, modally, until its procedure ends it.
void RunPageSetupView(platform::WindowHandle dialog);

}  // namespace pexin::schematic
