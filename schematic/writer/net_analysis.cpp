/*
 * The constructor does all the work, and afterwards the object is only read. It adds the lists,
 * cuts the segments, tells each point which segments end there and then walks these to collect the
 * wires. Points, segments and wires refer to each other by their index in the vectors, so nothing
 * may be removed once the points know their segments.
 */
#include "schematic/writer/net_analysis.h"

#include <algorithm>
#include <optional>

namespace pexin::schematic {
namespace {

bool StrictlyBetween(int value, int a, int b) { return std::min(a, b) < value && value < std::max(a, b); }

// Holds only for horizontal and vertical segments, and not at their ends: between (2,5) and (8,5)
// lies (5,5), but not (2,5).
bool LiesInside(Cell cell, Cell a, Cell b) {
  return (a.y == b.y && cell.y == a.y && StrictlyBetween(cell.x, a.x, b.x)) ||
         (a.x == b.x && cell.x == a.x && StrictlyBetween(cell.y, a.y, b.y));
}

}  // namespace

NetAnalysis::NetAnalysis(const NetRecord& net, const SheetNet& on_sheet, int sheet_number) {
  // The search needs the net's signal records sorted by sheet number.
  auto record = std::partition_point(net.signals.begin(), net.signals.end(),
                                     [&](const SignalRecord& one) { return one.sheet < sheet_number; });
  for (; record != net.signals.end() && record->sheet == sheet_number; ++record) {
    if (record->wire != nullptr) AddList(*record->wire, /*from_route=*/true);
  }
  for (const int node : on_sheet.nodes) {
    if (const PointList* link = net.nodes[node].link) AddList(*link, /*from_route=*/false);
  }
  CutAtJunctions();
  // This has to follow the cutting, because each erase there shifts the indexes of the later
  // segments.
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    points_[segments_[i].a].segments.push_back(i);
    points_[segments_[i].b].segments.push_back(i);
  }
  CollectWires();
}

Cell NetAnalysis::Neighbour(std::size_t point) const {
  return points_[segments_[points_[point].segments.front()].OtherEnd(point)].cell;
}

// A flood fill from each point in ascending order, so the first to reach a group is its lowest.
// With points 0 and 2 joined and 1 alone, the result is 0, 1, 0.
std::vector<std::size_t> NetAnalysis::Groups() const {
  const std::size_t unreached = points_.size();
  std::vector<std::size_t> groups(points_.size(), unreached);
  std::vector<std::size_t> pending;
  for (std::size_t lowest = 0; lowest < points_.size(); ++lowest) {
    pending.push_back(lowest);
    while (!pending.empty()) {
      const std::size_t point = pending.back();
      pending.pop_back();
      if (groups[point] != unreached) continue;
      groups[point] = lowest;
      for (const std::size_t segment : points_[point].segments)
        pending.push_back(segments_[segment].OtherEnd(point));
    }
  }
  return groups;
}

void NetAnalysis::AddList(const PointList& list, bool from_route) {
  std::optional<std::size_t> previous;
  for (const Cell cell : list.points) {
    const std::size_t point = AddPoint(cell, from_route);
    if (previous) AddSegment(*previous, point);
    previous = point;
  }
}

std::size_t NetAnalysis::AddPoint(Cell cell, bool from_route) {
  const auto known =
      std::find_if(points_.begin(), points_.end(), [&](const Point& one) { return one.cell == cell; });
  const auto index = static_cast<std::size_t>(known - points_.begin());
  // A known cell keeps its first origin. The constructor adds the routes first, so a cell that a
  // route and a link share counts as from the route.
  if (known == points_.end()) points_.push_back({cell, from_route, {}});
  return index;
}

void NetAnalysis::AddSegment(std::size_t a, std::size_t b) {
  const auto joins_them = [&](const Segment& one) { return std::minmax(one.a, one.b) == std::minmax(a, b); };
  if (a != b && std::none_of(segments_.begin(), segments_.end(), joins_them)) segments_.push_back({a, b});
}

void NetAnalysis::CutAtJunctions() {
  for (std::size_t i = 0; i < segments_.size();) {
    // A copy, since the erase below would leave a reference pointing at another segment.
    const Segment whole = segments_[i];
    const auto inside = std::find_if(points_.begin(), points_.end(), [&](const Point& one) {
      return LiesInside(one.cell, points_[whole.a].cell, points_[whole.b].cell);
    });
    if (inside == points_.end()) {
      ++i;
      continue;
    }
    const auto middle = static_cast<std::size_t>(inside - points_.begin());
    // The index stays, as the next segment moves into this place. The halves go to the end and are
    // themselves examined later, until no point lies inside any segment.
    segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(i));
    AddSegment(whole.a, middle);
    AddSegment(middle, whole.b);
  }
}

void NetAnalysis::CollectWires() {
  std::vector<bool> taken(segments_.size());
  const auto take_from = [&](std::size_t point) -> std::optional<std::size_t> {
    for (const std::size_t segment : points_[point].segments) {
      if (taken[segment]) continue;
      taken[segment] = true;
      return segments_[segment].OtherEnd(point);
    }
    return std::nullopt;
  };
  for (std::size_t start = 0; start < points_.size(); ++start) {
    if (!points_[start].is_connection()) continue;
    // One wire for each segment still free here. If 0, 2 and 3 all join at 1, the wires are 0-1,
    // 1-2 and 1-3; the mark on the first segment keeps point 1 from writing it again.
    while (auto next = take_from(start)) {
      Wire wire{start};
      while (next) {
        wire.push_back(*next);
        next = points_[*next].is_connection() ? std::nullopt : take_from(*next);
      }
      wires_.push_back(std::move(wire));
    }
  }
}

}  // namespace pexin::schematic
