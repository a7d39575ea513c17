/*
 * Turns a parsed design into the netlist to be written, with vector indices as the links between
 * nets, pins, instances, types and ports. Convert first tidies the design, by merging nets,
 * dropping unused constants and giving loose ports a net, and then fills the result. AddTypes has
 * to run before AddSignalsAndNets, which takes the pin names from type_ports. CheckCount throws
 * BadNetlist when a count exceeds the format's limit. PortFileText works apart from this, on
 * finished signals.
 */
#include "environment/conv_zqs/conversion.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "environment/conv_zqs/naming.h"
#include "platform/format.h"
#include "platform/text.h"

namespace pexin::conv {
namespace {

using netlist::Direction;

// A pin without an instance belongs to the design itself: its port then counts in design.ports,
// not in the ports of a cell type.
bool IsPort(const Pin& pin) { return !pin.instance; }

// Leaves each pin on one net, once, and no net without a pin.
void MergeNetsThatSharePins(std::vector<Net>& nets) {
  // Each net points to itself or to an earlier net that it was merged into; following the links
  // ends at the net that stays.
  std::vector<size_t> merged_into(nets.size());
  std::iota(merged_into.begin(), merged_into.end(), 0);
  const auto root = [&](size_t net) {
    while (merged_into[net] != net) net = merged_into[net] = merged_into[merged_into[net]];
    return net;
  };

  std::map<Pin, size_t> net_of_pin;
  for (size_t net = 0; net < nets.size(); ++net) {
    std::vector<Pin> own;
    for (const Pin& pin : nets[net].pins) {
      // The first net that holds a pin keeps it. A repeat is not stored again, but joins its net
      // to that first one.
      const auto [earlier, is_new] = net_of_pin.emplace(pin, net);
      if (is_new) own.push_back(pin);
      const size_t a = root(earlier->second);
      const size_t b = root(net);
      // The lower index stays. With nets {a, b}, {c} and {b, c}, pin b joins net 2 to net 0, and c
      // then joins net 1 to net 0, which ends with a, b and c.
      merged_into[std::max(a, b)] = std::min(a, b);
    }
    nets[net].pins = std::move(own);
  }
  for (size_t net = 0; net < nets.size(); ++net) {
    if (root(net) == net) continue;
    // Only the pins move, so the net that stays keeps its own name. The exchange leaves the other
    // one empty, for the erasure below.
    for (const Pin& pin : std::exchange(nets[net].pins, {})) nets[root(net)].pins.push_back(pin);
  }
  std::erase_if(nets, [](const Net& net) { return net.pins.empty(); });
}

// Keeps the wanted items and gives each its new index.
template <typename Item>
std::vector<size_t> KeepOnly(std::vector<Item>& items, const std::vector<bool>& wanted) {
  std::vector<Item> kept;
  std::vector<size_t> new_index(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    // Set for dropped items too, where it is the index of the next kept one and must not be used.
    // Wanted yes, no, yes gives 0, 1, 1.
    new_index[i] = kept.size();
    if (wanted[i]) kept.push_back(std::move(items[i]));
  }
  items = std::move(kept);
  return new_index;
}

// Some writers put GND and VCC into every netlist.
void DropUnusedConstants(Design& design) {
  std::vector<bool> wanted;
  for (const Instance& instance : design.instances) {
    const std::string type = platform::ToUpper(design.types[instance.type].name.original);
    wanted.push_back(type != kGroundCell && type != kSupplyCell);
  }
  // A constant with a pin on some net is in use and stays.
  for (const Net& net : design.nets) {
    for (const Pin& pin : net.pins) {
      if (pin.instance) wanted[*pin.instance] = true;
    }
  }
  // Pins refer to instances by index, so they are renumbered right after. A dropped instance has
  // no pin on a net, so each index looked up belongs to a kept one.
  const std::vector<size_t> new_instance = KeepOnly(design.instances, wanted);
  for (Net& net : design.nets) {
    for (Pin& pin : net.pins) {
      if (pin.instance) pin.instance = new_instance[*pin.instance];
    }
  }

  // Types are sifted after the instances, so that a type used by dropped constants alone goes as
  // well.
  std::vector<bool> used(design.types.size());
  for (const Instance& instance : design.instances) used[instance.type] = true;
  const std::vector<size_t> new_type = KeepOnly(design.types, used);
  for (Instance& instance : design.instances) instance.type = new_type[instance.type];
}

void GiveLoosePortsANet(Design& design) {
  std::vector<bool> connected(design.ports.size());
  for (const Net& net : design.nets) {
    for (const Pin& pin : net.pins) {
      if (IsPort(pin)) connected[pin.port] = true;
    }
  }
  for (size_t port = 0; port < connected.size(); ++port) {
    // The net holds this one pin. A port of the design thus always appears on a net, even if
    // nothing is connected to it.
    if (!connected[port]) design.nets.push_back({.pins = {{.port = port}}});
  }
}

std::vector<netlist::Signal> AsSignals(const std::vector<Port>& ports, NameSpace& names) {
  std::vector<netlist::Signal> signals;
  // Names come in the order of the ports, so the number of signals so far is the index of the port
  // whose direction belongs to this name.
  for (std::string& name : names.Assign(ports))
    signals.push_back({std::move(name), ports[signals.size()].direction});
  return signals;
}

void AddTypes(const Design& design, Conversion& result) {
  for (std::string& name : NameSpace(kTypeNames).Assign(design.types))
    result.netlist.types.push_back({std::move(name)});
  for (const CellType& type : design.types) {
    CheckCount(type.ports.size(), "ports of one cell");
    // A name space for each type, so that pins of different cells can have the same name.
    NameSpace pin_names(kPinNames);
    result.type_ports.push_back(AsSignals(type.ports, pin_names));
  }
}

void AddComponents(const Design& design, Conversion& result) {
  std::vector<netlist::Component>& components = result.netlist.components;
  for (std::string& name : NameSpace(kInstanceNames).Assign(design.instances)) {
    const Instance& instance = design.instances[components.size()];
    // Types count from 1 in a component. Each type left has an instance, and the instances were
    // counted before, so the number stays within the limit.
    components.push_back({std::move(name), static_cast<int16_t>(instance.type + 1)});
    // A value that the format cannot hold, such as a memory's contents, is no reason to refuse the drawing.
    for (const std::string& attribute : instance.attributes) {
      if (attribute.size() > netlist::kMaxText || attribute.find('\0') != std::string::npos) continue;
      components.back().attributes.push_back(attribute);
    }
  }
}

void AddSignalsAndNets(Design& design, Conversion& result) {
  struct InternalSignal {
    Name name;
  };
  std::vector<InternalSignal> internal;

  for (Net& net : design.nets) {
    // Ports first, and of those the one that drives the net.
    const auto ports_end = std::stable_partition(net.pins.begin(), net.pins.end(), IsPort);
    std::stable_partition(net.pins.begin(), ports_end, [&](const Pin& pin) {
      return design.ports[pin.port].direction == Direction::Input;
    });

    std::vector<netlist::Node>& nodes = result.netlist.nets.emplace_back().nodes;
    // A net without a port needs a signal of its own, numbered after the ports: with three ports,
    // the first such net gets signal 3 and the next one 4.
    if (ports_end == net.pins.begin()) {
      nodes.push_back(netlist::Node::OfSignal(design.ports.size() + internal.size()));
      internal.push_back({std::move(net.name)});
    }
    for (const Pin& pin : net.pins) {
      if (IsPort(pin)) {
        nodes.push_back(netlist::Node::OfSignal(pin.port));
      } else {
        const size_t type = design.instances[*pin.instance].type;
        // Uses the name that AddTypes assigned, not the original one, so that the node matches the
        // type's pin list.
        nodes.push_back(netlist::Node::OfPin(*pin.instance, result.type_ports[type][pin.port].name));
      }
    }
    CheckCount(nodes.size(), "pins on one net");
  }
  CheckCount(design.ports.size() + internal.size(), "signals");

  // Ports first, then internal signals in the order of their nets, to match the signal numbers
  // already put into the nodes. Both go through one NameSpace because they end in one list.
  NameSpace names(kSignalNames);
  result.netlist.signals = AsSignals(design.ports, names);
  for (std::string& name : names.Assign(internal)) result.netlist.signals.push_back({std::move(name)});
}

}  // namespace

size_t CheckCount(size_t count, std::string_view what, int line) {
  if (count <= netlist::kMaxCount) return count;
  throw BadNetlist(line,
                   platform::Format("%u %s; at most %u can be converted", count, what, netlist::kMaxCount));
}

Conversion Convert(Design design) {
  MergeNetsThatSharePins(design.nets);
  DropUnusedConstants(design);
  GiveLoosePortsANet(design);
  // Counted after the tidying, so that merged nets and dropped constants do not use up the limit,
  // while the nets added for loose ports do count.
  CheckCount(design.instances.size(), "instances");
  CheckCount(design.nets.size(), "nets");

  Conversion result;
  AddTypes(design, result);
  AddComponents(design, result);
  AddSignalsAndNets(design, result);
  return result;
}

std::string PortFileText(std::span<const netlist::Signal> signals) {
  std::string text;
  for (const auto& [name, direction] : signals) {
    // Internal signals are not ports, so they get no line. Of the rest, whatever is neither input
    // nor output is written as BIDIR.
    if (direction == Direction::Internal) continue;
    const char* word = direction == Direction::Input    ? "IN"
                       : direction == Direction::Output ? "OUT"
                                                        : "BIDIR";
    text += platform::Format("PORT %s %s\r\n", word, name);
  }
  return text;
}

}  // namespace pexin::conv
