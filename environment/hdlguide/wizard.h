// The wizard asks for a design's name and language, which make the name of its source.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pexin::hdlguide {

struct Language {
  std::string_view name;
  std::string_view extension;
};
inline constexpr Language kLanguages[] = {{"VHDL", ".vhd"}, {"Verilog", ".v"}, {"ABEL", ".abl"}};

struct Design {
  std::string name;
  size_t language = 0;  // In kLanguages.
};

enum ControlId { kNameEdit = 1000, kLanguageList = 1001 };

// OK is offered only for a design that is `acceptable`. Nothing after Cancel.
std::optional<Design> RunWizardDialog(const Design& initial,
                                      const std::function<bool(const Design&)>& acceptable);

}  // namespace pexin::hdlguide
