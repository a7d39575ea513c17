/*
 * Converts a SymbolImage to and from one block of bytes: a fixed header, the names, a table of
 * pins of equal size, then graphics records up to an end record. The encoder writes everything
 * after the header first, because the header holds the offsets of those sections; the decoder
 * reads the header first and follows the offsets. Each Write function has a reader that takes the
 * same fields in the same order, so a layout change must touch both and the size constants. Range
 * errors are not reported where they occur but gathered in the writer or reader and tested at the
 * end.
 */
#include "shared/symbol_image.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/bytes.h"
#include "platform/text.h"

namespace pexin {
namespace {

using platform::ByteReader;
using platform::Bytes;
using platform::ByteSpan;
using platform::ByteWriter;
using Direction = SymbolImagePin::Direction;

constexpr size_t kHeaderSize = 232;
constexpr size_t kFurtherNameSize = 128;
constexpr uint8_t kNoPinNumbers = 0x01;
constexpr uint8_t kHasReferencePrefix = 0x10;
constexpr uint8_t kPlainBody = 0x20;
constexpr uint16_t kHeaderMark = 2;

constexpr size_t kPinSize = 48;
constexpr uint16_t kSideMask = 0x03;
constexpr uint8_t kNamePlaced = 0x02;
constexpr int kAnchorShift = 2;
constexpr uint8_t kAnchorMask = 0x0F;
constexpr int kDirectionShift = 6;
// The position in this array is the direction's code in read form, so the order is part of the
// format.
constexpr std::array kDirectionsByBits = {Direction::Input, Direction::Output, Direction::Bidirectional,
                                          Direction::Other};

constexpr uint16_t kGraphicsMark = 2;
constexpr uint16_t kRecordKindMask = 0x07;
constexpr uint16_t kEndRecord = 0;
constexpr uint16_t kPolylineRecord = 1;
constexpr uint16_t kArcRecord = 3;
constexpr uint16_t kLongRecord = 6;
constexpr size_t kLongRecordHead = 6;
constexpr uint16_t kFilledBoxSubtype = 1;
constexpr size_t kFilledBoxSize = 24;
constexpr uint16_t kTextSubtype = 2;
constexpr size_t kEmptyTextSize = 21;

// Remembers whether every number fitted its field.
class CheckedWriter : public ByteWriter {
 public:
  bool ok() const { return ok_; }
  void Require(bool condition) { ok_ = ok_ && condition; }

  void Size(size_t value) {
    // A value that does not fit is still written, cut to 16 bits, so the layout and the offsets
    // taken from size() stay regular; only ok() tells that the bytes are useless.
    Require(std::in_range<uint16_t>(value));
    U16(static_cast<uint16_t>(value));
  }
  void Signed(int64_t value) {
    Require(std::in_range<int16_t>(value));
    I16(static_cast<int16_t>(value));
  }
  void Point(SymbolPoint point) {
    Signed(point.x);
    Signed(point.y);
  }
  // A field with room for `length` characters and a NUL.
  void Name(std::string_view text, size_t length) { Field(text.substr(0, length), length + 1); }

 private:
  bool ok_ = true;
};

SymbolPoint ReadPoint(ByteReader& in) { return {in.I16(), in.I16()}; }

// ---- Header ----

// Where the sections lie, and what else the header says about them.
struct Sections {
  // Offsets count from the start of the block, header included, so `pins` less kHeaderSize is the
  // length of the names.
  size_t reference_prefix = 0;
  size_t pins = 0;
  size_t graphics = 0;
  size_t end = 0;
  bool has_reference_prefix = false;
  size_t pin_count = 0;
};

void WriteHeader(CheckedWriter& out, const SymbolImage& image, const Sections& at) {
  // One numbered pin is enough to clear kNoPinNumbers; an image without pins has it set.
  const bool numbered = std::ranges::any_of(image.pins, [](const auto& pin) { return !pin.number.empty(); });
  out.Size(at.end - kHeaderSize);
  out.Zeros(2);
  out.Name(image.further_name, kFurtherNameSize - 1);
  for (const size_t offset : {at.reference_prefix, at.pins, at.graphics, at.end}) out.Size(offset);
  out.Zeros(2);
  // This sum must fit 16 bits as well, so it reaches the limit before at.end does. With pins at
  // 242 and the end at 1000 it is 1000 + 10 = 1010.
  out.Size(at.end + (at.pins - kHeaderSize));  // Counts the names twice, as all stored images do.
  out.Zeros(2);
  out.U8((numbered ? 0 : kNoPinNumbers) | (at.has_reference_prefix ? kHasReferencePrefix : 0) |
         (image.plain_body ? kPlainBody : 0));
  out.Zeros(1);
  out.U16(kHeaderMark);
  out.Point({image.width, image.height});
  out.I16(image.first_number);
  out.U32(image.second_number);
  out.Zeros(3);
  out.Size(at.pin_count);
  // The fields so far take 165 bytes and this fills the other 67. A new field must come out of
  // these zeros, or the body no longer starts at kHeaderSize.
  out.Zeros(kHeaderSize - out.size());
}

Sections ReadHeader(ByteReader& in, SymbolImage& image) {
  Sections at;
  in.Skip(4);
  // The writer leaves the last byte of the field for the NUL; cutting to 127 keeps that limit even
  // when a block fills all 128.
  image.further_name = in.Field(kFurtherNameSize).substr(0, kFurtherNameSize - 1);
  for (size_t* offset : {&at.reference_prefix, &at.pins, &at.graphics, &at.end}) *offset = in.U16();
  in.Skip(6);
  const uint8_t flags = in.U8();
  at.has_reference_prefix = (flags & kHasReferencePrefix) != 0;
  image.plain_body = (flags & kPlainBody) != 0;
  in.Skip(3);
  image.width = in.I16();
  image.height = in.I16();
  image.first_number = in.I16();
  image.second_number = static_cast<uint16_t>(in.U32());
  in.Skip(3);
  at.pin_count = in.U16();
  in.Seek(kHeaderSize);
  return at;
}

// Reads the header for its offsets alone; the image that ReadHeader also fills is thrown away.
Sections SectionsOf(ByteSpan bytes) {
  ByteReader in(bytes);
  SymbolImage unused;
  return ReadHeader(in, unused);
}

// ---- Pins ----

void WritePin(CheckedWriter& out, const SymbolImagePin& pin) {
  std::string number = platform::ToUpper(pin.number.substr(0, SymbolImagePin::kMaxNumber));
  // Right-aligns the number in its four characters, so "7" becomes three blanks and "7". An empty
  // number stays empty, without blanks, and ReadPin trims the blanks off again.
  if (!number.empty()) number.insert(0, SymbolImagePin::kMaxNumber - number.size(), ' ');
  const auto text = pin.name_text.value_or(SymbolImagePin::NameText{.size = 0});

  out.U16(static_cast<uint16_t>(pin.direction));
  out.Signed(pin.position);
  out.U16(static_cast<uint16_t>(pin.side));
  out.Zeros(1);
  out.U8(static_cast<uint8_t>(pin.kind));
  out.Name(number, SymbolImagePin::kMaxNumber);
  out.Name(platform::ToUpper(pin.name), SymbolImagePin::kMaxName);
  // Bit 1 says that the name has a place, and bits 2 to 5 hold the anchor: MiddleCentre (5) gives
  // 5 << 2 | 2 = 22. Without a name text the flags, position and size are all 0.
  out.U8(pin.name_text ? kNamePlaced | static_cast<uint8_t>(text.anchor) << kAnchorShift : 0);
  out.Zeros(5);
  out.Point(text.at);
  out.Zeros(9);
  out.U8(text.size);
}

Direction DirectionOf(uint16_t word, ImageForm form) {
  // The two forms cannot be told apart by the value: 128 is Other in write form, but here 128 >> 6
  // = 2 selects Bidirectional. The caller must therefore know the form.
  if (form == ImageForm::Read) return kDirectionsByBits[static_cast<uint8_t>(word) >> kDirectionShift];
  const auto direction = static_cast<Direction>(word);
  // Values outside the four known directions become Other instead of failing the image.
  return std::ranges::count(kDirectionsByBits, direction) != 0 ? direction : Direction::Other;
}

SymbolImagePin ReadPin(ByteReader& in, ImageForm form) {
  SymbolImagePin pin;
  pin.direction = DirectionOf(in.U16(), form);
  pin.position = in.I16();
  pin.side = static_cast<SymbolImagePin::Side>(in.U16() & kSideMask);
  in.Skip(1);
  pin.kind = static_cast<SymbolImagePin::Kind>(in.U8());
  pin.number = platform::TrimLeft(in.Field(SymbolImagePin::kMaxNumber), " ");
  in.Skip(1);
  pin.name = in.Field(SymbolImagePin::kMaxName);
  in.Skip(1);
  const uint8_t flags = in.U8();
  in.Skip(5);
  SymbolImagePin::NameText text{ReadPoint(in), static_cast<TextAnchor>(flags >> kAnchorShift & kAnchorMask)};
  in.Skip(9);
  text.size = in.U8();
  // The text fields are read in any case, so that the reader always moves on by a whole pin; the
  // flag only decides whether they count.
  if ((flags & kNamePlaced) != 0) pin.name_text = text;
  return pin;
}

// ---- Graphics ----

void WriteGraphic(CheckedWriter& out, const SymbolPolyline& line) {
  // For a line without points this wraps to a huge value, which the next check refuses, as it does
  // 257 points.
  const size_t segments = line.points.size() - 1;
  out.Require(std::in_range<uint8_t>(segments));
  out.U16(static_cast<uint16_t>(line.style));
  out.U8(static_cast<uint8_t>(segments));
  SymbolPoint previous;
  for (const SymbolPoint point : line.points) {
    // Both the point and its step from the previous one must fit 16 bits. Going from x = -20000 to
    // 20000 is refused, since the step is 40000 although both ends fit.
    out.Require(std::in_range<int16_t>(point.x) && std::in_range<int16_t>(point.y));
    // The subtraction is done in 64 bits, so that extreme int coordinates cannot overflow before
    // they are checked.
    out.Signed(int64_t{point.x} - previous.x);
    out.Signed(int64_t{point.y} - previous.y);
    previous = point;
  }
}

void WriteGraphic(CheckedWriter& out, const SymbolArc& arc) {
  out.U16(kArcRecord);
  out.Point(arc.centre);
  for (const int value : {arc.radius, arc.start_angle, arc.end_angle}) out.Signed(value);
}

void WriteLongRecordHead(CheckedWriter& out, size_t size, uint16_t subtype) {
  out.U16(kLongRecord);
  // The size covers the whole record, including the six bytes of this head; ReadLongRecord
  // subtracts them again.
  out.Size(size);
  out.U16(subtype);
}

void WriteGraphic(CheckedWriter& out, const SymbolFilledBox& box) {
  WriteLongRecordHead(out, kFilledBoxSize, kFilledBoxSubtype);
  out.Point(box.low);
  out.Point(box.high);
  out.Zeros(10);
}

void WriteGraphic(CheckedWriter& out, const SymbolText& text) {
  // Six bytes of head, 14 of fields and one more beside the characters make 21, so a text of three
  // characters has size 24.
  WriteLongRecordHead(out, kEmptyTextSize + text.text.size(), kTextSubtype);
  out.Point(text.at);
  out.Zeros(4);
  out.U8(text.size);
  out.U8(static_cast<uint8_t>(text.anchor));
  out.Zeros(1);
  out.U8(text.rotation);
  out.Size(text.text.size());
  out.Text(text.text);
}

SymbolPolyline ReadPolyline(ByteReader& in, uint16_t kind_word) {
  // The whole word is kept as the style, because its upper bits tell the styles apart while its
  // low three bits are 1 for each of them.
  SymbolPolyline line{.style = static_cast<SymbolPolyline::Style>(kind_word)};
  line.points.resize(in.U8() + 1);
  SymbolPoint previous;
  // Values in braces are evaluated from left to right, so x is read before y. ReadPoint and the
  // arc in ReadGraphics rely on this too.
  for (SymbolPoint& point : line.points) previous = point = {previous.x + in.I16(), previous.y + in.I16()};
  return line;
}

SymbolText ReadText(ByteReader& in) {
  SymbolText text{.at = ReadPoint(in)};
  in.Skip(4);
  text.size = in.U8();
  text.anchor = static_cast<TextAnchor>(in.U8());
  in.Skip(1);
  text.rotation = in.U8();
  text.text = in.Field(in.U16());
  return text;
}

void ReadLongRecord(ByteReader& in, std::vector<SymbolImageGraphic>& graphics) {
  const size_t size = in.U16();
  const uint16_t subtype = in.U16();
  // A smaller size would make the subtraction below wrap around.
  if (size < kLongRecordHead) return in.Fail();
  // The record gets a reader of its own, so its fields cannot run into the next record. Unknown
  // subtypes and unread trailing bytes are passed over, because `in` already stands behind the
  // record.
  ByteReader body(in.Take(size - kLongRecordHead));
  if (subtype == kFilledBoxSubtype) graphics.emplace_back(SymbolFilledBox{ReadPoint(body), ReadPoint(body)});
  if (subtype == kTextSubtype) graphics.emplace_back(ReadText(body));
  if (!body.ok()) in.Fail();
}

// Reads records until the end record, a failed read or an unknown kind. An unknown kind is no
// failure: the graphics before it are kept and the rest is dropped.
void ReadGraphics(ByteReader& in, std::vector<SymbolImageGraphic>& graphics) {
  in.Skip(sizeof kGraphicsMark);
  while (in.ok()) {
    const uint16_t kind_word = in.U16();
    switch (kind_word & kRecordKindMask) {
      case kPolylineRecord:
        graphics.emplace_back(ReadPolyline(in, kind_word));
        break;
      case kArcRecord:
        graphics.emplace_back(SymbolArc{ReadPoint(in), in.I16(), in.I16(), in.I16()});
        break;
      case kLongRecord:
        ReadLongRecord(in, graphics);
        break;
      default:  // The end record, or one whose length we cannot know.
        return;
    }
  }
}

}  // namespace

// The side fixes one coordinate and the position gives the other. In a symbol of 60 by 40, a Right
// pin at 20 lies at (60, 20) and a Top pin at 30 at (30, 40).
SymbolPoint SymbolImage::PlaceOf(const SymbolImagePin& pin) const {
  using Side = SymbolImagePin::Side;
  if (pin.side == Side::Left || pin.side == Side::Right)
    return {pin.side == Side::Left ? 0 : width, pin.position};
  return {pin.position, pin.side == Side::Bottom ? 0 : height};
}

std::optional<Bytes> EncodeSymbolImage(const SymbolImage& image) {
  Sections at{.has_reference_prefix = !image.reference_prefix.empty(), .pin_count = image.pins.size()};
  CheckedWriter body;
  body.Text(platform::ToUpper(image.name));
  // Set even when there is no prefix; it then equals at.pins.
  at.reference_prefix = kHeaderSize + body.size();
  if (at.has_reference_prefix) body.Text(platform::ToUpper(image.reference_prefix));
  at.pins = kHeaderSize + body.size();
  for (const SymbolImagePin& pin : image.pins) WritePin(body, pin);
  at.graphics = kHeaderSize + body.size();
  body.U16(kGraphicsMark);
  for (const SymbolImageGraphic& graphic : image.graphics) {
    std::visit([&body](const auto& record) { WriteGraphic(body, record); }, graphic);
  }
  body.U16(kEndRecord);
  at.end = kHeaderSize + body.size();

  CheckedWriter out;
  WriteHeader(out, image, at);
  out.Append(body.bytes());
  // Each writer knows only its own failures, so both must be asked.
  if (!out.ok() || !body.ok()) return std::nullopt;
  return out.Finish();
}

std::optional<SymbolImage> DecodeSymbolImage(ByteSpan bytes, ImageForm form) {
  const size_t size = SectionsOf(bytes).end;
  if (size > bytes.size()) return std::nullopt;
  // The reader ends where the header says the image ends, so bytes after it in a larger block are
  // ignored.
  ByteReader in(bytes.first(size));
  SymbolImage image;
  const Sections at = ReadHeader(in, image);
  // The pin table must end before the graphics start; a gap between them is allowed.
  if (at.pins + at.pin_count * kPinSize > at.graphics) return std::nullopt;
  image.name = in.Text();
  if (at.has_reference_prefix) {
    // The name must have ended before the prefix starts, which keeps the sections in order. The
    // check before the pins does the same.
    if (in.position() > at.reference_prefix) return std::nullopt;
    in.Seek(at.reference_prefix);
    image.reference_prefix = in.Text();
  }
  if (in.position() > at.pins) return std::nullopt;
  in.Seek(at.pins);
  for (size_t i = 0; i < at.pin_count; ++i) image.pins.push_back(ReadPin(in, form));
  in.Seek(at.graphics);
  ReadGraphics(in, image.graphics);
  if (!in.ok()) return std::nullopt;
  return image;
}

Bytes ToReadForm(ByteSpan bytes, std::span<const size_t> order) {
  Bytes result(bytes.begin(), bytes.end());
  const size_t pins = SectionsOf(bytes).pins;
  for (size_t i = 0; i < order.size(); ++i) {
    // Copies from the given block and not from `result`, where earlier rounds have already
    // overwritten pins. subspan checks no bounds, so each index must be below the pin count.
    const ByteSpan from = bytes.subspan(pins + order[i] * kPinSize, kPinSize);
    const auto to = std::span(result).subspan(pins + i * kPinSize, kPinSize);
    std::ranges::copy(from, to.begin());
    // Only the first byte of the direction word changes: Output goes from 0x02 to 0x40.
    to[0] = DirectionBits(DirectionOf(ByteReader(from).U16(), ImageForm::Write));
  }
  return result;
}

uint8_t DirectionBits(Direction direction) {
  const auto bits = std::ranges::find(kDirectionsByBits, direction) - kDirectionsByBits.begin();
  // Input gives 0x00, Output 0x40, Bidirectional 0x80 and Other 0xC0.
  return static_cast<uint8_t>(bits << kDirectionShift);
}

bool IsBusPinName(std::string_view name) {
  // Each search starts where the one inside it stopped, and a search from npos finds nothing, so a
  // missing character carries through. In DATA[7:0] the hits are at 4, 6 and 8.
  return name.find(']', name.find(':', name.find('['))) != std::string_view::npos;
}

SymbolImagePin::Kind BusPinKind(Direction direction) {
  using Kind = SymbolImagePin::Kind;
  if (direction == Direction::Input) return Kind::InputBus;
  return direction == Direction::Output ? Kind::OutputBus : Kind::OtherBus;
}

uint8_t TextSizeCode(int points) {
  constexpr int kCodesPerInch = 180;
  constexpr int kPointsPerInch = 72;
  // Multiplying first keeps the half steps that 180 / 72 would lose: 10 points give 1800 / 72 =
  // 25, and 9 give 22. From 102 points on the result is 255.
  return static_cast<uint8_t>(std::clamp(points * kCodesPerInch / kPointsPerInch, 0, UINT8_MAX));
}

}  // namespace pexin
