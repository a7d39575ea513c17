// The sheet reader against a general JSON parser: both must accept the same texts as the same sheets, and
// what is accepted must be written and read back unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "environment/sk_editor/sheet_file.h"
#include "platform/bytes.h"

namespace pexin::sheet {
namespace {

using Json = nlohmann::json;

// The order must match Connection::Kind, because ConnectionOf casts the index of a name to the
// enumeration.
constexpr std::string_view kKindNames[] = {"pin", "junction", "label", "port"};

// The parser holds strings as UTF-8, while a sheet's texts have one byte for each character. Lead
// bytes above 0xC3 begin characters beyond 0xFF and are refused. For C3 A9, the shifted lead and
// the low six bits 0x29 give 0x30E9, and the cast keeps E9.
std::string TextOf(const Json& value) {
  const auto& utf8 = value.get_ref<const std::string&>();
  std::string text;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead > 0xC3) throw std::range_error("not a single-byte text");
    text += lead < 0x80 ? utf8[i] : static_cast<char>(lead << 6 | (utf8.at(++i) & 0x3F));
  }
  return text;
}

// The range is tested on a double, before the conversion to int could wrap a large number into
// range: 4294967297 would otherwise pass as 1. A number written as 1.0 is no integer here and is
// refused.
int NumberOf(const Json& value) {
  using Limits = std::numeric_limits<std::int16_t>;
  if (!value.is_number_integer() || value.get<double>() < Limits::min() ||
      value.get<double>() > Limits::max()) {
    throw std::range_error("not a 16-bit number");
  }
  return value.get<int>();
}

// A negative number is not refused at this step: -1 becomes the largest size_t.
std::size_t IndexOf(const Json& value) { return static_cast<std::size_t>(NumberOf(value)); }

// The element type is whatever read returns; the call inside decltype is never run. Asking for
// array_t makes anything but an array throw, where a plain loop would also walk the values of an
// object.
template <typename Read>
auto ListOf(const Json& list, Read read) {
  std::vector<decltype(read(list))> items;
  for (const Json& item : list.get_ref<const Json::array_t&>()) items.push_back(read(item));
  return items;
}

Point PlaceOf(const Json& record) { return {NumberOf(record.at("x")), NumberOf(record.at("y"))}; }
// A pair that is too short, or no array at all, makes at() throw a Json exception, which Parsed
// turns into a refusal.
Point PairOf(const Json& pair) { return {NumberOf(pair.at(0)), NumberOf(pair.at(1))}; }
NamedPoint NamedPointOf(const Json& record) { return {TextOf(record.at("name")), PlaceOf(record)}; }

Instance InstanceOf(const Json& record) {
  return {TextOf(record.at("name")),
          TextOf(record.at("type")),
          PlaceOf(record),
          NumberOf(record.at("width")),
          NumberOf(record.at("height")),
          ListOf(record.at("attributes"), TextOf),
          ListOf(record.at("pins"), NamedPointOf)};
}

Connection ConnectionOf(const Json& record) {
  const auto* kind = std::find(std::begin(kKindNames), std::end(kKindNames), TextOf(record.at("kind")));
  if (kind == std::end(kKindNames)) throw std::range_error("not a kind of connection");
  Connection connection;
  connection.kind = static_cast<Connection::Kind>(kind - std::begin(kKindNames));
  // A pin connection is located by its instance and pin, so it returns before a place is read and
  // needs no x or y.
  if (connection.kind == Connection::Kind::Pin) {
    connection.instance = IndexOf(record.at("instance"));
    connection.pin = IndexOf(record.at("pin"));
    return connection;
  }
  connection.at = PlaceOf(record);
  if (connection.is_named()) {
    connection.name = TextOf(record.at("name"));
    connection.orientation = NumberOf(record.at("orientation"));
  }
  if (connection.kind == Connection::Kind::Port) connection.direction = NumberOf(record.at("direction"));
  return connection;
}

Wire WireOf(const Json& record) {
  return {IndexOf(record.at("from")), IndexOf(record.at("to")), ListOf(record.at("points"), PairOf)};
}

Net NetOf(const Json& record) {
  return {ListOf(record.at("wires"), WireOf), ListOf(record.at("labels"), NamedPointOf)};
}

// Builds the expected sheet independently of Decode. The helpers report a missing key, a wrong
// type or a bad value by throwing, and each of these ends as nullopt.
std::optional<Sheet> Parsed(std::string_view text) {
  Sheet sheet;
  try {
    const Json root = Json::parse(text);
    sheet = {NumberOf(root.at("width")), NumberOf(root.at("height")),
             ListOf(root.at("instances"), InstanceOf), ListOf(root.at("connections"), ConnectionOf),
             ListOf(root.at("nets"), NetOf)};
  } catch (const Json::exception&) {
    return std::nullopt;
  } catch (const std::range_error&) {
    return std::nullopt;
  }
  // Parsing settles only the shape and the number ranges; how the parts of the sheet fit together
  // is tested here.
  if (!IsConsistent(sheet)) return std::nullopt;
  return sheet;
}

int Check(std::string_view text) {
  const std::optional<Sheet> sheet = Decode(text);
  // The parser takes a NUL byte for the end of the text, and so ignores whatever follows one. No JSON holds
  // one.
  const std::optional<Sheet> expected =
      text.find('\0') == std::string_view::npos ? Parsed(text) : std::nullopt;
  // Either reader accepting a text that the other refuses is a failure.
  if (sheet.has_value() != expected.has_value()) std::abort();
  if (!sheet) return 0;
  const std::string encoded = Encode(*sheet);
  // The two sheets are compared through their encoded texts, so any difference that Encode writes
  // out shows up.
  if (encoded != Encode(*expected)) std::abort();
  const std::optional<Sheet> again = Decode(encoded);
  if (!again || Encode(*again) != encoded) std::abort();
  return 0;
}

}  // namespace
}  // namespace pexin::sheet

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pexin::sheet::Check(pexin::platform::AsText({data, size}));
}
