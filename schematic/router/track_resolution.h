// Two simpler ways than the channel stage to choose the pending tracks. Both take one net after the other and
// give each wire a track that is still free, and leave a link pending when there is none.
#pragma once

#include "schematic/router/pins.h"
#include "schematic/router/region_graph.h"

namespace pexin::schematic {

// Walks each net from its connected pins. A wire that turns takes the free track nearest to the one that
// mirrors its entry, so that wires that turn together do not cross. Leaves no side marked as walked.
void ResolveTracksByWalking(RegionGraph& graph, const RoutedNets& nets);

// Follows one net from the side through which it enters a region, and gives each straight run of pending
// links a single track. Returns false at the first run that cannot have one.
bool ResolvePendingTracks(Region& region, int net, Side entry);

// The lowest track of a side that no net uses, or kNoLink.
int LowestFreeTrack(const Region& region, Side side);

}  // namespace pexin::schematic
