/*
 * Writes the nets of one sheet in several passes over the same list. The nets are analyzed first
 * and their connections numbered, because the tables need their sizes and the wires name their
 * ends by connection number. Then come the wires, the connections and the labels. Whenever a pin,
 * port or label is written, it is also noted in the piece of the net that it touches, and these
 * pieces are the result.
 */
#include "schematic/writer/net_writer.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "platform/text.h"
#include "schematic/writer/instance_writer.h"
#include "schematic/writer/net_analysis.h"

namespace pexin::schematic {
namespace {

constexpr int kLabelDirection = 1;

// Where a label end's wire goes.
enum LabelOrientation { kWireToRight = 0, kWireToLeft = 1, kWireBelow = 2, kWireAbove = 3 };

// The row is compared first, so only a wire within the end's column counts as above or below. An
// end at (4,2) with its neighbour at (4,7) gives kWireBelow.
int LabelOrientationOf(Cell end, Cell neighbour) {
  if (neighbour.y == end.y) return neighbour.x > end.x ? kWireToRight : kWireToLeft;
  return neighbour.y > end.y ? kWireBelow : kWireAbove;
}

// A horizontal wire decides by its side: an end at (9,3) with its neighbour at (5,3) is mirrored.
// A vertical wire leaves the choice to the signal, and then only an output is mirrored.
int PortOrientationOf(Cell end, Cell neighbour, SignalFlags flags) {
  const bool is_mirrored = neighbour.x == end.x ? flags == SignalFlags::Output : neighbour.x < end.x;
  return is_mirrored ? 1 : 0;
}

// The instance is the section's position in InstanceOrder, and the node is an index into
// NetRecord::nodes.
struct PinOnSheet {
  int instance;
  int pin;
  int node;
  Cell cell;
};

// One net on its way into the document.
struct NetOnSheet {
  int index;
  NetAnalysis analysis;
  const SectionRecord* signal = nullptr;       // The one that names the net, when that appears on this sheet.
  std::vector<PinOnSheet> pins;                // In the order of the instances.
  std::vector<std::size_t> groups;             // By point.
  std::vector<std::size_t> connections;        // By point; meaningful where the point is a connection.
  std::map<std::size_t, WrittenPiece> pieces;  // By group.
  std::optional<std::string> port_name;

  // Creates the piece on first use, so a group without any pin or name yields none.
  WrittenPiece& PieceAt(std::size_t point) { return pieces[groups[point]]; }
  // An empty name would join the net to every other that has none.
  std::string SignalName() const { return signal->name.empty() ? GeneratedNetName(index) : signal->name; }
};

// Element i of nets_ belongs to element i of records_, and AddName finds the record by the net's
// address. Once AnalyzeNets is done, nets_ must therefore neither grow nor be reordered.
class NetWriter {
 public:
  explicit NetWriter(const OpenSheet& sheet) : sheet_(sheet), model_(sheet.run.model) {}

  std::optional<std::vector<NetPiece>> Write() {
    AnalyzeNets();
    const std::size_t connection_count = NumberConnections();
    SheetData& data = sheet_.data;
    if (!editor::AllocateRecords(data.connections, connection_count, sizeof(SheetConnection)) ||
        !editor::AllocateRecords(data.nets, nets_.size(), sizeof(SheetNetRecord))) {
      return std::nullopt;
    }
    records_ = editor::RecordsOf<SheetNetRecord>(data.nets);
    if (!WriteWires()) return std::nullopt;
    WriteConnections();
    WriteLabels();

    std::vector<NetPiece> pieces;
    for (NetOnSheet& net : nets_) {
      // The pieces are moved out of nets_, so this comes after the last pass that adds to them.
      for (auto& [group, piece] : net.pieces) pieces.push_back({net.index, std::move(piece)});
    }
    return pieces;
  }

 private:
  void AnalyzeNets() {
    std::unordered_map<const SectionRecord*, int> instances;
    // Each section gets the number of those before it, starting at 0.
    for (const SectionRecord* section : InstanceOrder(sheet_.record))
      instances.emplace(section, instances.size());

    for (const SheetNet& on_sheet : sheet_.record.nets) {
      const NetRecord& record = model_.nets[on_sheet.net];
      NetOnSheet net{on_sheet.net, NetAnalysis(record, on_sheet, sheet_.record.number)};
      // A net without points gets no record in the document. Positions in nets_ can thus differ
      // from those in the sheet's list, which is why each entry keeps its model index.
      if (net.analysis.points().empty()) continue;
      net.groups = net.analysis.Groups();
      for (const int index : on_sheet.nodes) {
        const NodeEntry& node = record.nodes[index];
        if (node.section->IsSignal()) {
          // The net's chosen signal node names it even if another of its signals is the one on
          // this sheet. Without any signal node here, the signal stays null.
          net.signal = record.signalNode ? record.nodes[*record.signalNode].section : node.section;
        } else {
          net.pins.push_back(
              {instances.at(node.section), node.pin, index, PinCell(model_, *node.section, node.pin)});
        }
      }
      // Sorting puts repeated entries of one pin next to each other, and PinConnection relies on
      // that.
      std::sort(net.pins.begin(), net.pins.end(), [](const PinOnSheet& a, const PinOnSheet& b) {
        return std::tie(a.instance, a.pin, a.node) < std::tie(b.instance, b.pin, b.node);
      });
      nets_.push_back(std::move(net));
    }
  }

  // The numbers run on across all nets. Points with 1, 2, 3 and 1 segments get 0, 1, 1 and 2: the
  // second is no connection, so its number is really that of the next one and must not be used.
  std::size_t NumberConnections() {
    WriterStage stage(sheet_, Text::ConnectionsAnalysis, nets_.size());
    std::size_t count = 0;
    for (NetOnSheet& net : nets_) {
      for (const NetAnalysis::Point& point : net.analysis.points()) {
        net.connections.push_back(count);
        if (point.is_connection()) ++count;
      }
      stage.Step();
    }
    return count;
  }

  bool WriteWires() {
    WriterStage stage(sheet_, Text::WriteNets, nets_.size());
    // The encoded wires are gathered here first, since the table's size is known only when the
    // last one is encoded.
    platform::ByteWriter blob;
    for (std::size_t i = 0; i < nets_.size(); ++i) {
      const NetOnSheet& net = nets_[i];
      // An offset in bytes, not a wire number: a net's first wire begins where the previous net's
      // last one ended. A net without wires leaves the field as it was allocated.
      if (!net.analysis.wires().empty()) records_[i].first_wire = static_cast<std::int16_t>(blob.size());
      for (const NetAnalysis::Wire& points : net.analysis.wires()) {
        // Both ends of a wire are connections, so their numbers are meaningful.
        editor::SheetWire wire{static_cast<std::int16_t>(net.connections[points.front()]),
                               static_cast<std::int16_t>(net.connections[points.back()])};
        for (const std::size_t point : points)
          wire.points.push_back(ToSheetPoint(net.analysis.points()[point].cell));
        if (!editor::EncodeWire(wire, blob)) return false;
        ++records_[i].wire_count;
      }
      stage.Step();
    }
    // This refuses a blob that the 16-bit offsets cannot reach.
    if (!editor::AllocateRecords(sheet_.data.wires, blob.size(), 1)) return false;
    std::copy(blob.bytes().begin(), blob.bytes().end(),
              editor::RecordsOf<std::uint8_t>(sheet_.data.wires).begin());
    return true;
  }

  void WriteConnections() {
    const std::span connections = editor::RecordsOf<SheetConnection>(sheet_.data.connections);
    WriterStage stage(sheet_, Text::WriteConnections, connections.size());
    for (NetOnSheet& net : nets_) {
      for (std::size_t point = 0; point < net.analysis.points().size(); ++point) {
        if (!net.analysis.points()[point].is_connection()) continue;
        // The slot must be the number from NumberConnections, because the wires already refer to
        // it.
        connections[net.connections[point]] = WriteConnection(net, point);
        stage.Step();
      }
    }
  }

  SheetConnection WriteConnection(NetOnSheet& net, std::size_t index) {
    const NetAnalysis::Point& point = net.analysis.points()[index];
    if (point.is_junction()) {
      const SheetPoint at = ToSheetPoint(point.cell);
      // A junction with five segments is still written with four branches.
      const auto branches = static_cast<int>(std::min<std::size_t>(point.segments.size(), 4));
      return {SheetConnection::Flags(SheetConnection::kJunction, 0, branches), at.x, at.y};
    }
    // Only points with a single segment get this far, so Neighbour has just one answer for them.
    // The order is a precedence: a pin wins over a port, and a label takes whatever is left.
    if (const std::optional<SheetConnection> pin = PinConnection(net, index)) return *pin;
    if (const std::optional<SheetConnection> port = PortConnection(net, index)) return *port;
    return LabelConnection(net, index);
  }

  // Only the net's own pins count: a wire that ends on another net's must not short the two.
  static std::optional<SheetConnection> PinConnection(NetOnSheet& net, std::size_t point) {
    const Cell cell = net.analysis.points()[point].cell;
    const auto first =
        std::find_if(net.pins.begin(), net.pins.end(), [&](const auto& pin) { return pin.cell == cell; });
    if (first == net.pins.end()) return std::nullopt;
    // A netlist may name a pin twice.
    for (auto pin = first;
         pin != net.pins.end() && pin->instance == first->instance && pin->pin == first->pin; ++pin) {
      // Each of the repeated nodes is noted in the piece, but the document gets one connection for
      // them all.
      net.PieceAt(point).nodes.push_back(pin->node);
    }
    return SheetConnection{SheetConnection::Flags(SheetConnection::kPin, 0, 0),
                           static_cast<std::int16_t>(first->instance), static_cast<std::int16_t>(first->pin)};
  }

  // A sheet has one port of each name; the net's further ends are labels.
  std::optional<SheetConnection> PortConnection(NetOnSheet& net, std::size_t point) {
    const NetAnalysis::Point& end = net.analysis.points()[point];
    // A port needs an end that came only from a node's link, and a signal that leaves the sheet.
    if (end.from_route || !net.signal || net.signal->signalFlags == SignalFlags::Internal)
      return std::nullopt;
    const std::string name = platform::ToUpper(net.SignalName());
    // The set spans all nets of the sheet and holds upper case, so names that differ only in case
    // compete for one port. The loser falls through to a label.
    if (!port_names_.insert(name).second) return std::nullopt;
    // Label ends of this net that are written later take this name, which ties them to the port.
    net.port_name = name;
    net.PieceAt(point).has_port = true;
    const SignalFlags flags = net.signal->signalFlags;
    const int orientation = PortOrientationOf(end.cell, net.analysis.Neighbour(point), flags);
    const SheetPoint at = ToSheetPoint(end.cell);
    const std::uint8_t tag =
        AddName(net, point, name, at, SheetConnection::kPort, static_cast<int>(flags), orientation);
    return SheetConnection{SheetConnection::Flags(SheetConnection::kPort, tag, orientation), at.x, at.y};
  }

  SheetConnection LabelConnection(NetOnSheet& net, std::size_t point) {
    const bool is_internal = net.signal && net.signal->signalFlags == SignalFlags::Internal;
    const std::string name =
        net.port_name.value_or(is_internal ? net.SignalName() : GeneratedNetName(net.index));
    const Cell cell = net.analysis.points()[point].cell;
    const SheetPoint at = ToSheetPoint(cell);
    const std::uint8_t tag = AddName(net, point, name, at, SheetConnection::kLabelEnd, kLabelDirection,
                                     LabelOrientationOf(cell, net.analysis.Neighbour(point)));
    return {SheetConnection::Flags(SheetConnection::kLabelEnd, tag, 0), at.x, at.y};
  }

  void WriteLabels() {
    WriterStage stage(sheet_, Text::WriteLabels, nets_.size());
    for (NetOnSheet& net : nets_) {
      // A net gets this label in addition to its ends, but only for a name of its own, never for a
      // generated one.
      if (net.signal && !net.signal->name.empty() && !net.analysis.segments().empty()) {
        const NetAnalysis::Segment first = net.analysis.segments().front();
        const SheetPoint a = ToSheetPoint(net.analysis.points()[first.a].cell);
        const SheetPoint b = ToSheetPoint(net.analysis.points()[first.b].cell);
        // The sum is formed as int, so it cannot overflow 16 bits before the division. Halves are
        // cut off: x of 10 and 15 gives 12.
        const SheetPoint middle{static_cast<std::int16_t>((a.x + b.x) / 2),
                                static_cast<std::int16_t>((a.y + b.y) / 2)};
        AddName(net, first.a, platform::ToUpper(net.signal->name), middle, SheetConnection::kWireLabel,
                kLabelDirection, 0);
      }
      stage.Step();
    }
  }

  // Names the piece of the net that holds `point`. Returns the editor's tag for the name.
  std::uint8_t AddName(NetOnSheet& net, std::size_t point, const std::string& name, SheetPoint at,
                       SheetConnection::Kind kind, int direction, int orientation) {
    // The piece gets the name in upper case, while the editor gets it as passed.
    net.PieceAt(point).names.push_back(platform::ToUpper(name));
    std::uint8_t tag = 0;
    // The subtraction is valid only if `net` is an element of nets_ itself; a copy would select a
    // wrong record.
    SK_CONN_AddName(&sheet_.document, &sheet_.data, records_.data(), &records_[&net - nets_.data()],
                    name.c_str(), at, kind, static_cast<std::int16_t>(direction),
                    static_cast<std::int16_t>(orientation), &tag);
    return tag;
  }

  const OpenSheet& sheet_;
  const NetlistModel& model_;
  std::vector<NetOnSheet> nets_;
  std::span<SheetNetRecord> records_;  // One for each of nets_.
  std::set<std::string> port_names_;
};

}  // namespace

std::optional<std::vector<NetPiece>> WriteNets(const OpenSheet& sheet) { return NetWriter(sheet).Write(); }

}  // namespace pexin::schematic
