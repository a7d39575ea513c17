#include "schematic/router/wire_preparation.h"

#include <algorithm>
#include <optional>

namespace pexin::schematic {
namespace {

// The regions from `from` straight on to `to`, both included; empty if that does not lead there.
RegionList StraightChain(Region* from, const Region* to, Side travel) {
  RegionList chain;
  for (Region* region = from; region != nullptr; region = region->neighbour[travel]) {
    chain.push_back(region);
    if (region == to) return chain;
  }
  return {};
}

bool StraightFacing(const RoutePin& a, const RoutePin& b) {
  return a.side == Opposite(b.side) && a.region->Origin(a.side) == b.region->Origin(a.side) &&
         a.region->RegionSpan(a.side) == b.region->RegionSpan(a.side) &&
         !StraightChain(a.region, b.region, a.side).empty();
}

// Whether the net needs a connection beyond this sheet, or has nothing else to connect its only pin to.
bool NetCrossesSheet(const NetRecord& net, const SheetNet& on_sheet) {
  const int sheet = net.nodes[on_sheet.nodes.front()].section->sheet;
  const auto elsewhere = [&](const NodeEntry& node) {
    return !node.section->IsSignal() && node.section->sheet != sheet;
  };
  return on_sheet.nodes.size() == 1 || std::ranges::any_of(net.nodes, elsewhere);
}

// The way from region `a` to region `b`; within one region, the way between the net's stubs.
std::optional<Side> FaultDirection(const Region& a, const Region& b, int net) {
  if (&a == &b) {
    const RegionNetEntry& entry = *a.FindNetEntry(net);
    for (const Side side : kSides) {
      if (!entry.HasTrack(side) || !entry.HasLink(Opposite(side))) continue;
      return entry.link[side] == entry.link[Opposite(side)] ? Clockwise(side) : side;
    }
    return std::nullopt;
  }
  if (a.rect.y1 == b.rect.y1) return b.rect.x1 < a.rect.x1 ? kLeft : kRight;
  if (a.rect.x1 == b.rect.x1) return b.rect.y1 < a.rect.y1 ? kTop : kBottom;
  return std::nullopt;
}

// Gives the net a track across the way of travel. Returns false if it had one there already.
bool OccupyJog(Region& region, int net, Side travel) {
  const RegionNetEntry& entry = *region.FindNetEntry(net);
  const Side one = Clockwise(travel);
  const Side other = Anticlockwise(travel);
  if (entry.HasTrack(one) || entry.HasTrack(other)) {
    if (!entry.HasTrack(other)) OccupySide(region, net, other, entry.link[one]);
    if (!entry.HasTrack(one)) OccupySide(region, net, one, entry.link[other]);
    return false;
  }
  OccupySide(region, net, one, kPendingTrack);
  OccupySide(region, net, other, kPendingTrack);
  return true;
}

bool LayStraightWire(int net, Region& a, Region& b) {
  const std::optional<Side> direction = FaultDirection(a, b, net);
  if (!direction) return false;
  const Side travel = *direction;
  const RegionList chain = StraightChain(&a, &b, travel);
  if (chain.empty()) return false;

  const Region* jog = *std::ranges::max_element(chain, {}, [&](const Region* region) {
    return std::max(std::min(region->capacity[Clockwise(travel)], region->capacity[Anticlockwise(travel)]),
                    0);
  });
  int track = a.FindNetEntry(net)->link[Opposite(travel)];
  for (Region* region : chain) {
    OccupySide(*region, net, Opposite(travel), track);
    if (region == jog && OccupyJog(*region, net, travel)) track = b.FindNetEntry(net)->link[travel];
    OccupySide(*region, net, travel, track);
  }
  return true;
}

}  // namespace

void WirePreparation::PrepareWires(RoutedNets& nets) {
  Progress& progress = OpenStage(run_, Text::PreparingWires, nets.size());
  int step = 0;
  for (RoutedNet& net : nets) {
    progress.Step(++step);
    ConnectFirstPair(net);
    ConnectRemainingPins(net);
    ConnectSignals(net);
  }
}

bool WirePreparation::ResolveConnectionFaults() {
  OpenStage(run_, Text::ResolvingFaults, 1);
  bool all_resolved = true;
  for (const auto& [net, a, b] : faults_) {
    if (LayStraightWire(net, *a->region, *b->region)) {
      a->connected = b->connected = true;
      --sheet_.object.failedConnections;
    } else {
      all_resolved = false;
    }
  }
  faults_.clear();
  return all_resolved;
}

void WirePreparation::MakeSignals(RoutedNets& nets) {
  Progress& progress = OpenStage(run_, Text::MakingSignals, static_cast<int>(run_.model.nets.size()));
  for (const SheetNet& on_sheet : sheet_.nets) {
    progress.Step(on_sheet.net + 1);
    if (RoutedNet* net = nets.Find(on_sheet.net)) ConnectSignals(*net);
  }
}

void WirePreparation::ConnectFirstPair(RoutedNet& net) {
  for (auto a = net.pins.begin(); a != net.pins.end(); ++a) {
    for (auto b = a + 1; b != net.pins.end(); ++b) {
      if (!a->shares && !b->shares && ConnectPair(net.net, *a, *b)) return;
    }
  }
}

bool WirePreparation::ConnectPair(int net, RoutePin& a, RoutePin& b) {
  const bool same_region = a.region == b.region;
  if (same_region && a.section == b.section) return false;
  const bool misaligned = same_region && TrackCoordinate(a.cell, a.side) != TrackCoordinate(b.cell, a.side);
  const bool found =
      !misaligned &&
      (search_.SearchPinToPin(net, a, b, PathSearch::Route::Shortest) ||
       (!StraightFacing(a, b) && search_.SearchPinToPin(net, a, b, PathSearch::Route::Detour)));
  if (found) {
    a.connected = b.connected = true;
  } else {
    faults_.push_back({net, &a, &b});
  }
  return found;
}

void WirePreparation::ConnectRemainingPins(RoutedNet& net) {
  std::vector<RoutePin*> waiting;
  for (RoutePin& pin : net.pins) {
    if (pin.connected || pin.shares) continue;
    pin.region->ReleasePinSpace();
    pin.region->isTarget = true;
    waiting.push_back(&pin);
  }
  const auto start = std::ranges::find_if(net.pins, &RoutePin::connected);
  while (start != net.pins.end() && !waiting.empty()) {
    RoutePin* reached = ConnectPinToTree(net, *start);
    if (reached == nullptr) {
      sheet_.object.failedConnections += static_cast<int>(waiting.size());
      break;
    }
    std::erase(waiting, reached);
  }
  for (const RoutePin* pin : waiting) pin->region->isTarget = false;
}

// Returns the waiting pin that was joined to the tree, or null.
RoutePin* WirePreparation::ConnectPinToTree(RoutedNet& net, const RoutePin& start) {
  RoutePin* reached = search_.SearchPath(net, *start.region);
  // A failed trace has given up its target, so a second search aims at the other pins.
  if (reached == nullptr) reached = search_.SearchPath(net, *start.region);
  if (reached != nullptr) reached->connected = true;
  return reached;
}

void WirePreparation::ConnectSignals(RoutedNet& net) {
  NetRecord& record = run_.model.nets[net.net];
  if (!record.signalNode) return;
  NodeEntry& signal_node = record.nodes[*record.signalNode];
  SectionRecord& signal = *signal_node.section;
  signal_node.link = nullptr;  // It may hold the wire of an earlier sheet.

  // A signal that is not the net's first node is drawn only on the sheet of that node.
  const int node = net.onSheet->nodes.front();
  if (*record.signalNode != 0 && node != 0) return;
  if (signal.signalFlags == SignalFlags::Internal && !NetCrossesSheet(record, *net.onSheet)) return;
  ConnectSignalToBorder(net, signal, node);
}

// The pin of `node` decides which border is the nearer, and is the start while the net has no tree.
void WirePreparation::ConnectSignalToBorder(RoutedNet& net, SectionRecord& signal, int node) {
  const NodeEntry& entry = run_.model.nets[net.net].nodes[node];
  const int x = PinCell(run_.model, *entry.section, entry.pin).x;
  Side border = x < run_.layout.Wx - x ? kLeft : kRight;
  if (signal.signalFlags == SignalFlags::Input) border = kLeft;
  if (signal.signalFlags == SignalFlags::Output) border = kRight;

  if (std::ranges::count_if(net.pins, &RoutePin::connected) >= 2) {
    search_.SearchToBorder(net.net, border);
  } else {
    RoutePin* pin = net.pins.Find(node);
    if (pin == nullptr) return;
    if (search_.SearchToBorder(net.net, border, *pin->region)) pin->connected = true;
  }
  signal.sheet = sheet_.number;
}

}  // namespace pexin::schematic
