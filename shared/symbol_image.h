// The symbol image: one schematic symbol as a single block of bytes (docs/formats.md). The symbol
// generator builds images, SKLM_BIN stores them, and whoever draws a sheet reads them.
//
// Coordinates are sheet units from the symbol's corner (0, 0) to (width, height). They are plain
// ints here and 16-bit in the block; the encoder refuses what does not fit.
//
// Link the target `pexin_symbol_image`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pexin {

struct SymbolPoint {
  int x = 0;
  int y = 0;
  bool operator==(const SymbolPoint&) const = default;
};

// Which point of a text lies at its position. The values are three rows (in steps of four) of three
// columns; "low" and "high" speak of y.
enum class TextAnchor : uint8_t {
  HighLeft = 0,
  HighCentre = 1,
  HighRight = 2,
  MiddleLeft = 4,
  MiddleCentre = 5,
  MiddleRight = 6,
  LowLeft = 8,
  LowCentre = 9,
  LowRight = 10,
};

struct SymbolImagePin {
  static constexpr size_t kMaxName = 14;
  static constexpr size_t kMaxNumber = 4;

  enum class Direction : uint8_t { Input = 1, Output = 2, Bidirectional = 3, Other = 128 };
  // Bottom is the edge at y = 0, Top the edge at y = height, whichever way a reader lets y run.
  enum class Side : uint8_t { Left = 0, Right = 1, Bottom = 2, Top = 3 };
  enum class Kind : uint8_t { Drawn = 0, Single = 1, InputBus = 5, OutputBus = 27, OtherBus = 28 };

  struct NameText {
    static constexpr uint8_t kHidden = 255;
    SymbolPoint at;
    TextAnchor anchor = TextAnchor::HighLeft;
    uint8_t size = kHidden;
    bool operator==(const NameText&) const = default;
  };

  std::string name;
  std::string number;  // Without the blanks that right-align it in the block; may be empty.
  Direction direction = Direction::Input;
  Side side = Side::Left;
  int position = 0;  // Along the side: y on Left and Right, x on Bottom and Top.
  Kind kind = Kind::Single;
  std::optional<NameText> name_text;

  bool operator==(const SymbolImagePin&) const = default;
};

struct SymbolPolyline {
  // The record's whole kind word.
  enum class Style : uint16_t { Plain = 0x0001, Outline = 0x2401, Bus = 0x0801 };
  Style style = Style::Plain;
  std::vector<SymbolPoint> points;  // 1 to 256 points, absolute.
  bool operator==(const SymbolPolyline&) const = default;
};

struct SymbolArc {
  SymbolPoint centre;
  int radius = 0;
  int start_angle = 0;  // Degrees from +x toward +y; 0 to 359 is a full circle.
  int end_angle = 359;
  bool operator==(const SymbolArc&) const = default;
};

struct SymbolFilledBox {
  SymbolPoint low;
  SymbolPoint high;
  bool operator==(const SymbolFilledBox&) const = default;
};

struct SymbolText {
  SymbolPoint at;
  uint8_t size = 0;  // See TextSizeCode.
  TextAnchor anchor = TextAnchor::HighLeft;
  uint8_t rotation = 0;  // 0 none, 1 three quarter turns, 2 one quarter turn.
  std::string text;
  bool operator==(const SymbolText&) const = default;
};

using SymbolImageGraphic = std::variant<SymbolPolyline, SymbolArc, SymbolFilledBox, SymbolText>;

struct SymbolImage {
  std::string name;
  std::string reference_prefix;  // The second-name section; empty when there is none.
  std::string further_name;      // At most 127 characters, carried along unread.
  // Set for symbols made from a list of ports: the image holds no body, pin lines or pin names, and
  // whoever draws the symbol supplies them.
  bool plain_body = false;
  int width = 0;
  int height = 0;
  int16_t first_number = 0;  // The two numbers of a symbol text file, carried along unread.
  uint16_t second_number = 0;
  std::vector<SymbolImagePin> pins;
  std::vector<SymbolImageGraphic> graphics;

  // The point on the outline at which a wire meets `pin`.
  SymbolPoint PlaceOf(const SymbolImagePin& pin) const;

  bool operator==(const SymbolImage&) const = default;
};

// A pin's direction is coded in one way in images that go to SKLM_BIN (and in those that
// CREATESYMFAB4SYMBOL hands out) and in another in images that come from it.
enum class ImageForm { Write, Read };

// The block in write form, with names and pin numbers in upper case and cut to their fields. Nothing
// when a size, a coordinate or a polyline's point count does not fit its field.
std::optional<std::vector<uint8_t>> EncodeSymbolImage(const SymbolImage& image);

// Never reads outside `bytes`; nothing when they are no sound image. Graphics records of kinds that
// we do not write are left out.
std::optional<SymbolImage> DecodeSymbolImage(std::span<const uint8_t> bytes, ImageForm form);

// A copy of a sound write-form image in read form, whose pin i is pin `order[i]` of the given one.
// `order` is a permutation of the pin indices. Every other byte is kept.
std::vector<uint8_t> ToReadForm(std::span<const uint8_t> bytes, std::span<const size_t> order);

// The direction as the read form and the library's pin descriptors code it, in bits 6 and 7.
uint8_t DirectionBits(SymbolImagePin::Direction direction);

// Whether the name holds "[", later ":" and later "]", as in DATA[7:0].
bool IsBusPinName(std::string_view name);

// The kind of a bus pin of that direction.
SymbolImagePin::Kind BusPinKind(SymbolImagePin::Direction direction);

// SymbolText::size for a size in points.
uint8_t TextSizeCode(int points);

}  // namespace pexin
