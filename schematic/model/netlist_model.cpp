/*
 * Builds the linked records of a netlist and answers questions about them. AllocNetlistArrays
 * sizes the arrays, SplitSections makes the sections once the types are known, and AddNode then
 * ties pins and signals to nets. That order matters: nodes keep pointers to sections, and AddNode
 * writes into the pinNets that SplitSections sizes. Sheets, labels and point lists are added
 * later, to deques, which do not move their elements when they grow at the end.
 */
#include "schematic/model/netlist_model.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/text.h"
#include "schematic/model/services.h"

namespace pexin::schematic {
namespace {

constexpr std::size_t kMaxComponentName = 15;

template <typename Record>
void Allocate(std::vector<Record>& records, int count, Text purpose, Services& services) {
  try {
    records.resize(count);
  } catch (const std::bad_alloc&) {
    services.AbortGeneration(LoadText(Text::NotEnoughMemory) +
                             FormatText(purpose, count, count * sizeof(Record)));
  }
}

// The index among the type's pins of a section's pin.
std::optional<std::size_t> TypePin(const TypeRecord& type, const SectionRecord& section, int pin) {
  for (std::size_t index = 0; index < type.pinSection.size(); ++index) {
    // The pin is counted down only on entries of this section. With pinSection {1, 2, 1, 2},
    // section 2 and pin 1, index 1 lowers it to 0 and index 3 is returned.
    if (type.pinSection[index] == section.sectionNumber && pin-- == 0) return index;
  }
  return std::nullopt;
}

std::string_view PinText(const NetlistModel& model, const SectionRecord& section, int pin,
                         std::vector<std::string> TypeRecord::*texts) {
  if (section.IsSignal()) return {};
  const TypeRecord& type = model.TypeOf(section);
  const std::optional<std::size_t> index = TypePin(type, section, pin);
  // The size is checked as well because pinNumbers is empty for a type without a numbering. The
  // view returned below refers to the type's own string and lasts no longer than that.
  if (!index || *index >= (type.*texts).size()) return {};
  return (type.*texts)[*index];
}

}  // namespace

// Inserting at the upper bound keeps the list ascending.
void SheetNet::AddNode(int node) { nodes.insert(std::ranges::upper_bound(nodes, node), node); }

std::string ComponentNames::UniqueComponentName(std::string_view name, Services& services) {
  // The test itself claims the name: AddComponentName inserts it, and fails if it is already there
  // in upper or lower case.
  if (!name.empty() && name.size() <= kMaxComponentName && AddComponentName(name)) return std::string(name);
  std::string generated;
  // The counter lives on between calls. If a component already uses _$1I0, that number is passed
  // over and _$1I1 is tried.
  do {
    generated = platform::Format("_$1I%d", next_generated_++);
  } while (!AddComponentName(generated));
  services.LogLine(FormatText(Text::ComponentRenamed, name, generated), LogKind::Warning);
  return generated;
}

bool ComponentNames::AddComponentName(std::string_view name) {
  return upper_names_.insert(platform::ToUpper(name)).second;
}

void NetlistModel::AddNode(int net, SectionRecord& section, int pin) {
  NetRecord& record = nets[net];
  if (!section.IsSignal()) {
    section.pinNets[pin] = net;
  } else if (!record.signalNode) {
    // The count before the push below is the index that this node is about to get.
    record.signalNode = record.nodeCount();
  }
  record.nodes.push_back({.section = &section, .pin = pin});
}

SheetRecord& NetlistModel::AddSheet() {
  SheetRecord& sheet = sheets.emplace_back();
  sheet.number = static_cast<int>(sheets.size());
  return sheet;
}

const PointList* NetlistModel::AddPointList(PointList::Kind kind, std::vector<Cell> points) {
  return &pointLists.emplace_back(PointList{kind, std::move(points)});
}

void AllocNetlistArrays(NetlistModel& model, const NetlistCounts& counts, Services& services) {
  Allocate(model.nets, counts.nets, Text::ForWires, services);
  if (counts.types == 0) services.AbortGeneration(LoadText(Text::NoTypes));
  Allocate(model.types, counts.types, Text::ForSymbols, services);
  if (counts.components == 0) services.AbortGeneration("Check Netlist File (components 0)");
  Allocate(model.components, counts.components, Text::ForComponents, services);
  Allocate(model.signals, counts.signals, Text::ForSignals, services);
  for (SectionRecord& signal : model.signals) signal.kind = SectionKind::Signal;
}

void SplitSections(NetlistModel& model, Services& services) {
  // The first pass checks the type numbers and adds up the sections, so the second can index the
  // types unchecked and fill the vector without reallocating.
  std::size_t total = 0;
  for (const ComponentRecord& component : model.components) {
    if (component.typeNumber < 1 || std::cmp_greater(component.typeNumber, model.types.size())) {
      services.AbortGeneration(LoadText(Text::BadTypeNumber));
    }
    total += model.types[component.typeNumber - 1].sectionCount;
  }
  if (total == 0) services.AbortGeneration(LoadText(Text::NoSections));

  model.sections.reserve(total);
  for (std::size_t index = 0; index < model.components.size(); ++index) {
    ComponentRecord& component = model.components[index];
    const TypeRecord& type = model.types[component.typeNumber - 1];
    // Taken before the sections are added. A component without any gets the index at which the
    // next one's begin.
    component.firstSection = static_cast<int>(model.sections.size());
    for (int k = 0; k < type.sectionCount; ++k) {
      SectionRecord& section = model.sections.emplace_back();
      // A type of 4 sections yields A to D with section numbers 1 to 4, the values that TypePin
      // looks for in pinSection.
      if (type.sectionCount > 1) section.name.assign(1, static_cast<char>('A' + k));
      section.component = static_cast<int>(index);
      section.type = component.typeNumber - 1;
      section.sectionNumber = k + 1;
      section.pinNets.assign(type.pinsPerSection, kNoNet);
    }
  }
}

SectionRecord* SectionAtSlot(const SheetRecord& sheet, int column, int row) {
  if (column < 0 || column >= sheet.columns || row < 0 || row >= sheet.rows) return nullptr;
  return sheet.slots[column + row * sheet.columns];
}

CellRect SymbolRect(const NetlistModel& model, const SectionRecord& section) {
  const TypeRecord& type = model.TypeOf(section);
  // The stored y is the lowest row, so a body of width 3 and height 4 at (5, 10) covers columns 5
  // to 7 and rows 7 to 10.
  return {section.x, section.y - type.height + 1, section.x + type.width - 1, section.y};
}

Cell PinCell(const NetlistModel& model, const SectionRecord& section, int pin) {
  const CellRect body = SymbolRect(model, section);
  const auto [offset, side] = model.TypeOf(section).pinTable[pin];
  // On a body from (5, 7) to (7, 10), offset 2 gives (5, 9) on the left side and (7, 10) on the
  // bottom.
  if (side == PinSide::Left || side == PinSide::Right) {
    return {side == PinSide::Left ? body.x1 : body.x2, body.y1 + offset};
  }
  return {body.x1 + offset, side == PinSide::Top ? body.y1 : body.y2};
}

Cell StubEnd(Cell pin, PinSide side) {
  // Indexed by PinSide, so the entries must keep the order of the enum.
  constexpr std::array<Cell, 4> kOutward = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
  const Cell step = kOutward[static_cast<int>(side)];
  return {pin.x + step.x, pin.y + step.y};
}

std::string_view NodePinNumber(const NetlistModel& model, const SectionRecord& section, int pin) {
  return PinText(model, section, pin, &TypeRecord::pinNumbers);
}

std::string_view NodePinName(const NetlistModel& model, const SectionRecord& section, int pin) {
  return PinText(model, section, pin, &TypeRecord::pinNames);
}

bool IsGlobalNet(const NetRecord& net) {
  constexpr std::array<std::string_view, 3> kGlobalNames = {"GSR", "GTS", "GR"};
  // Only the front node is looked at, so the same name further on has no effect, and an empty net
  // is not global.
  return !net.nodes.empty() && std::ranges::any_of(kGlobalNames, [&](std::string_view name) {
    return platform::EqualsNoCase(net.nodes.front().section->name, name);
  });
}

// The number is the net's index, so nets without a signal get distinct labels, such as _L12 for
// net 12.
std::string GeneratedNetName(int net) { return platform::Format("_L%d", net); }

}  // namespace pexin::schematic
