/*
 * Joins what was announced about a sheet with the document's binary tables into one sheet.
 * Instances are tied to their records by id, named ends and wire labels to their nets by index.
 * Assembling places the symbols, then decodes the wires to learn the net of each connection, and
 * only then looks up the named ends; one misfit refuses the whole sheet. The announced data stays
 * unchanged, so a sheet can be assembled repeatedly.
 */
#include "environment/sk_editor/draft.h"

#include "shared/sheet_tables.h"

namespace pexin::editor {

std::int16_t Draft::AddInstance(sheet::Instance instance) {
  instances_.push_back(std::move(instance));
  return static_cast<std::int16_t>(instances_.size() - 1);
}

void Draft::SetAttributes(std::int16_t id, std::vector<std::string> attributes) {
  // An id that was never given out, a negative one included, makes at() throw.
  instances_.at(id).attributes = std::move(attributes);
}

void Draft::AddNamedEnd(std::size_t net, sheet::Connection end) {
  const std::tuple key{net, end.at.x, end.at.y};
  // A second end at the same place of the same net replaces the first, whereas wire labels of a
  // net add up.
  named_ends_.insert_or_assign(key, std::move(end));
}

void Draft::AddWireLabel(std::size_t net, sheet::NamedPoint label) {
  wire_labels_.emplace(net, std::move(label));
}

std::optional<sheet::Sheet> Draft::Assemble(const SheetData& data, SheetFormat size) const {
  sheet::Sheet sheet{size.width, size.height};
  // A width of 0 is how SK_GDI_GetFormat reports an unknown format. The consistency check comes
  // last because it compares pin numbers and wire ends with the finished lists.
  if (size.width == 0 || !AddInstances(data, sheet) || !AddNets(data, sheet) || !IsConsistent(sheet)) {
    return std::nullopt;
  }
  return sheet;
}

bool Draft::AddInstances(const SheetData& data, sheet::Sheet& sheet) const {
  for (const SheetInstance& record : RecordsOf<SheetInstance>(data.instances)) {
    const auto id = static_cast<std::size_t>(record.id);
    // A negative id becomes a huge index here and fails the same comparison.
    if ((record.state & SheetInstance::kHasSymbol) == 0 || id >= instances_.size()) return false;
    // Works on a copy, because the announced pins must stay relative to the symbol for the next
    // call.
    sheet::Instance& instance = sheet.instances.emplace_back(instances_[id]);
    instance.at = {record.x, record.y};
    // A pin at (40, 20) of a symbol placed at (200, 100) lands at (240, 120).
    for (sheet::NamedPoint& pin : instance.pins) pin.at = {pin.at.x + record.x, pin.at.y + record.y};
  }
  return true;
}

// A connection record does not name its net; the wires that end in it do.
bool Draft::AddNets(const SheetData& data, sheet::Sheet& sheet) const {
  const std::span connections = RecordsOf<SheetConnection>(data.connections);
  std::vector<std::size_t> net_of_connection(connections.size());
  platform::ByteReader blob(RecordsOf<std::uint8_t>(data.wires));
  for (const SheetNetRecord& record : RecordsOf<SheetNetRecord>(data.nets)) {
    const std::size_t index = sheet.nets.size();
    sheet::Net& net = sheet.nets.emplace_back();
    blob.Seek(static_cast<std::size_t>(record.first_wire));
    for (int i = 0; i < record.wire_count; ++i) {
      const std::optional<SheetWire> stored = DecodeWire(blob);
      if (!stored) return false;
      sheet::Wire wire{static_cast<std::size_t>(stored->first_connection),
                       static_cast<std::size_t>(stored->last_connection)};
      // Has to come before the next line, which writes at both indexes.
      if (std::max(wire.from, wire.to) >= connections.size()) return false;
      net_of_connection[wire.from] = net_of_connection[wire.to] = index;
      for (const SheetPoint point : stored->points) wire.points.push_back({point.x, point.y});
      net.wires.push_back(std::move(wire));
    }
    for (auto [label, end] = wire_labels_.equal_range(index); label != end; ++label)
      net.labels.push_back(label->second);
  }
  // Needs a pass of its own, after all wires. It keeps the order of the records, since wires refer
  // to connections by index.
  for (std::size_t i = 0; i < connections.size(); ++i) {
    std::optional<sheet::Connection> connection = ConnectionOf(connections[i], net_of_connection[i]);
    if (!connection) return false;
    sheet.connections.push_back(std::move(*connection));
  }
  return true;
}

std::optional<sheet::Connection> Draft::ConnectionOf(const SheetConnection& record, std::size_t net) const {
  using Kind = sheet::Connection::Kind;
  if (record.kind() == SheetConnection::kPin) {
    // The instance is counted by its place in the instance table, not by the id from AddInstance.
    // IsConsistent checks both numbers later.
    return sheet::Connection{Kind::Pin, static_cast<std::size_t>(record.a),
                             static_cast<std::size_t>(record.b)};
  }
  if (record.kind() == SheetConnection::kJunction)
    return sheet::Connection{.kind = Kind::Junction, .at = {record.a, record.b}};
  const auto named = named_ends_.find({net, +record.a, +record.b});
  if (named == named_ends_.end() ||
      (named->second.kind == Kind::Port) != (record.kind() == SheetConnection::kPort)) {
    return std::nullopt;
  }
  return named->second;
}

}  // namespace pexin::editor
