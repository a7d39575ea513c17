#pragma once

namespace pexin::platform::ui {

// Makes the Qt application object unless the host has one, and joins the two event loops: Qt's dispatches
// this process's messages, and the platform's waits serve Qt's events. A program with its own QApplication
// calls this once after making it. Requires HasDisplay(). False when the host's application object is one
// that cannot show widgets.
bool EnsureApplication();

}  // namespace pexin::platform::ui
