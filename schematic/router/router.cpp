/*
 * Runs the routing stages of one sheet in order, from the region graph to the finished polylines.
 * The nets hold pointers to regions of the graph, so the graph has to live until the last stage is
 * done.
 */
#include "schematic/router/router.h"

#include "schematic/router/channel.h"
#include "schematic/router/pins.h"
#include "schematic/router/rails.h"
#include "schematic/router/region_graph.h"
#include "schematic/router/wire_geometry.h"
#include "schematic/router/wire_preparation.h"

namespace pexin::schematic {
namespace {

void FixWires(Generation& run, const SheetRecord& sheet, const RegionGraph& graph, RoutedNets& nets) {
  OpenStage(run, Text::FixingWires, 1);
  for (RoutedNet& net : nets) {
    FixNetWires(run.model, graph, net, sheet.number);
    ConnectSharedPins(run.model, net);
    AttachLabelStubs(run.model, net, sheet.number);

    const NetRecord& record = run.model.nets[net.net];
    // The signal node can belong to another sheet; only the sheet that holds its section lists it.
    if (record.signalNode && record.nodes[*record.signalNode].section->sheet == sheet.number) {
      net.onSheet->AddNode(*record.signalNode);
    }
  }
}

void RouteSheet(Generation& run, SheetRecord& sheet) {
  RegionGraph graph(run, sheet);
  RoutedNets nets = MakePins(run, sheet, graph);

  WirePreparation preparation(run, sheet, graph);
  preparation.PrepareWires(nets);
  preparation.ResolveConnectionFaults();

  // The rails are reserved after the wires are laid, so that they take no capacity from the
  // search, and released before FixWires, so that their links do not pass for wires.
  const std::vector<OccupyRecord> rails = ReserveSharedPinRails(nets);
  MakeRectangles(run, graph);
  ReleaseReservations(rails);

  FixWires(run, sheet, graph, nets);
}

}  // namespace

void RouteWiredSheet(Generation& run, SheetRecord& sheet) {
  Progress& progress = run.services.progress();
  progress.Open(LoadText(Text::Routing), FormatText(Text::SheetNumber, sheet.number), 0);
  RouteSheet(run, sheet);
  progress.Close();
}

}  // namespace pexin::schematic
