#pragma once

#include <array>
#include <string_view>

#include "schematic/model/generation.h"
#include "shared/schematic.h"

namespace pexin::schematic {

struct SheetSize {
  int width;  // In cells, lying.
  int height;
  std::string_view text;
};

inline constexpr std::array<SheetSize, 10> kSheetSizes = {{
    {110, 85, "A4 - 297  x 210 mm"},
    {170, 110, "A3 - 420  x 297 mm"},
    {220, 170, "A2 - 594  x 420 mm"},
    {340, 220, "A1 - 841  x 594 mm"},
    {440, 340, "A0 - 1189 x 841 mm"},
    {110, 85, "A  -  11  x 8.5 in"},
    {170, 110, "B  -  17  x 11  in"},
    {220, 170, "C  -  22  x 17  in"},
    {340, 220, "D  -  34  x 22  in"},
    {440, 340, "E  -  44  x 34  in"},
}};

// The cells at the left and at the right edge of a sheet that are not used.
inline constexpr int kSideMargin = 4;

struct Options {
  bool Wireless = false;
  int Item = kFirstInchSize;  // A row of kSheetSizes.
  bool HV = false;            // Landscape.
  // The usable size in cells. It changes only in ApplySheetSize, so a size that was applied but not saved
  // outlasts the next ReadOptions.
  int Wx = 0;
  int Wy = 0;

  void ReadOptions();
  void ApplySheetSize();
  void WriteOptions() const;

  SheetLayout layout() const { return {Wx, Wy, Wireless}; }
};

// The options that the dialogs change and the next generation uses.
Options& CurrentOptions();

}  // namespace pexin::schematic
