/*
 * Turns the text of a symbol template into a SymbolTemplate in one pass from top to bottom.
 * TemplateWalk chooses a parser by the first letter of a line and adds the result to the drawing
 * it was given; continuation lines are consumed along with their record. Pin attributes and labels
 * name no pin and go to the one read last, so the order of records matters. A parser that answers
 * false ends the walk and the half-filled drawing is dropped; otherwise the labels are placed and
 * the drawing is shifted. CheckTemplateText is a separate look at the beginning of a text and
 * fills no drawing.
 */
#include "symbols/logiblox/template_reader.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace pexin::symbols {
namespace {

using Direction = SymbolImagePin::Direction;
using Kind = TemplateGraphic::Kind;

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kDigits = "0123456789";
constexpr size_t kCheckedLength = 2048;
constexpr size_t kMaxJoinedRecord = 2047;
// Far beyond what an image can hold, and small enough for all later arithmetic.
constexpr int kMaxCoordinate = 1 << 24;
constexpr int kAnnotationType = 3;
constexpr int kMirrored = 4;
constexpr size_t kMaxReferenceDesignator = 2;

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string_view SkipBlanks(std::string_view text) { return platform::TrimLeft(text, " "); }

// Clamping here keeps later sums and doublings within an int, whatever number the text holds.
int Coordinate(std::string_view text) {
  return std::clamp<int>(platform::LeadingInteger(text), -kMaxCoordinate, kMaxCoordinate);
}

// The fields of a record, each behind one blank. Once one is missing, all later ones are 0 or empty.
class Fields {
 public:
  // The record still has its letter in front, and the first field read steps over it. In "D 0 20"
  // the first Number sees "0 20", the second "20", and a third finds no blank and makes the record
  // incomplete for good.
  explicit Fields(std::string_view record) : rest_(record) {}

  bool complete() const { return complete_; }

  // Everything behind the next blank.
  std::string_view Rest() {
    const size_t blank = rest_.find(' ');
    complete_ = complete_ && blank != kNone;
    rest_ = complete_ ? rest_.substr(blank + 1) : std::string_view();
    return rest_;
  }

  int Number() {
    // A number must have some text, whereas Rest alone accepts an empty remainder behind a blank.
    // So a text record may end in an empty text, but not in an empty number.
    complete_ = !Rest().empty();
    return Coordinate(rest_);
  }
  // Keeps the low 16 bits, so 40000 becomes -25536.
  int16_t Short() { return static_cast<int16_t>(Number()); }
  // The braces matter: they evaluate from left to right, so x is read before y. Function arguments
  // would have no such order.
  SymbolPoint Point() { return {Number(), Number()}; }
  void Skip(int count) {
    for (int i = 0; i < count; ++i) Number();
  }

 private:
  std::string_view rest_;
  bool complete_ = true;
};

// x y size - origin visibility name=value
std::optional<TemplateAttribute> ParseAttributeRecord(std::string_view record) {
  // Without a "=" the whole remainder is the name and the value is empty. "A 0 0 10 0 3 0 #=3D12"
  // skips six numbers and gives the name "#" with the value "12".
  Fields fields(record);
  fields.Skip(6);
  const std::string_view rest = fields.Rest();
  if (!fields.complete()) return std::nullopt;
  const size_t equals = rest.find('=');
  std::string_view value = equals == kNone ? "" : SkipBlanks(rest.substr(equals + 1));
  // Templates that travelled by mail have "=3D" for "=".
  if (value.starts_with("3D")) value.remove_prefix(2);
  return TemplateAttribute{std::string(rest.substr(0, equals)), std::string(value)};
}

// x y size - origin - visible inverted text
TemplateText ParseLabelRecord(std::string_view record) {
  Fields fields(record);
  TemplateText label{.at = fields.Point(), .size = fields.Short()};
  fields.Skip(1);
  label.origin = fields.Short();
  fields.Skip(2);
  // The inverted field becomes a leading underscore: "L 5 10 12 0 3 0 1 1 CS~A" gives "_CS-A". A
  // record that breaks off early is still a label, under the fixed name below, and does not end
  // the walk.
  label.text = fields.Number() != 0 ? "_" : "";
  label.text += fields.Rest();
  std::ranges::replace(label.text, '~', '-');
  if (!fields.complete()) label.text = "NONAME";
  return label;
}

// Tri-state, analogue and chip pins have no direction of their own in an image.
Direction DirectionOfPinType(std::string_view type) {
  const auto is = [type](const char* word) { return platform::EqualsNoCase(type, word); };
  if (std::ranges::any_of(std::array{"IN", "I", "INPUT"}, is)) return Direction::Input;
  if (std::ranges::any_of(std::array{"OUT", "O", "OUTPUT", "OD"}, is)) return Direction::Output;
  return Direction::Bidirectional;
}

// One token that is not a whole number, such as "1.5" or a lone "-", spoils the entire list. An
// empty text gives an empty list, which ReadGraphicItem turns down by its length.
std::optional<std::vector<int>> ParseNumbers(std::string_view text) {
  std::vector<int> numbers;
  for (const std::string_view token : platform::Tokens(text, " ")) {
    const std::string_view digits = token.substr(token[0] == '-' || token[0] == '+' ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of(kDigits) != kNone) return std::nullopt;
    numbers.push_back(Coordinate(token));
  }
  return numbers;
}

// What follows the letter of a style line, "Q colour fill line".
std::optional<std::string_view> StyleNumbers(std::string_view line) {
  line = SkipBlanks(line);
  // The Q must be followed directly by a blank or a digit: "Q3 0 1" passes, "QA 1" does not.
  if (!line.starts_with('Q') || line.find_first_of(" 0123456789") != 1) return std::nullopt;
  return line.substr(1);
}

class TemplateWalk {
 public:
  TemplateWalk(std::string_view contents, SymbolTemplate& drawing)
      : rest_(UpToNul(contents)), drawing_(drawing) {}

  bool ReadRecords() {
    while (!rest_.empty()) {
      const std::string_view line = PeekLine();
      if (line == "E" || line.starts_with("E ")) break;
      // This line is not taken beforehand, because ReadSymbolType may consume only its first part
      // and leave the remainder for the next round.
      if (line.starts_with("Y ")) {
        ReadSymbolType(line);
      } else if (!ReadRecord(TakeLine())) {
        return false;
      }
    }
    return true;
  }

 private:
  std::string_view PeekLine() const {
    return {rest_.begin(), std::ranges::find_if(rest_, [](char c) { return c == '\r' || c == '\n'; })};
  }

  std::string_view TakeLine() {
    const std::string_view line = PeekLine();
    rest_.remove_prefix(line.size());
    // "\r\n", "\r" and "\n" each end one line.
    if (rest_.starts_with('\r')) rest_.remove_prefix(1);
    if (rest_.starts_with('\n')) rest_.remove_prefix(1);
    return line;
  }

  // Continuation lines are joined without a separator: "AB" followed by "+ CD" gives "ABCD".
  std::string ReadTemplateRecordLine(std::string_view first_line) {
    std::string record(first_line);
    while (rest_.starts_with('+')) record += SkipBlanks(TakeLine().substr(1));
    return record.substr(0, kMaxJoinedRecord);
  }

  // The blank that marks a continuation line also keeps its numbers apart from those before. An
  // indented style line begins with a blank too, so it is ruled out explicitly.
  std::string JoinNumbers(std::string_view first_line) {
    std::string numbers(first_line.substr(1));
    while (rest_.starts_with(' ') && !StyleNumbers(PeekLine())) numbers += TakeLine();
    return numbers;
  }

  bool ReadRecord(std::string_view line) {
    // Lines of an unknown form or letter are skipped, not treated as errors.
    if (line.size() < 2 || line[1] != ' ') return true;
    switch (line[0]) {
      case 'D':
        return ReadExtents(Fields(line));
      case 'P':
        return ReadPin(Fields(line));
      case 'A':
        ReadPinAttribute(line);
        return true;
      case 'L':
        ReadLabel(ReadTemplateRecordLine(line));
        return true;
      case 'U':
        return ReadSymbolAttribute(line);
      case 'T':
        return ReadText(ReadTemplateRecordLine(line));
      case 'l':
        return ReadGraphicItem(Kind::Polyline, line);
      case 'b':
        return ReadGraphicItem(Kind::Box, line);
      case 'a':
        return ReadGraphicItem(Kind::Arc, line);
      case 'c':
        return ReadGraphicItem(Kind::Circle, line);
      default:
        return true;
    }
  }

  // Another record may follow the type on the same line.
  void ReadSymbolType(std::string_view line) {
    size_t next = kNone;
    for (const char* start : {" A ", " I ", " L ", " U ", " N ", " J ", " S ", " B "}) {
      next = std::min(next, line.find(start));
    }
    if (platform::LeadingInteger(line.substr(1)) == kAnnotationType)
      drawing_.attributes.push_back({"$SymbolType", "Annotate"});
    if (next == kNone) {
      TakeLine();
    } else {
      // Leaves the following record at the front of the unread text. In "Y 3 L 5 5" the match is
      // at index 3 and the last non-blank before it at 2, so four characters go and "L 5 5" is
      // read next. The Y itself ensures that a non-blank is found.
      rest_.remove_prefix(line.find_last_not_of(' ', next) + 2);
    }
  }

  bool ReadExtents(Fields fields) {
    drawing_.first_corner = fields.Point();
    drawing_.second_corner = fields.Point();
    return fields.complete();
  }

  // id x1 y1 x2 y2 - - inverted
  bool ReadPin(Fields fields) {
    TemplatePin pin{.id = fields.Short(), .ends = {fields.Point(), fields.Point()}};
    fields.Skip(2);
    pin.inverted = fields.Number() == 1;
    pin.line = pin.ends;
    pin.attributes.push_back({"PORT_ID", std::to_string(pin.id)});
    drawing_.pins.push_back(std::move(pin));
    return fields.complete();
  }

  void ReadPinAttribute(std::string_view record) {
    // A malformed pin attribute is ignored, unlike a malformed symbol attribute, which ends the
    // walk.
    auto attribute = ParseAttributeRecord(record);
    if (!attribute || drawing_.pins.empty()) return;
    TemplatePin& pin = drawing_.pins.back();
    const std::string& value = attribute->value;
    if (attribute->name == "#") {
      // Keeps the leading digits: "12A" gives "12", and "A1" an empty number. An empty value
      // leaves the number as it was.
      if (!value.empty()) pin.number = value.substr(0, value.find_first_not_of(kDigits));
      return;
    }
    // `value` refers into the attribute, so it must be read before the move below.
    if (platform::EqualsNoCase(attribute->name, "PINTYPE")) pin.direction = DirectionOfPinType(value);
    pin.attributes.push_back(std::move(*attribute));
  }

  void ReadLabel(std::string_view record) {
    if (!drawing_.pins.empty()) drawing_.pins.back().label = ParseLabelRecord(record);
  }

  bool ReadSymbolAttribute(std::string_view record) {
    auto attribute = ParseAttributeRecord(record);
    if (!attribute) return false;
    if (platform::EqualsNoCase(attribute->name, "REFDES"))
      attribute->value = attribute->value.substr(0, kMaxReferenceDesignator);
    // An XREF is dropped, but still counts as well read.
    if (!platform::EqualsNoCase(attribute->name, "XREF"))
      drawing_.attributes.push_back(std::move(*attribute));
    return true;
  }

  // x y size rotation origin text
  bool ReadText(std::string_view record) {
    Fields fields(record);
    TemplateText text{.at = fields.Point(), .size = fields.Short()};
    text.rotation = fields.Short();
    text.origin = fields.Short();
    text.text = fields.Rest();
    if (text.rotation == kMirrored && text.origin >= origin::kUpperLeft &&
        text.origin <= origin::kLowerLeft) {
      // Estimates the width as one text size per character: three characters of size 10 at x 100
      // start at 70. The limit on joined records keeps this product within an int.
      text.at.x -= static_cast<int>(text.text.size()) * text.size;
    }
    drawing_.graphics.push_back({.kind = Kind::Text, .text = std::move(text)});
    return fields.complete();
  }

  bool ReadGraphicItem(Kind kind, std::string_view first_line) {
    const auto numbers = ParseNumbers(JoinNumbers(first_line));
    // The shortest records are a circle and a polyline of one point.
    if (!numbers || numbers->size() < 3) return false;
    TemplateGraphic item{.kind = kind};
    // A polyline's own count is not trusted: it has the points that follow.
    for (size_t i = kind == Kind::Polyline ? 1 : 0; i + 1 < numbers->size(); i += 2) {
      item.points.push_back({(*numbers)[i], (*numbers)[i + 1]});
    }
    size_t point_count = item.points.size();
    if (kind == Kind::Box) {
      point_count = 2;
      if (NextLineFills()) item.kind = Kind::FilledBox;
    } else if (kind == Kind::Arc) {
      point_count = 3;
    } else if (kind == Kind::Circle) {
      point_count = 1;
      item.radius = (*numbers)[2];
    }
    // Too few points fail and surplus ones are cut off, since the image builder indexes them
    // unchecked.
    if (item.points.size() < point_count) return false;
    item.points.resize(point_count);
    drawing_.graphics.push_back(std::move(item));
    return true;
  }

  // Only peeks: the style line stays unread, and the walk later skips it. "Q 3 1 0" fills the box
  // because its second number is not 0.
  bool NextLineFills() const {
    const auto style = platform::Tokens(StyleNumbers(PeekLine()).value_or(""), " ");
    return style.size() >= 3 && platform::LeadingInteger(style[1]) != 0;
  }

  std::string_view rest_;
  SymbolTemplate& drawing_;
};

// Moves only toward positive coordinates: corners (-20,0) and (80,60) become (0,0) and (100,60),
// while a drawing that starts at 30 stays there. `by` is worked out before the corners move, as it
// depends on them.
void ShiftTemplate(SymbolTemplate& drawing) {
  const SymbolPoint by = {-std::min({0, drawing.first_corner.x, drawing.second_corner.x}),
                          -std::min({0, drawing.first_corner.y, drawing.second_corner.y})};
  Move(drawing.first_corner, by);
  Move(drawing.second_corner, by);
  MoveDrawing(drawing, by);
}

}  // namespace

bool CheckTemplateText(std::string_view contents) {
  const std::string_view head = UpToNul(contents.substr(0, kCheckedLength));
  const auto holds = [head](const char* text) { return head.find(text) != kNone; };
  const size_t type = head.find("Y ");
  constexpr std::array kSheetRecords = {"\nI ", "\nN ", "\nJ ", "\nS ", "\nB "};
  // The search for a second type record starts at the first one, whose own line break lies before
  // it and so is not found.
  return type != kNone && head.find("\nY ", type) == kNone && holds("\nD ") && holds("\nZ ") &&
         std::ranges::none_of(kSheetRecords, holds);
}

std::optional<SymbolTemplate> TransformSymbolTemplate(std::string_view contents,
                                                      std::string_view template_name) {
  SymbolTemplate drawing;
  drawing.name = template_name;
  if (!TemplateWalk(contents, drawing).ReadRecords()) return std::nullopt;
  LabelPins(drawing);
  // Has to wait for the end of the walk, because the extents may stand anywhere among the records.
  ShiftTemplate(drawing);
  return drawing;
}

}  // namespace pexin::symbols
