/*
 * Gives connected pins a stub and pairs each with a node that carries the net's name.
 * MakeNetLabels lays in the carriers for all sheets at once. ConnectSheetPins then uses them up
 * through nextLabel and the signal's placed flag, so sheet 1 must be connected first.
 */
#include "schematic/layout/wireless.h"

#include <algorithm>
#include <optional>

namespace pexin::schematic {
namespace {

// Appends enough labels for every other node to have a carrier of the net's name; a signal is one itself.
void MakeNetLabels(NetlistModel& model, int index) {
  NetRecord& net = model.nets[index];
  SectionRecord label;
  if (net.signalNode) {
    label = *net.nodes[*net.signalNode].section;
    // A net of one signal and 4 pins has 5 nodes and gets 3 labels, which with the signal make 4
    // carriers.
    net.labelCount = std::max(net.nodeCount() - 2, 0);
  } else {
    label.name = GeneratedNetName(index);
    label.kind = SectionKind::Signal;
    net.labelCount = net.nodeCount();
  }
  net.nextLabel = net.nodeCount();
  for (int i = 0; i < net.labelCount; ++i) {
    net.nodes.push_back({.section = &model.labels.emplace_back(label)});
  }
}

// The node of the net's signal while that is free, then those of the labels.
std::optional<int> FirstFreeLabel(const NetRecord& net) {
  if (net.signalNode && !net.nodes[*net.signalNode].section->placed) return net.signalNode;
  if (net.nextLabel < net.nodeCount()) return net.nextLabel;
  return std::nullopt;
}

const PointList* PinStub(Generation& run, const NodeEntry& node) {
  const std::vector<PinPlace>& places = run.model.TypeOf(*node.section).pinTable;
  if (node.pin < 0 || node.pin >= std::ssize(places)) {
    run.services.AbortGeneration("Internal error routing", "Wrong pin description");
  }
  const Cell pin = PinCell(run.model, *node.section, node.pin);
  return run.model.AddPointList(PointList::Kind::Wire, {StubEnd(pin, places[node.pin].side), pin});
}

void ConnectSheetPins(Generation& run, int sheet, SheetNet& on_sheet) {
  NetRecord& net = run.model.nets[on_sheet.net];
  // Loops over a copy, because AddNode below inserts into the same vector.
  for (const int node : std::vector(on_sheet.nodes)) {
    const std::optional<int> label_node = FirstFreeLabel(net);
    if (!label_node) return;
    // The signal's node lies before nextLabel, so using it leaves the counter alone.
    if (label_node == net.nextLabel) ++net.nextLabel;
    NodeEntry& label = net.nodes[*label_node];
    label.section->placed = true;
    label.section->sheet = sheet;
    // Pin and label share one point list, which runs from the stub's outer end to the pin.
    label.link = net.nodes[node].link = PinStub(run, net.nodes[node]);
    on_sheet.AddNode(*label_node);
  }
}

}  // namespace

void ConnectWireless(Generation& run, SheetRecord& sheet) {
  Progress& progress = run.services.progress();
  progress.Open(LoadText(Text::Routing), FormatText(Text::SheetNumber, sheet.number),
                std::ssize(run.model.nets));
  if (sheet.number == 1) {
    // Done once for all nets, as a second pass would append more labels. Appending leaves the node
    // indices in the sheet's nets valid.
    for (int net = 0; net < std::ssize(run.model.nets); ++net) MakeNetLabels(run.model, net);
  }
  for (SheetNet& on_sheet : sheet.nets) {
    ConnectSheetPins(run, sheet.number, on_sheet);
    progress.Step(on_sheet.net + 1);
  }
  progress.Step(std::ssize(run.model.nets));
}

}  // namespace pexin::schematic
