// Pins of one net that enter one region from one side are joined by a rail: the line of cells next to their
// symbol. Only the first of them is routed.
#pragma once

#include <vector>

#include "schematic/router/pins.h"

namespace pexin::schematic {

// Makes each rail look like a fixed track to the channel stage, until ReleaseReservations.
std::vector<OccupyRecord> ReserveSharedPinRails(RoutedNets& nets);
void ReleaseReservations(const std::vector<OccupyRecord>& reservations);

// Does without the records: removes the links along rails that lead nowhere. Capacities stay as they are.
void RemoveDanglingRails(RoutedNets& nets);

// Where a pin's stub meets the rail.
Cell RailVertex(const RoutePin& pin);

// Gives each further pin of a group its wire along the rail to the next pin toward the first.
void ConnectSharedPins(NetlistModel& model, RoutedNet& net);

}  // namespace pexin::schematic
