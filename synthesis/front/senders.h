// What a call about a design leaves in State(), and the language that follows from it.
#pragma once

#include <string_view>

#include "synthesis/core/types.h"

namespace pexin::synthesis {

// State-machine designs have a sender of their own.
void SetSenderOfSource(std::string_view source);
void SetSenderOfProject();

// Decides the default tool. Only a compile tells a Verilog top level from a VHDL one.
Language ProjectLanguage(Language of_verilog_top = Language::kVhdl);

}  // namespace pexin::synthesis
