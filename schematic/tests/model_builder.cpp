/*
 * Models for the layout and router tests are built straight from short texts, without a library or
 * a netlist file. A Design holds types, the type index of each component and nets as text, written
 * by hand or made by RandomDesign. ModelRun turns it into a NetlistModel in its constructor, and
 * Generate then places and connects sheet after sheet. Log lines end up in the frontend as text.
 */
#include "schematic/tests/model_builder.h"

#include <algorithm>
#include <ostream>
#include <random>
#include <utility>

#include "platform/text.h"
#include "schematic/layout/placement.h"
#include "schematic/layout/wireless.h"
#include "schematic/router/router.h"

namespace pexin::schematic {
namespace {

using enum PinSide;
using platform::Format;

// The index of DFF in RandomTypes and of its second pin, both counted from 0. They must follow any
// change in the order there.
constexpr int kFlipFlop = 3;
constexpr int kClockPin = 1;

// In each of them the pins on the right are the outputs.
std::vector<TypeRecord> RandomTypes(bool blocks) {
  std::vector<TypeRecord> types = {
      Buffer(),
      MakeType("AND2", 5, 5, {{1, Left}, {3, Left}, {2, Right}}),
      MakeType("MUX", 6, 7, {{1, Left}, {3, Left}, {5, Left}, {3, Right}}),
      MakeType("DFF", 6, 7, {{2, Left}, {4, Left}, {2, Right}}),
  };
  // The blocks are added at the end, so the index of DFF stays the same.
  if (blocks) {
    types.push_back(MakeType("ALU", 9, 10,
                             {{2, Left},
                              {3, Left},
                              {5, Left},
                              {7, Left},
                              {3, Top},
                              {5, Top},
                              {4, Bottom},
                              {2, Right},
                              {6, Right}}));
    types.push_back(MakeType("PULL", 3, 4, {{1, Bottom}}));
  }
  return types;
}

void AddSignal(NetlistModel& model, int net, std::string_view word, SectionRecord& signal) {
  // The place of the mark plus one is the flag: '>' gives 1, '<' gives 2 and '=' gives 3. A word
  // without a mark leaves the flags as they were.
  const std::size_t mark = std::string_view("><=").find(word.front());
  if (mark != std::string_view::npos) {
    signal.signalFlags = static_cast<SignalFlags>(mark + 1);
    word.remove_prefix(1);
  }
  signal.name = word;
  model.AddNode(net, signal);
}

}  // namespace

// GoogleTest finds this by the namespace of Cell and uses it to print cells in failed checks.
void PrintTo(const Cell& cell, std::ostream* out) { *out << '(' << cell.x << ',' << cell.y << ')'; }

void RecordingFrontend::Log(LogKind kind, const std::string& text) {
  log.push_back(Format("%d: %s", kind, text));
}

TypeRecord MakeType(std::string name, int width, int height, std::vector<PinPlace> pins) {
  TypeRecord type;
  type.name = std::move(name);
  type.width = width;
  type.height = height;
  type.sectionCount = 1;
  // The count has to be taken before the pins are moved away.
  type.pinsPerSection = static_cast<int>(pins.size());
  type.pinTable = std::move(pins);
  for (int pin = 1; pin <= type.pinsPerSection; ++pin) {
    type.pinNames.push_back(Format("P%d", pin));
    // Numbers are padded with blanks to four characters, so pin 1 has "   1".
    type.pinNumbers.push_back(Format("%4d", pin));
    type.pinSection.push_back(1);
  }
  return type;
}

TypeRecord Buffer() { return MakeType("BUF", 5, 5, {{2, Left}, {2, Right}}); }

Design RandomDesign(unsigned seed, int components, bool blocks) {
  std::mt19937 random(seed);
  // The sequence of mt19937 is fixed by the standard, but the results of the standard
  // distributions are not. With a plain remainder, a seed gives the same design with any standard
  // library. The limit must not be 0.
  const auto below = [&](std::size_t limit) { return static_cast<int>(random() % limit); };
  Design design = {RandomTypes(blocks), {}, {">CLK", ">A", ">B", "=C"}};
  for (int component = 1; component <= components; ++component) {
    const int type = design.components.emplace_back(below(design.types.size()));
    const std::vector<PinPlace>& pins = design.types[type].pinTable;
    // The outputs come last in each type's pins, so a component's inputs find just the nets that
    // were there before it. Thus no component feeds itself, and there are no loops.
    for (int pin = 0; pin < std::ssize(pins); ++pin) {
      const std::string node = Format(" %d.%d", component, pin + 1);
      const std::size_t count = design.nets.size();
      if (pins[pin].side == Right) {
        design.nets.push_back(Format("%sN%d", below(10) == 0 ? "<" : "", count) + node);
      } else if (type == kFlipFlop && pin == kClockPin) {
        design.nets.front() += node;
      } else {
        // Nine times in ten an input takes one of the last eight nets, otherwise any: with 20 nets
        // that is 12 to 19 or 0 to 19. This keeps most connections between components that are
        // close in number.
        const std::size_t reach = below(10) == 0 ? count : std::min<std::size_t>(count, 8);
        design.nets[count - 1 - below(reach)] += node;
      }
    }
  }
  return design;
}

ModelRun::ModelRun(const Design& design, const SheetLayout& layout) : run(frontend, layout) {
  NetlistCounts counts = {static_cast<int>(design.types.size()), static_cast<int>(design.components.size()),
                          0, static_cast<int>(design.nets.size())};
  // Signals are counted first because the arrays get their sizes before they are filled. The loop
  // below must tell pins from signals by the same test, or it would run out of signal records.
  for (const std::string& net : design.nets) {
    for (const std::string_view word : platform::Tokens(net))
      counts.signals += platform::IsDigit(word[0]) ? 0 : 1;
  }
  AllocNetlistArrays(model, counts, run.services);
  model.types = design.types;
  for (int i = 0; i < counts.components; ++i) {
    model.components[i].name = Format("U%d", i + 1);
    model.components[i].typeNumber = design.components[i] + 1;
  }
  // The nets refer to sections, so these must exist before any node is added.
  SplitSections(model, run.services);

  auto signal = model.signals.begin();
  for (int net = 0; net < counts.nets; ++net) {
    for (const std::string_view word : platform::Tokens(design.nets[net])) {
      if (platform::IsDigit(word[0])) {
        // The text counts from 1 and the model from 0: "3.2" is section index 2 and pin index 1.
        // The number is that of a component only as long as the components before it have one
        // section each.
        model.AddNode(net, model.sections[platform::LeadingInteger(word) - 1],
                      platform::LeadingInteger(word.substr(word.find('.') + 1)) - 1);
      } else {
        AddSignal(model, net, word, *signal++);
      }
    }
  }
}

void ModelRun::Generate(const std::function<void(const SheetRecord&)>& on_sheet) {
  Placer placer(run);
  // At least one sheet is made, even for a design without components. A sheet has to be placed
  // before its nets are connected, and on_sheet sees it when both are done.
  do {
    SheetRecord& sheet = model.AddSheet();
    placer.PlaceSheet(sheet);
    run.layout.Wireless ? ConnectWireless(run, sheet) : RouteWiredSheet(run, sheet);
    if (on_sheet) on_sheet(sheet);
  } while (!placer.AllPlaced());
}

}  // namespace pexin::schematic
