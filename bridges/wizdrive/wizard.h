// WIZDRIVE WINDOW new|edit MESSAGE FILE|TEXT
//
// Runs the HDL design wizard once and posts its result to WINDOW, as the first parameter of the registered
// MESSAGE. For a new design the wizard's text is written to FILE; otherwise the wizard starts from TEXT.
#pragma once

#include <string_view>

namespace pexin::bridges {

// Nothing when a field is missing or too long.
void RunWizard(std::string_view line);

}  // namespace pexin::bridges
