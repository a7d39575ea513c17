// The parameter file of XVHDL and Metamor.
#pragma once

#include <string>
#include <string_view>

#include "synthesis/core/tool_run.h"

namespace pexin::synthesis::xvhdl {

// Both programs share their option sections.
inline constexpr std::string_view kSection = "Metamor";
inline constexpr std::string_view kAliasSection = "Metamor_aliases";
inline constexpr std::string_view kCustomAliasSection = "Metamor_custom_aliases";

inline constexpr std::string_view kXvhdlProgram = "xvhdl.exe";
inline constexpr std::string_view kMetamorProgram = "mmvhdl.exe";

// Extensions, with their dot, of the netlists that the current project type gets.
std::string_view ChipNetlistExtension();
std::string_view MacroNetlistExtension();

enum class Output { kChipNetlist, kMacroNetlist };
std::string BuildMetamorParams(const Design& design, const TopEntity& top, Output output);
std::string BuildCheckParams(const Design& design, const TopEntity& top);

// kFailure also when the file cannot be written.
ToolResult WriteParamFileAndRun(const ToolRun& run, Command command, std::string_view parameters);

}  // namespace pexin::synthesis::xvhdl
