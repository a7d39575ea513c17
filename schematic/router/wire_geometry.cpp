/*
 * Turns the cells of a routed net into point lists owned by the model and ties them to the net's
 * nodes and signal records, which is how the sheet writer finds them. FixNetWires stores the main
 * polyline first and then the branches, each through StoreWire, which looks at the first point to
 * decide which node takes the wire. AttachLabelStubs serves the pins left unconnected, so it
 * depends on the connected flags being final.
 */
#include "schematic/router/wire_geometry.h"

#include <algorithm>
#include <utility>

#include "schematic/router/net_walk.h"
#include "schematic/router/rails.h"

namespace pexin::schematic {
namespace {

bool IsInternalSignal(const NodeEntry& node) {
  return node.section->IsSignal() && node.section->signalFlags == SignalFlags::Internal;
}

void AttachSignalRecord(NetRecord& net, const NodeEntry& signal, const SignalRecord& record) {
  signal.section->sheet = record.sheet;
  net.signals.push_back(record);
}

// Makes the place where a group's rail meets the wire of its first pin a point of that wire.
void InsertRailVertex(const RoutePin& pin, PathPointList& points) {
  if (!pin.leadsGroup) return;
  const Cell vertex = RailVertex(pin);
  if (std::ranges::find(points, vertex) != points.end()) return;
  // The corners are put in order because a piece may run either way. For a level or upright piece
  // the rectangle is the piece itself: between (9,5) and (2,5) the vertex (6,5) is found and
  // inserted. If no piece holds it, the points stay as they are.
  const auto piece = std::ranges::adjacent_find(points, [&](Cell a, Cell b) {
    return CellRect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)}.Contains(
        vertex);
  });
  if (piece != points.end()) points.insert(piece + 1, vertex);
}

// Only a net's first signal is drawn.
NodeEntry* FirstFreeSignalNode(NetRecord& net) {
  if (!net.signalNode) return nullptr;
  NodeEntry& signal = net.nodes[*net.signalNode];
  // A link means the signal has its wire. StoreWire sets none for an internal signal, which can
  // therefore take several wires, each with its own record.
  return signal.link == nullptr ? &signal : nullptr;
}

// Stores a polyline with the pin at its first point, else with the net's signal. Null if neither takes it.
const PointList* StoreWire(NetlistModel& model, const RoutedNet& net, int sheet, PointList::Kind kind,
                           PathPointList points) {
  NetRecord& record = model.nets[net.net];
  const RoutePin* pin = net.FindPinAt(points.front());
  NodeEntry* end = pin != nullptr ? &record.nodes[pin->node] : FirstFreeSignalNode(record);
  if (end == nullptr) return nullptr;
  if (pin != nullptr) InsertRailVertex(*pin, points);

  const PointList* wire = model.AddPointList(kind, std::move(points));
  if (!IsInternalSignal(*end)) end->link = wire;
  // A wire that ends at a pin still gets a signal record if the net's first node is an internal
  // signal. The position is read from the stored list, since `points` has been moved from.
  const NodeEntry& name = IsInternalSignal(*end) ? *end : record.nodes.front();
  if (IsInternalSignal(name)) AttachSignalRecord(record, name, {sheet, wire, wire->points.front()});
  return wire;
}

}  // namespace

void FixNetWires(NetlistModel& model, const RegionGraph& graph, const RoutedNet& net, int sheet) {
  const auto start =
      std::ranges::find_if(net.pins, [](const RoutePin& pin) { return pin.connected && !pin.shares; });
  if (start == net.pins.end()) return;
  NetWires wires = WalkNet(graph, net, *start);
  if (wires.main.empty()) return;

  // StoreWire does this only for the pin at the first point, so the start pin at the other end is
  // handled before the points are moved away.
  InsertRailVertex(*start, wires.main);
  const PointList* main = StoreWire(model, net, sheet, PointList::Kind::Wire, std::move(wires.main));
  if (main == nullptr) return;
  // Both ends of the main wire refer to the same list.
  model.nets[net.net].nodes[start->node].link = main;
  for (PathPointList& branch : wires.branches) {
    // The first branch that finds no node ends the work; wires stored before it remain.
    if (StoreWire(model, net, sheet, PointList::Kind::Branch, std::move(branch)) == nullptr) return;
  }
}

void AttachLabelStubs(NetlistModel& model, const RoutedNet& net, int sheet) {
  NetRecord& record = model.nets[net.net];
  if (!IsInternalSignal(record.nodes.front())) return;
  for (const RoutePin& pin : net.pins) {
    if (pin.connected) continue;
    const Cell end = StubEnd(pin.cell, model.TypeOf(*pin.section).pinTable[record.nodes[pin.node].pin].side);
    const PointList* stub = model.AddPointList(PointList::Kind::Wire, {pin.cell, end});
    // The stub is reached through this record, placed at its outer end; the pin's own node gets no
    // link.
    AttachSignalRecord(record, record.nodes.front(), {sheet, stub, end});
  }
}

}  // namespace pexin::schematic
