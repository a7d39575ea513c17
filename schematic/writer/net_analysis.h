// Turns the point lists that the router left for one net on one sheet into the wires that the editor wants.
//
// The lists may overlap and end on each other. They are merged into a graph of distinct points and segments,
// and every segment is cut where another point lies on it. A wire is then a run of segments between two
// points that are ends or branch points.
#pragma once

#include <cstddef>
#include <vector>

#include "schematic/model/netlist_model.h"

namespace pexin::schematic {

class NetAnalysis {
 public:
  struct Point {
    Cell cell;
    bool from_route = false;            // From a signal record, not from a node's link.
    std::vector<std::size_t> segments;  // Those that end here, in their order.

    bool is_connection() const { return !segments.empty() && segments.size() != 2; }
    bool is_junction() const { return segments.size() > 2; }
  };

  struct Segment {
    std::size_t a = 0;
    std::size_t b = 0;

    std::size_t OtherEnd(std::size_t point) const { return point == a ? b : a; }
  };

  using Wire = std::vector<std::size_t>;  // Its points.

  NetAnalysis(const NetRecord& net, const SheetNet& on_sheet, int sheet_number);

  const std::vector<Point>& points() const { return points_; }
  const std::vector<Segment>& segments() const { return segments_; }
  const std::vector<Wire>& wires() const { return wires_; }

  // The far end of the first segment at a point that has one.
  Cell Neighbour(std::size_t point) const;

  // For each point, the lowest point that segments connect it with.
  std::vector<std::size_t> Groups() const;

 private:
  void AddList(const PointList& list, bool from_route);
  std::size_t AddPoint(Cell cell, bool from_route);
  void AddSegment(std::size_t a, std::size_t b);
  void CutAtJunctions();
  void CollectWires();

  std::vector<Point> points_;
  std::vector<Segment> segments_;
  std::vector<Wire> wires_;
};

}  // namespace pexin::schematic
