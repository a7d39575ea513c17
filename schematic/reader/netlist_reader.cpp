/*
 * Turns a binary netlist into the model of a generation. ReadNetlist opens the file and passes its
 * bytes to BuildModel, whose ModelBuilder decodes them at once and then copies types, components,
 * signals and nets in that order. Later stages index what earlier ones stored: nets need the
 * components, their sections and the analyzed types. Every failure ends in AbortGeneration, which
 * throws, so the model may be left partly filled.
 */
#include "schematic/reader/netlist_reader.h"

#include <algorithm>
#include <optional>

#include "platform/file.h"
#include "platform/path.h"
#include "schematic/reader/symbol_analysis.h"
#include "shared/binary_netlist.h"

namespace pexin::schematic {
namespace {

using netlist::Stretch;

// By Stretch.
constexpr Text kShortReadTexts[] = {Text::WrongPreamble,   Text::WrongCounts, Text::WrongType,
                                    Text::WrongComponent,  Text::WrongSignal, Text::WrongNode,
                                    Text::UnknownReadError};

// A bad reference shows its kind by its sign: -3 gives "Error signal number 3", while 3 gives
// "Error component number 3". Other problems choose a text by the stretch where decoding stopped
// and pass the consumed count for its field.
std::string MessageFor(const netlist::DecodeFailure& failure) {
  if (failure.problem != netlist::DecodeFailure::Problem::BadReference) {
    return FormatText(kShortReadTexts[static_cast<int>(failure.stretch)], failure.consumed);
  }
  return failure.ref < 0 ? FormatText(Text::BadSignalNumber, -failure.ref)
                         : FormatText(Text::BadComponentNumber, failure.ref);
}

// A node names its pin by number or, without one, by name. Numbers are compared right-aligned in
// four characters, so "7" is looked up as three spaces and a 7. The first match wins, and its
// index is valid for pinSection as well.
std::optional<int> PinIndexInType(const TypeRecord& type, const netlist::Node& node) {
  const bool by_number = !node.pin_number.empty();
  const std::vector<std::string>& texts = by_number ? type.pinNumbers : type.pinNames;
  const auto found = std::find(texts.begin(), texts.end(),
                               by_number ? platform::Format("%4s", node.pin_number) : node.pin_name);
  if (found == texts.end()) return std::nullopt;
  return static_cast<int>(found - texts.begin());
}

// The whole file is decoded first. Its records are then taken over in file order, and a failure of the
// decoder is raised when its place is reached, so the user hears of the first thing that is wrong.
class ModelBuilder {
 public:
  ModelBuilder(Generation& run, platform::ByteSpan bytes, const std::string& title)
      : model_(run.model), services_(run.services), title_(title), decoded_(netlist::Decode(bytes)) {}

  void Build(const std::function<void(TypeRecord&)>& analyze_type) {
    const netlist::NetlistHeader& header = decoded_.header;
    // The counts come from the header, so it must be sound before the arrays are sized by them.
    AbortIfFailedIn(Stretch::Header);
    AllocNetlistArrays(model_,
                       {header.type_count, header.component_count, header.signal_count, header.net_count},
                       services_);
    ReadTypes();
    // Needs the names and libraries from ReadTypes, and must precede the components and nets,
    // which rely on the types' sections and pins.
    Stage(Text::AnalyzingTypes, model_.types, [&](TypeRecord& type, int) { analyze_type(type); });
    ReadComponents();
    ReadSignals();
    ReadNets();
    AbortIfFailedIn(Stretch::Tail);
  }

 private:
  void AbortIfFailedIn(Stretch stretch) {
    // Stretches compare in file order, so a failure in an earlier one counts too. One among the
    // signals passes the checks after types and components, and is raised only when the signals
    // before it have been taken over.
    if (decoded_.failure && decoded_.failure->stretch <= stretch) {
      services_.AbortGeneration(MessageFor(*decoded_.failure));
    }
  }

  template <typename Records, typename Take>
  void Stage(Text text, Records& records, Take take) {
    // Every stage uses the same window with a new text. Step gets the number of finished records,
    // so the last one reaches 100 percent, and it may throw on a user break.
    Progress& progress = services_.progress();
    progress.Open(title_, LoadText(text), std::ssize(records));
    for (int i = 0; i < std::ssize(records); ++i) {
      take(records[i], i);
      progress.Step(i + 1);
    }
  }

  void ReadTypes() {
    Stage(Text::ReadingTypes, decoded_.netlist.types, [&](netlist::Type& type, int i) {
      model_.types[i].name = std::move(type.name);
      model_.types[i].library = type.library;
    });
    AbortIfFailedIn(Stretch::Types);
  }

  void ReadComponents() {
    Stage(Text::ReadingComponents, decoded_.netlist.components, [&](netlist::Component& component, int i) {
      ComponentRecord& record = model_.components[i];
      // Names are made unique in file order, so which of two equal names is changed depends on
      // this loop's order.
      record.name = model_.componentNames.UniqueComponentName(component.name, services_);
      record.typeNumber = component.type_number;
      record.attributes = std::move(component.attributes);
    });
    AbortIfFailedIn(Stretch::Components);
    // Runs after the check, so that only a complete list of components is split. AddPinNode
    // depends on the sections and on firstSection.
    SplitSections(model_, services_);
  }

  void ReadSignals() {
    Stage(Text::ReadingSignals, decoded_.netlist.signals, [&](netlist::Signal& signal, int i) {
      model_.signals[i].name = std::move(signal.name);
      model_.signals[i].signalFlags = static_cast<SignalFlags>(signal.direction);
    });
    AbortIfFailedIn(Stretch::Signals);
  }

  void ReadNets() {
    Stage(Text::ReadingNodes, decoded_.netlist.nets, [&](const netlist::Net& net, int i) {
      for (const netlist::Node& node : net.nodes) {
        if (node.is_signal()) {
          model_.AddNode(i, model_.signals[node.index()]);
        } else {
          AddPinNode(i, node);
        }
      }
    });
  }

  // Finds the section that a component's pin belongs to, and the pin's place within it. Type and
  // section numbers count from 1. With pinSection 1, 2, 1, 2 the pin at index 3 is in section 2
  // and has one pin of that section before it, so it becomes pin 1 of sections[firstSection + 1].
  void AddPinNode(int net, const netlist::Node& node) {
    const ComponentRecord& component = model_.components[node.index()];
    const TypeRecord& type = model_.types[component.typeNumber - 1];
    const bool by_number = !node.pin_number.empty();
    if (by_number && !node.pin_name.empty()) services_.AbortGeneration(LoadText(Text::TextAfterPinNumber));
    const std::optional<int> pin = PinIndexInType(type, node);
    if (!pin) {
      services_.AbortGeneration(
          FormatText(Text::PinNotFound, component.name, by_number ? node.pin_number : node.pin_name));
    }
    const std::uint8_t section = type.pinSection[*pin];
    // Must come before the index below, which for section 0 would fall one short of the
    // component's first section.
    if (section == 0) return;  // Such as a power pin, which is not drawn.
    const auto pin_in_section = std::count(type.pinSection.begin(), type.pinSection.begin() + *pin, section);
    model_.AddNode(net, model_.sections[component.firstSection + section - 1],
                   static_cast<int>(pin_in_section));
  }

  NetlistModel& model_;
  Services& services_;
  const std::string& title_;
  netlist::Decoded decoded_;
};

}  // namespace

void ReadNetlist(Generation& run, std::int32_t offset, const std::string& path) {
  if (path.empty()) run.services.AbortGeneration(LoadText(Text::NoNetlist));
  auto file = platform::File::Open(path);
  if (!file) run.services.AbortGeneration(FormatText(Text::CannotOpen, path));
  // An offset of 0 or less reads from the start of the file.
  if (offset > 0 && !file->Seek(offset))
    run.services.AbortGeneration(FormatText(Text::CannotSeekNetlist, path));
  // A failed read goes on as empty input, leaving the verdict to the decoder. The bytes are a
  // temporary that lasts until BuildModel returns, and decoding happens within that call.
  BuildModel(run, file->ReadRest().value_or({}), std::string(platform::NamePart(path)),
             [&](TypeRecord& type) { AnalyzeType(type, run.services); });
}

void BuildModel(Generation& run, platform::ByteSpan bytes, const std::string& title,
                const std::function<void(TypeRecord&)>& analyze_type) {
  ModelBuilder(run, bytes, title).Build(analyze_type);
}

}  // namespace pexin::schematic
