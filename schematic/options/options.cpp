/*
 * Keeps the sheet options in step with their ini section and derives the usable sheet size from
 * them. ReadOptions doesn't compute the size, so Wx and Wy follow a new Item or HV only after
 * ApplySheetSize.
 */
#include "schematic/options/options.h"

#include <string>

#include "platform/ini.h"
#include "platform/text.h"

namespace pexin::schematic {
namespace {

constexpr std::string_view kIniFile = "pexin.ini";
constexpr std::string_view kSection = "GenSC";

}  // namespace

void Options::ReadOptions() {
  Wireless = platform::EqualsNoCase(platform::ReadIni(kIniFile, kSection, "Wireless", ""), "True");
  Item = platform::ReadIniInteger(kIniFile, kSection, "Item", kFirstInchSize);
  // Anything other than "0" means landscape.
  HV = platform::ReadIni(kIniFile, kSection, "HV", "0") != "0";
}

void Options::ApplySheetSize() {
  if (Item < 0 || Item >= static_cast<int>(kSheetSizes.size())) Item = 0;
  const SheetSize& size = kSheetSizes[Item];
  // Margins are taken off horizontally only. Row 1, 170 by 110, gives 162 by 110 in landscape and
  // 102 by 170 in portrait.
  Wx = (HV ? size.width : size.height) - 2 * kSideMargin;
  Wy = HV ? size.height : size.width;
}

void Options::WriteOptions() const {
  platform::UpdateIni(kIniFile, [&](platform::IniDocument& ini) {
    return ini.Set(kSection, "Wireless", Wireless ? "True" : "False") &&
           ini.Set(kSection, "HV", HV ? "1" : "0") && ini.Set(kSection, "Item", std::to_string(Item));
  });
}

Options& CurrentOptions() {
  static Options options;
  return options;
}

}  // namespace pexin::schematic
