/*
 * Holds the wording behind the Text numbers as one constant table and hands out copies of it.
 * Callers name a text by its enumerator; LoadText fetches the wording as it is, and FormatText in
 * the header passes it on to platform::Format. The printf-style fields in a row are therefore a
 * contract with the callers of that id: changing their number, order or kind means changing those
 * calls too. Rows without fields serve as titles, stage names and button labels.
 */
#include "schematic/model/texts.h"

#include "platform/text_table.h"
#include "shared/schematic.h"

namespace pexin::schematic {
namespace {

// Hosts may look for these lines, so their spelling stays as it is.
constexpr platform::TextEntry<Text> kEntries[] = {
    {Text::Banner, "Netdrw v.%s - Schematic generation"},
    {Text::GenerationFrom, "Generation from netlist %s"},
    {Text::Completed, "Netdrw - generation completed succesfully"},
    {Text::CompletedWithErrors, "Netdrw - generation completed with errors"},
    {Text::CannotWire, "Cannot wire '%s' with '%s'"},
    {Text::MemoryAllocationError, "Memory allocation error"},
    {Text::ComponentRenamed, "Component '%s' renamed to '%s'"},
    {Text::SheetCreated, "Sheet '%s' created"},
    {Text::WriteComponents, "Write Components"},
    {Text::WriteNets, "Write Nets"},
    {Text::WriteConnections, "Write Connections"},
    {Text::WriteLabels, "Write Labels"},
    {Text::ConnectionsAnalysis, "Connections Analysis"},
    {Text::HowToView, "To view generated sheets, use File|Open"},
    {Text::Conversion, "Netlist '%s' conversion"},
    {Text::SchematicTitle, "Schematic %s"},
    {Text::ReadingTypes, "Reading types"},
    {Text::ReadingComponents, "Reading components"},
    {Text::ReadingSignals, "Reading signals"},
    {Text::ReadingNodes, "Reading nodes"},
    {Text::Routing, "Routing"},
    {Text::AnalyzingTypes, "Analyzing types"},
    {Text::NotEnoughMemory, "Not enough memory"},
    {Text::ForWires, "for wires %d: %d"},
    {Text::ForSymbols, "for symbols %d: %d"},
    {Text::NoTypes, "Check Netlist File (types 0)"},
    {Text::ForComponents, "for components %d: %d"},
    {Text::ForSignals, "for signals %d: %d"},
    {Text::BadSignalNumber, "Error signal number %d"},
    {Text::BadComponentNumber, "Error component number %d"},
    {Text::PinNotFound, kPinNotFoundText},
    {Text::TextAfterPinNumber, "Error after pin number expected 0"},
    {Text::BadTypeNumber, "Internal error - type number"},
    {Text::NoSections, "Internal error - sections and components"},
    {Text::NoNetlist, "Internal error - netlist NULL"},
    {Text::CannotOpen, "Cannot open %s file"},
    {Text::CannotSeekNetlist, "Read netlist (%s) from library error"},
    {Text::RecordTooLong, "Read netlist - internal error 1"},
    {Text::UnknownReadError, "Unknown reading netlist error"},
    {Text::WrongPreamble, "Wrong netlist header (%ld)"},
    {Text::WrongCounts, "Wrong netlist qnty (%ld)"},
    {Text::WrongType, "Wrong type (%ld) "},
    {Text::WrongComponent, "Wrong component (%ld)"},
    {Text::WrongSignal, "Wrong signal (%ld)"},
    {Text::WrongNode, "Wrong node (%ld)"},
    {Text::NotWiredIntentionally, "'%s' with '%s' not wired intentionally"},
    {Text::CannotReadModelInfo, "Library error: cannot read model info %s"},
    {Text::CannotReadPinDescriptors, "Cannot read pin descriptors for %s"},
    {Text::SymbolHasNoPins, "Symbol  %s has no pins"},
    {Text::CannotReadSymbol, "Cannot read symbol %s from library"},
    {Text::CannotGetSymbol, "Cannot get symbol %s"},
    {Text::OpenDialogTitle, "Generating Schematic"},
    {Text::NothingToPlace, "Internal error (placement) sheet %d"},
    {Text::SymbolTooBig, "Placement error - symbol %s too big"},
    {Text::UserBreak, "User break"},
    {Text::SheetNumber, "Sheet %d"},
    {Text::ResolvingFaults, "Resolving connection faults"},
    {Text::PreparingWires, "Preparing wires"},
    {Text::FixingWires, "Fixing wires"},
    {Text::MakingPins, "Making pins"},
    {Text::MakingRectangles, "Making rectangles"},
    {Text::MakingSignals, "Making signals"},
    {Text::CreatingRegions, "Creating regions"},
    {Text::CreatingBoundaries, "Creating region boudaries"},
    {Text::BusPin, "This version doesn't support bus pins (e.g. %s.%s)"},
    {Text::OptionsButton, "&Options"},
};
// Built at compile time from the rows above, so it is ready before any code runs and doesn't
// depend on the order in which globals are initialized. Each row carries its own id because the
// numbers have gaps: Completed is the third row but has the value 4, so a row's place can't stand
// for its number. A new enumerator needs a row of its own here before LoadText is asked for it.
constexpr platform::TextTable<Text> kTexts(kEntries);

}  // namespace

// The result is a string of its own, which a caller may keep or change without touching the table.
// Fields are left unfilled: Text::SheetNumber gives "Sheet %d" here, while FormatText with 3 gives
// "Sheet 3".
std::string LoadText(Text id) { return std::string(kTexts[id]); }

}  // namespace pexin::schematic
