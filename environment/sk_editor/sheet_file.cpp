#include "environment/sk_editor/sheet_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace pexin::sheet {
namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 4> kKindNames = {"pin", "junction", "label", "port"};

// Names are single-byte texts. In the file, each byte is the character of that number.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') quoted += '\\';
    if (byte < ' ' || byte > '~') {
      quoted += fmt::format("\\u{:04x}", byte);
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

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

// The encoder writes one record to a line, so that sheets can be read and compared by people.
std::string ToJson(const std::string& text) { return Quoted(text); }
std::string ToJson(Point point) { return fmt::format("[{},{}]", point.x, point.y); }
std::string ToJson(const NamedPoint& point);
std::string ToJson(const Instance& instance);
std::string ToJson(const Connection& connection);
std::string ToJson(const Wire& wire);
std::string ToJson(const Net& net);

template <typename T>
std::string ToJson(const std::vector<T>& items, std::string_view before_each = {}) {
  std::string list = "[";
  for (const T& item : items) {
    if (list.size() > 1) list += ',';
    list += before_each;
    list += ToJson(item);
  }
  list += ']';
  return list;
}

std::string ToJson(const NamedPoint& point) {
  return fmt::format(R"({{"name":{},"x":{},"y":{}}})", Quoted(point.name), point.at.x, point.at.y);
}

std::string ToJson(const Instance& instance) {
  return fmt::format(
      R"({{"name":{},"type":{},"x":{},"y":{},"width":{},"height":{},"attributes":{},"pins":{}}})",
      Quoted(instance.name), Quoted(instance.type), instance.at.x, instance.at.y, instance.width,
      instance.height, ToJson(instance.attributes), ToJson(instance.pins));
}

std::string ToJson(const Connection& connection) {
  if (connection.kind == Connection::Kind::Pin) {
    return fmt::format(R"({{"kind":"pin","instance":{},"pin":{}}})", connection.instance, connection.pin);
  }
  std::string text =
      fmt::format(R"({{"kind":"{}","x":{},"y":{})", kKindNames[static_cast<int>(connection.kind)],
                  connection.at.x, connection.at.y);
  if (connection.is_named()) {
    text += fmt::format(R"(,"name":{},"orientation":{})", Quoted(connection.name), connection.orientation);
  }
  if (connection.kind == Connection::Kind::Port)
    text += fmt::format(R"(,"direction":{})", connection.direction);
  return text + '}';
}

std::string ToJson(const Wire& wire) {
  return fmt::format(R"({{"from":{},"to":{},"points":{}}})", wire.from, wire.to, ToJson(wire.points));
}

std::string ToJson(const Net& net) {
  return fmt::format(R"({{"wires":{},"labels":{}}})", ToJson(net.wires), ToJson(net.labels));
}

// Every number of a sheet has 16 bits in the editor's document.
int NumberOf(const Json& value) {
  using Limits = std::numeric_limits<std::int16_t>;
  if (!value.is_number_integer() || value.get<double>() < Limits::min() ||
      value.get<double>() > Limits::max()) {
    throw std::range_error("not a 16-bit number");
  }
  return value.get<int>();
}

std::size_t IndexOf(const Json& value) { return static_cast<std::size_t>(NumberOf(value)); }

template <typename Read>
auto ListOf(const Json& list, Read read) {
  std::vector<decltype(read(list))> items;
  items.reserve(list.size());
  for (const Json& item : list.get_ref<const Json::array_t&>()) items.push_back(read(item));
  return items;
}

Point PlaceOf(const Json& record) { return {NumberOf(record.at("x")), NumberOf(record.at("y"))}; }
Point PairOf(const Json& pair) { return {NumberOf(pair.at(0)), NumberOf(pair.at(1))}; }
NamedPoint NamedPointOf(const Json& record) { return {TextOf(record.at("name")), PlaceOf(record)}; }

Instance InstanceOf(const Json& record) {
  Instance instance;
  instance.name = TextOf(record.at("name"));
  instance.type = TextOf(record.at("type"));
  instance.at = PlaceOf(record);
  instance.width = NumberOf(record.at("width"));
  instance.height = NumberOf(record.at("height"));
  instance.attributes = ListOf(record.at("attributes"), TextOf);
  instance.pins = ListOf(record.at("pins"), NamedPointOf);
  return instance;
}

Connection ConnectionOf(const Json& record) {
  const auto* kind = std::find(kKindNames.begin(), kKindNames.end(), TextOf(record.at("kind")));
  if (kind == kKindNames.end()) throw std::range_error("not a kind of connection");
  Connection connection;
  connection.kind = static_cast<Connection::Kind>(kind - kKindNames.begin());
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
  Net net;
  net.wires = ListOf(record.at("wires"), WireOf);
  net.labels = ListOf(record.at("labels"), NamedPointOf);
  return net;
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
  return fmt::format(
      "{{\"width\":{},\"height\":{},\n \"instances\":{},\n \"connections\":{},\n \"nets\":{}}}\n",
      sheet.width, sheet.height, ToJson(sheet.instances, kNewLine), ToJson(sheet.connections, kNewLine),
      ToJson(sheet.nets, kNewLine));
}

std::optional<Sheet> Decode(std::string_view text) {
  Sheet sheet;
  try {
    const Json root = Json::parse(text);
    sheet.width = NumberOf(root.at("width"));
    sheet.height = NumberOf(root.at("height"));
    sheet.instances = ListOf(root.at("instances"), InstanceOf);
    sheet.connections = ListOf(root.at("connections"), ConnectionOf);
    sheet.nets = ListOf(root.at("nets"), NetOf);
  } catch (const Json::exception&) {
    return std::nullopt;
  } catch (const std::range_error&) {
    return std::nullopt;
  }
  if (!IsConsistent(sheet)) return std::nullopt;
  return sheet;
}

}  // namespace pexin::sheet
