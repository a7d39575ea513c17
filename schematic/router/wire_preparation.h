// Decides which connections to search for: a first pair of each net's pins, then the other pins one by one,
// then the way to the border for its signal.
#pragma once

#include <vector>

#include "schematic/router/path_search.h"
#include "schematic/router/pins.h"

namespace pexin::schematic {

class WirePreparation {
 public:
  WirePreparation(Generation& run, SheetRecord& sheet, const RegionGraph& graph)
      : run_(run), sheet_(sheet), search_(graph) {}

  // The stage "Preparing wires".
  void PrepareWires(RoutedNets& nets);

  // The stage "Resolving connection faults": joins the pairs for which no path was found, where they lie in
  // one row or column of regions, by a straight wire with a jog. Returns false if it had to skip one.
  bool ResolveConnectionFaults();

  // The stage "Making signals": only the ways to the border, which PrepareWires includes.
  void MakeSignals(RoutedNets& nets);

 private:
  struct ConnectionFault {
    int net;
    RoutePin* a;
    RoutePin* b;
  };

  void ConnectFirstPair(RoutedNet& net);
  bool ConnectPair(int net, RoutePin& a, RoutePin& b);
  void ConnectRemainingPins(RoutedNet& net);
  RoutePin* ConnectPinToTree(RoutedNet& net, const RoutePin& start);
  void ConnectSignals(RoutedNet& net);
  void ConnectSignalToBorder(RoutedNet& net, SectionRecord& signal, int node);

  Generation& run_;
  SheetRecord& sheet_;
  PathSearch search_;
  std::vector<ConnectionFault> faults_;
};

}  // namespace pexin::schematic
