#include "environment/sk_editor/sheet_file.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace pexin::sheet {
namespace {

constexpr std::array<std::string_view, 4> kKindNames = {"pin", "junction", "label", "port"};

// A character that stands for itself in a string.
bool IsPlain(char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; }

// The encoder writes one record to a line, so that sheets can be read and compared by people. All goes into
// one buffer, with formats that are compiled.
class JsonWriter {
 public:
  std::string Finish() const { return fmt::to_string(json_); }

  template <typename... Args>
  void Format(const auto& format, const Args&... args) {
    fmt::format_to(fmt::appender(json_), format, args...);
  }

  void Append(std::string_view text) { json_.append(text); }

  // Names are single-byte texts. In the file, each byte is the character of that number.
  void Put(std::string_view text) {
    json_.push_back('"');
    for (auto plain = text.begin(); plain != text.end();) {
      const auto special = std::find_if_not(plain, text.end(), IsPlain);
      json_.append(std::string_view(plain, special - plain));
      if (special == text.end()) break;
      const auto byte = static_cast<unsigned char>(*special);
      if (byte == '"' || byte == '\\') {
        json_.push_back('\\');
        json_.push_back(static_cast<char>(byte));
      } else {
        Format(FMT_COMPILE("\\u{:04x}"), byte);
      }
      plain = special + 1;
    }
    json_.push_back('"');
  }

  void Put(Point point) { Format(FMT_COMPILE("[{},{}]"), point.x, point.y); }

  void Put(const NamedPoint& point) {
    Append(R"({"name":)");
    Put(point.name);
    Format(FMT_COMPILE(R"(,"x":{},"y":{}}})"), point.at.x, point.at.y);
  }

  void Put(const Instance& instance) {
    Append(R"({"name":)");
    Put(instance.name);
    Append(R"(,"type":)");
    Put(instance.type);
    Format(FMT_COMPILE(R"(,"x":{},"y":{},"width":{},"height":{},"attributes":)"), instance.at.x,
           instance.at.y, instance.width, instance.height);
    Put(instance.attributes);
    Append(R"(,"pins":)");
    Put(instance.pins);
    json_.push_back('}');
  }

  void Put(const Connection& connection) {
    if (connection.kind == Connection::Kind::Pin) {
      Format(FMT_COMPILE(R"({{"kind":"pin","instance":{},"pin":{}}})"), connection.instance, connection.pin);
      return;
    }
    Format(FMT_COMPILE(R"({{"kind":"{}","x":{},"y":{})"), kKindNames[static_cast<int>(connection.kind)],
           connection.at.x, connection.at.y);
    if (connection.is_named()) {
      Append(R"(,"name":)");
      Put(connection.name);
      Format(FMT_COMPILE(R"(,"orientation":{})"), connection.orientation);
    }
    if (connection.kind == Connection::Kind::Port)
      Format(FMT_COMPILE(R"(,"direction":{})"), connection.direction);
    json_.push_back('}');
  }

  void Put(const Wire& wire) {
    Format(FMT_COMPILE(R"({{"from":{},"to":{},"points":)"), wire.from, wire.to);
    Put(wire.points);
    json_.push_back('}');
  }

  void Put(const Net& net) {
    Append(R"({"wires":)");
    Put(net.wires);
    Append(R"(,"labels":)");
    Put(net.labels);
    json_.push_back('}');
  }

  template <typename T>
  void Put(const std::vector<T>& items, std::string_view before_each = {}) {
    json_.push_back('[');
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) json_.push_back(',');
      json_.append(before_each);
      Put(items[i]);
    }
    json_.push_back(']');
  }

 private:
  fmt::memory_buffer json_;
};

// A sheet is read straight from its text, without a document in between: a sheet has thousands of records,
// and the host reads every sheet that it draws. All of the text must be JSON, with a byte order mark allowed
// in front. Of a record, only the members that a sheet uses are kept, the last one where a name is repeated,
// and a value of the wrong kind spoils only its member: that refuses the sheet when the member is needed.
struct NotJson {};

// Numbers are read the same in every locale.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : next_(text.data()), end_(text.data() + text.size()) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) next_ += kByteOrderMark.size();
  }

  // The next character that is not blank, or NUL at the end, which no value starts with.
  char Peek() {
    while (next_ != end_ && (*next_ == ' ' || *next_ == '\n' || *next_ == '\r' || *next_ == '\t')) ++next_;
    return next_ != end_ ? *next_ : '\0';
  }

  void Finish() {
    if (Peek() != '\0' || next_ != end_) throw NotJson{};
  }

  // Calls `member` with each name; it must read the value. A name that is not single-byte text comes as
  // empty, which names nothing of a sheet.
  template <typename Member>
  void Object(Member member) {
    Expect('{');
    if (Take('}')) return;
    do {
      const std::string_view name = Text().value_or("");
      Expect(':');
      member(name);
    } while (Take(','));
    Expect('}');
  }

  template <typename Element>
  void Array(Element element) {
    Expect('[');
    if (Take(']')) return;
    do {
      element();
    } while (Take(','));
    Expect(']');
  }

  // A text whose characters are all below 256 comes as one byte each; any other string is only checked.
  std::optional<std::string> TextValue() {
    if (Peek() != '"') return Skipped<std::string>();
    const auto text = Text();
    if (!text) return std::nullopt;
    return std::string(*text);
  }

  // Only an integer without fraction or exponent that fits in 16 bits.
  std::optional<int> NumberValue() {
    using Limits = std::numeric_limits<std::int16_t>;
    constexpr int kSafeDigits = 18;  // Any integer of so many digits is a finite double.
    const char first = Peek();
    if (first != '-' && !IsDigit(first)) return Skipped<int>();
    const char* const start = next_;
    const bool negative = TakeHere('-');
    if (!IsDigit(Here())) throw NotJson{};
    std::int64_t value = 0;
    if (!TakeHere('0')) {
      for (; IsDigit(Here()); ++next_) value = std::min<std::int64_t>(value * 10 + (*next_ - '0'), 1 << 20);
    }
    bool integer = next_ - start <= kSafeDigits;
    if (TakeHere('.')) {
      integer = false;
      Digits();
    }
    if (TakeHere('e') || TakeHere('E')) {
      integer = false;
      if (!TakeHere('+')) TakeHere('-');
      Digits();
    }
    if (!integer) {
      // A number too large for a double is not taken for JSON, wherever it is.
      if (!std::isfinite(strtod_l(std::string(start, next_).c_str(), nullptr, CLocale()))) throw NotJson{};
      return std::nullopt;
    }
    if (negative) value = -value;
    if (value < Limits::min() || value > Limits::max()) return std::nullopt;
    return static_cast<int>(value);
  }

  // Nested values are counted, not recursed into, so that no depth of them exhausts the stack.
  void SkipValue() {
    std::string closers;
    for (;;) {
      const char first = Peek();
      if (first == '{' || first == '[') {
        ++next_;
        const char closer = first == '{' ? '}' : ']';
        if (!Take(closer)) {
          closers += closer;
          if (closer == '}') SkipName();
          continue;
        }
      } else if (first == '"') {
        Text();
      } else if (first == '-' || IsDigit(first)) {
        NumberValue();
      } else if (!Take("true") && !Take("false") && !Take("null")) {
        throw NotJson{};
      }
      for (;;) {
        if (closers.empty()) return;
        if (Take(',')) {
          if (closers.back() == '}') SkipName();
          break;
        }
        Expect(closers.back());
        closers.pop_back();
      }
    }
  }

  template <typename T>
  std::optional<T> Skipped() {
    SkipValue();
    return std::nullopt;
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  char Here() const { return next_ != end_ ? *next_ : '\0'; }

  bool Take(char c) {
    if (Peek() != c) return false;
    ++next_;
    return true;
  }

  // Within a token, where no blank may come.
  bool TakeHere(char c) {
    if (Here() != c) return false;
    ++next_;
    return true;
  }

  bool Take(std::string_view word) {
    if (!std::string_view(next_, end_ - next_).starts_with(word)) return false;
    next_ += word.size();
    return true;
  }

  void Expect(char c) {
    if (!Take(c)) throw NotJson{};
  }

  void Digits() {
    if (!IsDigit(Here())) throw NotJson{};
    while (IsDigit(Here())) ++next_;
  }

  void SkipName() {
    Text();
    Expect(':');
  }

  unsigned Byte() {
    if (next_ == end_) throw NotJson{};
    return static_cast<unsigned char>(*next_++);
  }

  unsigned Continuation(unsigned low = 0x80, unsigned high = 0xBF) {
    const unsigned byte = Byte();
    if (byte < low || byte > high) throw NotJson{};
    return byte & 0x3F;
  }

  unsigned HexDigits() {
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const unsigned c = Byte();
      const unsigned lower = c | 0x20;
      if (c >= '0' && c <= '9') {
        value = value << 4 | (c - '0');
      } else if (lower >= 'a' && lower <= 'f') {
        value = value << 4 | (lower - 'a' + 10);
      } else {
        throw NotJson{};
      }
    }
    return value;
  }

  // One character of a string, after its backslash.
  unsigned Escaped() {
    switch (Byte()) {
      case '"':
        return '"';
      case '\\':
        return '\\';
      case '/':
        return '/';
      case 'b':
        return '\b';
      case 'f':
        return '\f';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      case 'u':
        break;
      default:
        throw NotJson{};
    }
    const unsigned unit = HexDigits();
    if (unit >= 0xDC00 && unit <= 0xDFFF) throw NotJson{};
    if (unit < 0xD800 || unit > 0xDBFF) return unit;
    if (Byte() != '\\' || Byte() != 'u') throw NotJson{};
    const unsigned second = HexDigits();
    if (second < 0xDC00 || second > 0xDFFF) throw NotJson{};
    return 0x10000 + ((unit - 0xD800) << 10) + (second - 0xDC00);
  }

  // One character of a string in UTF-8, of which only the shortest forms are accepted.
  unsigned Encoded(unsigned lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return (lead & 0x1F) << 6 | Continuation();
    if (lead >= 0xE0 && lead <= 0xEF) {
      const unsigned second = Continuation(lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF);
      return (lead & 0x0F) << 12 | second << 6 | Continuation();
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
      const unsigned second = Continuation(lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF);
      const unsigned third = Continuation();
      return (lead & 0x07) << 18 | second << 12 | third << 6 | Continuation();
    }
    throw NotJson{};
  }

  // Reads a string, a byte for each character, unless a character is 256 or more. What comes is valid until
  // the next string is read: most strings are plain, and come straight from the text.
  std::optional<std::string_view> Text() {
    Expect('"');
    const char* plain = next_;
    while (next_ != end_ && IsPlain(*next_)) ++next_;
    if (next_ != end_ && *next_ == '"') return std::string_view(plain, next_++ - plain);
    std::string& text = unescaped_;
    text.assign(plain, next_);
    bool single_bytes = true;
    for (;;) {
      plain = next_;
      while (next_ != end_ && IsPlain(*next_)) ++next_;
      text.append(plain, next_);
      unsigned c = Byte();
      if (c == '"') return single_bytes ? std::optional<std::string_view>(text) : std::nullopt;
      if (c < ' ') throw NotJson{};
      if (c == '\\') {
        c = Escaped();
      } else if (c >= 0x80) {
        c = Encoded(c);
      }
      if (c > 0xFF) {
        single_bytes = false;
      } else {
        text += static_cast<char>(c);
      }
    }
  }

  const char* next_;
  const char* end_;
  std::string unescaped_;
};

template <typename Read>
auto ListOf(JsonReader& in, Read read)
    -> std::optional<std::vector<typename decltype(read(in))::value_type>> {
  if (in.Peek() != '[') return in.Skipped<std::vector<typename decltype(read(in))::value_type>>();
  std::vector<typename decltype(read(in))::value_type> items;
  bool whole = true;
  in.Array([&] {
    constexpr std::size_t kFew = 4;  // Most lists are short: their first allocation should do.
    auto item = read(in);
    whole = whole && item;
    if (!whole) return;
    if (items.empty()) items.reserve(kFew);
    items.push_back(*std::move(item));
  });
  if (!whole) return std::nullopt;
  return items;
}

// The members of a record that a sheet uses, each read by its kind into a value that stays empty when it is
// missing or of another kind.
struct Number {
  std::string_view name;
  std::optional<int>& value;
  void Read(JsonReader& in) const { value = in.NumberValue(); }
};

struct Text {
  std::string_view name;
  std::optional<std::string>& value;
  void Read(JsonReader& in) const { value = in.TextValue(); }
};

template <typename T, typename ReadItem>
struct List {
  std::string_view name;
  std::optional<std::vector<T>>& value;
  ReadItem read_item;
  void Read(JsonReader& in) const { value = ListOf(in, read_item); }
};
template <typename T, typename ReadItem>
List(std::string_view, std::optional<std::vector<T>>&, ReadItem) -> List<T, ReadItem>;

// Whether the value is an object, whose members are read into their places; if not, it is skipped. A member
// of another name is skipped, and the last of a repeated name counts.
template <typename... Members>
bool Record(JsonReader& in, const Members&... members) {
  if (in.Peek() != '{') {
    in.SkipValue();
    return false;
  }
  in.Object([&](std::string_view key) {
    const bool known = ((key == members.name && (members.Read(in), true)) || ...);
    if (!known) in.SkipValue();
  });
  return true;
}

std::optional<std::string> TextOf(JsonReader& in) { return in.TextValue(); }

std::optional<Point> PairOf(JsonReader& in) {
  if (in.Peek() != '[') return in.Skipped<Point>();
  std::optional<int> x;
  std::optional<int> y;
  int index = 0;
  in.Array([&] {
    if (index == 0) {
      x = in.NumberValue();
    } else if (index == 1) {
      y = in.NumberValue();
    } else {
      in.SkipValue();
    }
    ++index;
  });
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}

std::optional<NamedPoint> NamedPointOf(JsonReader& in) {
  std::optional<std::string> name;
  std::optional<int> x;
  std::optional<int> y;
  if (!Record(in, Text{"name", name}, Number{"x", x}, Number{"y", y}) || !name || !x || !y)
    return std::nullopt;
  return NamedPoint{*std::move(name), {*x, *y}};
}

std::optional<Instance> InstanceOf(JsonReader& in) {
  std::optional<std::string> name;
  std::optional<std::string> type;
  std::optional<int> x;
  std::optional<int> y;
  std::optional<int> width;
  std::optional<int> height;
  std::optional<std::vector<std::string>> attributes;
  std::optional<std::vector<NamedPoint>> pins;
  const bool record = Record(in, Text{"name", name}, Text{"type", type}, Number{"x", x}, Number{"y", y},
                             Number{"width", width}, Number{"height", height},
                             List{"attributes", attributes, TextOf}, List{"pins", pins, NamedPointOf});
  if (!record || !name || !type || !x || !y || !width || !height || !attributes || !pins) return std::nullopt;
  return Instance{*std::move(name), *std::move(type),       {*x, *y},        *width,
                  *height,          *std::move(attributes), *std::move(pins)};
}

std::optional<Connection> ConnectionOf(JsonReader& in) {
  std::optional<std::string> kind_name;
  std::optional<std::string> name;
  std::optional<int> instance;
  std::optional<int> pin;
  std::optional<int> x;
  std::optional<int> y;
  std::optional<int> orientation;
  std::optional<int> direction;
  const bool record = Record(in, Text{"kind", kind_name}, Text{"name", name}, Number{"instance", instance},
                             Number{"pin", pin}, Number{"x", x}, Number{"y", y},
                             Number{"orientation", orientation}, Number{"direction", direction});
  if (!record || !kind_name) return std::nullopt;
  const auto* kind = std::find(kKindNames.begin(), kKindNames.end(), *kind_name);
  if (kind == kKindNames.end()) return std::nullopt;
  Connection connection;
  connection.kind = static_cast<Connection::Kind>(kind - kKindNames.begin());
  if (connection.kind == Connection::Kind::Pin) {
    if (!instance || !pin) return std::nullopt;
    // A negative index becomes one that names nothing.
    connection.instance = static_cast<std::size_t>(*instance);
    connection.pin = static_cast<std::size_t>(*pin);
    return connection;
  }
  if (!x || !y) return std::nullopt;
  connection.at = {*x, *y};
  if (connection.is_named()) {
    if (!name || !orientation) return std::nullopt;
    connection.name = *std::move(name);
    connection.orientation = *orientation;
  }
  if (connection.kind == Connection::Kind::Port) {
    if (!direction) return std::nullopt;
    connection.direction = *direction;
  }
  return connection;
}

std::optional<Wire> WireOf(JsonReader& in) {
  std::optional<int> from;
  std::optional<int> to;
  std::optional<std::vector<Point>> points;
  if (!Record(in, Number{"from", from}, Number{"to", to}, List{"points", points, PairOf}) || !from || !to ||
      !points) {
    return std::nullopt;
  }
  return Wire{static_cast<std::size_t>(*from), static_cast<std::size_t>(*to), *std::move(points)};
}

std::optional<Net> NetOf(JsonReader& in) {
  std::optional<std::vector<Wire>> wires;
  std::optional<std::vector<NamedPoint>> labels;
  if (!Record(in, List{"wires", wires, WireOf}, List{"labels", labels, NamedPointOf}) || !wires || !labels) {
    return std::nullopt;
  }
  return Net{*std::move(wires), *std::move(labels)};
}

std::optional<Sheet> SheetOf(JsonReader& in) {
  std::optional<int> width;
  std::optional<int> height;
  std::optional<std::vector<Instance>> instances;
  std::optional<std::vector<Connection>> connections;
  std::optional<std::vector<Net>> nets;
  if (in.Peek() != '{') return std::nullopt;
  Record(in, Number{"width", width}, Number{"height", height}, List{"instances", instances, InstanceOf},
         List{"connections", connections, ConnectionOf}, List{"nets", nets, NetOf});
  in.Finish();
  if (!width || !height || !instances || !connections || !nets) return std::nullopt;
  return Sheet{*width, *height, *std::move(instances), *std::move(connections), *std::move(nets)};
}

}  // namespace

bool IsConsistent(const Sheet& sheet) {
  const auto has_its_pin = [&](const Connection& end) {
    return end.kind != Connection::Kind::Pin ||
           (end.instance < sheet.instances.size() && end.pin < sheet.instances[end.instance].pins.size());
  };
  const auto has_its_ends = [&](const Wire& wire) {
    return wire.points.size() >= 2 && std::max(wire.from, wire.to) < sheet.connections.size();
  };
  return std::all_of(sheet.connections.begin(), sheet.connections.end(), has_its_pin) &&
         std::all_of(sheet.nets.begin(), sheet.nets.end(), [&](const Net& net) {
           return std::all_of(net.wires.begin(), net.wires.end(), has_its_ends);
         });
}

bool LiesOn(Point point, const Wire& wire) {
  const auto holds_it = [&](Point a, Point b) {
    return (a.x == b.x || a.y == b.y) && std::min(a.x, b.x) <= point.x && point.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= point.y && point.y <= std::max(a.y, b.y);
  };
  return std::adjacent_find(wire.points.begin(), wire.points.end(), holds_it) != wire.points.end();
}

std::string Encode(const Sheet& sheet) {
  constexpr std::string_view kNewLine = "\n  ";
  JsonWriter json;
  json.Format(FMT_COMPILE("{{\"width\":{},\"height\":{},\n \"instances\":"), sheet.width, sheet.height);
  json.Put(sheet.instances, kNewLine);
  json.Append(",\n \"connections\":");
  json.Put(sheet.connections, kNewLine);
  json.Append(",\n \"nets\":");
  json.Put(sheet.nets, kNewLine);
  json.Append("}\n");
  return json.Finish();
}

std::optional<Sheet> Decode(std::string_view text) {
  try {
    JsonReader in(text);
    std::optional<Sheet> sheet = SheetOf(in);
    if (!sheet || !IsConsistent(*sheet)) return std::nullopt;
    return sheet;
  } catch (const NotJson&) {
    return std::nullopt;
  }
}

}  // namespace pexin::sheet
