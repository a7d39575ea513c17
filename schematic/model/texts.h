// The library's numbered texts.
#pragma once

#include <string>

#include "platform/format.h"

namespace pexin::schematic {

// The values are explicit and have gaps, for example from 2 to 4 and from 51 to 64, so inserting a
// name doesn't shift the others. They are keys into the table in texts.cpp and not positions in
// it; a name added here needs a row there.
enum class Text {
  Banner = 1,
  GenerationFrom = 2,
  Completed = 4,
  CompletedWithErrors = 5,
  CannotWire = 6,
  MemoryAllocationError = 7,
  ComponentRenamed = 8,
  SheetCreated = 9,
  WriteComponents = 11,
  WriteNets = 13,
  WriteConnections = 14,
  WriteLabels = 15,
  ConnectionsAnalysis = 16,
  HowToView = 17,
  Conversion = 19,
  SchematicTitle = 20,
  ReadingTypes = 21,
  ReadingComponents = 22,
  ReadingSignals = 23,
  ReadingNodes = 24,
  Routing = 26,
  AnalyzingTypes = 27,
  NotEnoughMemory = 28,
  ForWires = 29,
  ForSymbols = 30,
  NoTypes = 31,
  ForComponents = 32,
  ForSignals = 33,
  BadSignalNumber = 34,
  BadComponentNumber = 35,
  PinNotFound = 36,
  TextAfterPinNumber = 37,
  BadTypeNumber = 38,
  NoSections = 39,
  NoNetlist = 40,
  CannotOpen = 41,
  CannotSeekNetlist = 42,
  RecordTooLong = 43,
  UnknownReadError = 44,
  WrongPreamble = 45,
  WrongCounts = 46,
  WrongType = 47,
  WrongComponent = 48,
  WrongSignal = 49,
  WrongNode = 50,
  NotWiredIntentionally = 51,
  CannotReadModelInfo = 64,
  CannotReadPinDescriptors = 65,
  SymbolHasNoPins = 66,
  CannotReadSymbol = 67,
  CannotGetSymbol = 68,
  OpenDialogTitle = 76,
  NothingToPlace = 96,
  SymbolTooBig = 97,
  UserBreak = 112,
  SheetNumber = 113,
  ResolvingFaults = 128,
  PreparingWires = 129,
  FixingWires = 131,
  MakingPins = 132,
  MakingRectangles = 133,
  MakingSignals = 134,
  CreatingRegions = 135,
  CreatingBoundaries = 136,
  BusPin = 137,
  OptionsButton = 138,
};

std::string LoadText(Text id);

// The text with its printf-style fields filled in.
template <typename... Args>
std::string FormatText(Text id, const Args&... args) {
  // The format is only known at run time, so the compiler can't compare it with the arguments.
  // They must follow the fields of the row in order and kind: CannotWire takes two strings,
  // ForWires two integers, as in "for wires 3: 4".
  return platform::Format(LoadText(id), args...);
}

}  // namespace pexin::schematic
