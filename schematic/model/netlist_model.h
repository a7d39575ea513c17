// One netlist in memory while sheets are generated from it.
//
// The reader and symbol analysis fill the model, placement puts its sections on sheets, the router or the
// wireless mode hangs point lists on its nets, the sheet writer notes what it drew, and the connection report
// judges the outcome. Positions are grid cells, x to the right and y downward.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace pexin::schematic {

class Services;

inline constexpr int kUnitsPerCell = 20;
constexpr int UnitsToCells(int units) { return units / kUnitsPerCell; }
constexpr int CellsToUnits(int cells) { return cells * kUnitsPerCell; }

inline constexpr int kNoNet = -1;

struct Cell {
  int x = 0;
  int y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A rectangle of cells, both corners included.
struct CellRect {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool Contains(Cell cell) const { return x1 <= cell.x && cell.x <= x2 && y1 <= cell.y && cell.y <= y2; }
  friend bool operator==(const CellRect&, const CellRect&) = default;
};

// The values are those of a symbol image.
enum class PinSide : std::uint8_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

struct PinPlace {
  int offset = 0;  // Cells from the body's top row or left column.
  PinSide side = PinSide::Left;
};

struct TypeRecord {
  std::string name;
  bool isNetlistModel = false;
  int pinKind = 0;
  std::int16_t library = 0;
  std::int32_t modelKey = 0;
  int width = 0;  // Of the symbol body.
  int height = 0;
  int sectionCount = 0;  // 0 for a type without pins, whose components are not drawn.
  int pinsPerSection = 0;
  std::vector<PinPlace> pinTable;  // Exactly pinsPerSection entries; entry k is pin k of every section.

  // One entry for each pin of the model.
  std::vector<std::string> pinNames;
  std::vector<std::string> pinNumbers;   // Four characters, right-aligned. Empty without a numbering.
  std::vector<std::uint8_t> pinSection;  // 1 to sectionCount, or 0 for a pin outside every section.

  int pinCount() const { return static_cast<int>(pinNames.size()); }
};

struct ComponentRecord {
  std::string name;    // See UniqueComponentName.
  int typeNumber = 0;  // From 1, as in the netlist.
  int firstSection = 0;
  std::vector<std::string> attributes;
};

enum class SectionKind : std::uint8_t { Component, Signal };

// The two low bits of a signal's flags. All but Internal are drawn as ports.
enum class SignalFlags : std::uint8_t { Internal = 0, Input = 1, Output = 2, Bidirectional = 3 };

// What a net's node refers to: one section (gate) of a component, or a signal or label.
struct SectionRecord {
  std::string name;  // A signal's name; a section's letter, empty when its component has only one.
  SectionKind kind = SectionKind::Component;
  SignalFlags signalFlags = SignalFlags::Internal;
  bool placed = false;
  int sheet = 0;  // From 1; 0 before it is placed. For a signal, the last sheet that it appeared on.

  // Component sections only.
  int component = 0;
  int type = 0;           // From 0.
  int sectionNumber = 1;  // Within the component, as in TypeRecord::pinSection.
  int x = 0;              // The body's lower left cell.
  int y = 0;
  int column = 0;  // Its slot.
  int row = 0;
  std::array<int, 4> sidePins{};  // Connected pins, by PinSide.
  std::vector<int> pinNets;       // For each pin its net, or kNoNet.

  bool IsSignal() const { return kind == SectionKind::Signal; }
};

// A polyline whose consecutive points share a row or a column. Points may repeat.
struct PointList {
  enum class Kind : std::uint8_t {
    Wire,    // Between two nodes, or the stub of a label.
    Branch,  // Ends on another wire of the net.
  };
  Kind kind = Kind::Wire;
  std::vector<Cell> points;
};

struct NodeEntry {
  SectionRecord* section = nullptr;
  int pin = 0;                      // Within the section; 0 for a signal.
  const PointList* link = nullptr;  // The wire that ends at the node; null while it is not wired.
};

// Tells that a wire on some sheet carries the name of the net's internal signal.
struct SignalRecord {
  int sheet = 0;
  const PointList* wire = nullptr;
  Cell cell;  // Where the name goes.
};

// A connected group of wires on a saved sheet. Pieces of a net that share a name are joined.
struct WrittenPiece {
  std::vector<int> nodes;          // The component nodes whose pins are ends of its wires.
  std::vector<std::string> names;  // Of its ports and labels, in upper case.
  bool has_port = false;
};

struct NetRecord {
  std::vector<NodeEntry> nodes;  // In file order (see AddNode), followed by the wireless mode's labels.
  int labelCount = 0;            // How many of the nodes are such labels.
  int nextLabel = 0;             // The first of them that is still free.

  // The first signal node. It names the net on every sheet; further signals are not drawn.
  std::optional<int> signalNode;

  std::vector<SignalRecord> signals;  // From the router, in sheet order.
  std::vector<WrittenPiece> pieces;   // From the writer, for the connection report.

  int nodeCount() const { return static_cast<int>(nodes.size()); }
};

// A net with a component pin on some sheet.
struct SheetNet {
  int net = 0;
  // The nodes whose section lies on the sheet, ascending: the component pins and, once the sheet is
  // connected, the signal or labels that appear on it.
  std::vector<int> nodes;

  void AddNode(int node);
};

struct SheetObject {
  std::string fileName;       // Empty until the sheet is saved.
  int failedConnections = 0;  // The router's own tally; the connection report does not rely on it.
};

struct SheetRecord {
  int number = 0;  // From 1.
  int symbolCount = 0;
  int slotWidth = 0;
  int slotHeight = 0;
  int columns = 0;
  int rows = 0;
  std::vector<SectionRecord*> slots;  // See SectionAtSlot.
  std::vector<SheetNet> nets;         // Ascending. No other net has anything to draw on the sheet.
  SheetObject object;
};

// The component names in use, compared without case.
class ComponentNames {
 public:
  // The name that a component gets: its own if that has 1 to 15 characters and is still free, else a
  // generated one, which is logged.
  std::string UniqueComponentName(std::string_view name, Services& services);

 private:
  bool AddComponentName(std::string_view name);

  std::unordered_set<std::string> upper_names_;
  int next_generated_ = 0;
};

// Records point at each other, so a model is not copied, and `sections` and `signals` keep their size once
// the first node is added.
struct NetlistModel {
  NetlistModel() = default;
  NetlistModel(const NetlistModel&) = delete;
  NetlistModel& operator=(const NetlistModel&) = delete;

  std::vector<TypeRecord> types;
  std::vector<ComponentRecord> components;
  std::vector<SectionRecord> sections;  // Those of one component are consecutive.
  std::vector<SectionRecord> signals;
  std::vector<NetRecord> nets;
  ComponentNames componentNames;

  std::deque<SheetRecord> sheets;
  std::deque<SectionRecord> labels;
  std::deque<PointList> pointLists;

  const TypeRecord& TypeOf(const SectionRecord& section) const { return types[section.type]; }

  // Appends a node to a net. For a component section, 0 <= pin < pinNets.size().
  void AddNode(int net, SectionRecord& section, int pin = 0);

  // Appends an empty sheet with the next number.
  SheetRecord& AddSheet();

  const PointList* AddPointList(PointList::Kind kind, std::vector<Cell> points);
};

struct NetlistCounts {
  int types = 0;
  int components = 0;
  int signals = 0;
  int nets = 0;
};

// Sizes the four arrays with empty records (the signals already of kind Signal). No count may be negative.
// Aborts for a netlist without types or without components.
void AllocNetlistArrays(NetlistModel& model, const NetlistCounts& counts, Services& services);

// Builds the sections of all components, once the types are analysed. Aborts for a type number that is out of
// range, and when no component has a section.
void SplitSections(NetlistModel& model, Services& services);

// Null for an empty slot and for one outside the grid.
SectionRecord* SectionAtSlot(const SheetRecord& sheet, int column, int row);

// The body of a placed section, and the cell on its outline where a pin lies.
CellRect SymbolRect(const NetlistModel& model, const SectionRecord& section);
Cell PinCell(const NetlistModel& model, const SectionRecord& section, int pin);

// The cell next to a pin's, away from the body.
Cell StubEnd(Cell pin, PinSide side);

// The number field and the name of a section's pin; empty for a signal and for a pin that has none.
std::string_view NodePinNumber(const NetlistModel& model, const SectionRecord& section, int pin);
std::string_view NodePinName(const NetlistModel& model, const SectionRecord& section, int pin);

// Whether the net's first node is the signal GSR, GTS or GR. The router leaves such nets alone.
bool IsGlobalNet(const NetRecord& net);

// The label text for a net without a signal.
std::string GeneratedNetName(int net);

}  // namespace pexin::schematic
