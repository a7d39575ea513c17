// Reads an XNF netlist: one record on each line, its fields separated by commas, names without case. A symbol
// lists only the pins that it uses, so a type's ports are those of all its symbols together.
#include <map>
#include <span>

#include "environment/conv_zqs/design.h"
#include "platform/format.h"
#include "platform/text.h"

namespace pexin::conv {
namespace {

using netlist::Direction;
using platform::EqualsNoCase;
using platform::Format;

using Index = std::map<std::string, size_t, platform::LessNoCase>;

Name NameOf(std::string_view text) {
  return {.original = std::string(text), .identifier = std::string(text)};
}

class XnfReader {
 public:
  Design Read(std::string_view text) {
    bool started = false;
    for (const std::string_view line : platform::Lines(text)) {
      ++line_;
      if (platform::Trim(line).empty()) continue;
      fields_ = platform::Split(line, ',');
      for (std::string_view& field : fields_) field = platform::Trim(field);

      if (!std::exchange(started, true) && !Is("LCANET")) Fail("not an XNF netlist");
      if (Is("EOF")) return Finish();
      ReadRecord();
    }
    Fail("the netlist ends without EOF");
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const { throw BadNetlist(line_, reason); }

  bool Is(std::string_view record) const { return EqualsNoCase(fields_.front(), record); }

  std::string_view Field(size_t index, std::string_view what) const {
    if (index >= fields_.size() || fields_[index].empty())
      Fail(Format("%s has no %s", fields_.front(), what));
    return fields_[index];
  }

  std::span<const std::string_view> FieldsFrom(size_t index) const {
    return std::span(fields_).subspan(std::min(index, fields_.size()));
  }

  // Records that say nothing about connections are passed over.
  void ReadRecord() {
    if (Is("MODEL")) ++model_depth_;
    if (model_depth_ > 0) {
      if (Is("ENDMOD")) --model_depth_;
    } else if (Is("SYM")) {
      ReadSymbol();
    } else if (Is("PIN")) {
      ReadPin();
    } else if (Is("END")) {
      if (!std::exchange(symbol_, std::nullopt)) Fail("END without SYM");
    } else if (Is("EXT")) {
      AddPort(Field(1, "signal"), Field(1, "signal"), DirectionField(2));
    } else if (Is("SIG")) {
      ReadSignal();
    } else if (Is("PWR")) {
      ReadPower();
    }
  }

  Direction DirectionField(size_t index) const {
    const std::string letter = platform::ToUpper(Field(index, "direction"));
    if (letter == "I") return Direction::Input;
    if (letter == "O" || letter == "T") return Direction::Output;
    if (letter == "B" || letter == "U") return Direction::Bidirectional;
    Fail("unknown direction " + letter);
  }

  void ReadSymbol() {
    if (symbol_) Fail("SYM before the END of the previous symbol");
    const std::string_view name = Field(1, "name");
    symbol_ = AddInstance(name, Field(2, "type"));
    for (const std::string_view parameter : FieldsFrom(3)) {
      if (!parameter.empty()) design_.instances.back().attributes.emplace_back(parameter);
    }
  }

  void ReadPin() {
    if (!symbol_) Fail("PIN outside a symbol");
    const std::string_view name = Field(1, "name");
    const Direction direction = DirectionField(2);
    Connect(*symbol_, name, direction, fields_.size() > 3 ? fields_[3] : "");
    for (const std::string_view parameter : FieldsFrom(5)) {
      if (!parameter.empty())
        design_.instances[*symbol_].attributes.push_back(Format("%s=%s", name, parameter));
    }
  }

  // PIN= makes the signal a port of a macro. Its direction shows only once every symbol is read.
  void ReadSignal() {
    constexpr std::string_view kPortParameter = "PIN=";
    const std::string_view signal = Field(1, "name");
    for (const std::string_view parameter : FieldsFrom(2)) {
      if (!platform::StartsWithNoCase(parameter, kPortParameter)) continue;
      AddPort(parameter.substr(kPortParameter.size()), signal, Direction::Internal);
    }
  }

  void ReadPower() {
    const std::string_view level = Field(1, "level");
    if (level != "0" && level != "1") Fail(Format("unknown level %s", level));
    const std::string_view cell = level == "0" ? kGroundCell : kSupplyCell;
    Connect(AddInstance(cell, cell), level == "0" ? "G" : "P", Direction::Output, Field(2, "signal"));
  }

  size_t AddInstance(std::string_view name, std::string_view type_name) {
    const auto [type, is_new] = types_.emplace(type_name, design_.types.size());
    if (is_new) {
      design_.types.push_back({.name = NameOf(type_name)});
      type_ports_.emplace_back();
    }
    design_.instances.push_back({.name = NameOf(name), .type = type->second});
    return design_.instances.size() - 1;
  }

  void Connect(size_t instance, std::string_view pin, Direction direction, std::string_view signal) {
    const size_t type = design_.instances[instance].type;
    std::vector<Port>& ports = design_.types[type].ports;
    const auto [port, is_new] = type_ports_[type].emplace(pin, ports.size());
    if (is_new) ports.push_back({NameOf(pin), direction});
    if (!signal.empty()) NetOf(signal).pins.push_back({instance, port->second});
  }

  void AddPort(std::string_view name, std::string_view signal, Direction direction) {
    const auto [port, is_new] = ports_.emplace(name, design_.ports.size());
    if (is_new) design_.ports.push_back({NameOf(name), direction});
    if (direction != Direction::Internal) design_.ports[port->second].direction = direction;
    NetOf(signal).pins.push_back({.port = port->second});
  }

  Net& NetOf(std::string_view signal) {
    const auto [net, is_new] = nets_.emplace(signal, design_.nets.size());
    if (is_new) design_.nets.push_back({.name = NameOf(signal)});
    return design_.nets[net->second];
  }

  // What the symbols on a net make of a port: an output when one drives it.
  Direction DirectionFromSymbols(const Net& net) const {
    Direction result = Direction::Input;
    for (const Pin& pin : net.pins) {
      if (!pin.instance) continue;
      const Direction direction =
          design_.types[design_.instances[*pin.instance].type].ports[pin.port].direction;
      if (direction == Direction::Bidirectional) return direction;
      if (direction == Direction::Output) result = direction;
    }
    return result;
  }

  Design Finish() {
    if (symbol_ || model_depth_ > 0) Fail("EOF inside a symbol");
    for (const Net& net : design_.nets) {
      const Direction implied = DirectionFromSymbols(net);
      for (const Pin& pin : net.pins) {
        if (pin.instance || design_.ports[pin.port].direction != Direction::Internal) continue;
        design_.ports[pin.port].direction = implied;
      }
    }
    return std::move(design_);
  }

  int line_ = 0;
  std::vector<std::string_view> fields_;
  std::optional<size_t> symbol_;  // between SYM and END
  int model_depth_ = 0;           // a MODEL describes the inside of its symbol

  Design design_;
  Index types_;
  std::vector<Index> type_ports_;
  Index ports_;
  Index nets_;
};

}  // namespace

Design ReadXnf(std::string_view text) { return XnfReader().Read(text); }

}  // namespace pexin::conv
