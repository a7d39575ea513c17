// Any bytes as a binary netlist: through the decoder, the generator's reader, and on to the connection
// report.
#include <cstdlib>

#include "platform/format.h"
#include "schematic/layout/connection_report.h"
#include "schematic/layout/placement.h"
#include "schematic/layout/wireless.h"
#include "schematic/reader/netlist_reader.h"
#include "schematic/router/router.h"
#include "schematic/tests/model_builder.h"
#include "schematic/writer/net_analysis.h"
#include "shared/binary_netlist.h"

namespace pexin::schematic {
namespace {

// In place of a library: the length of a type's name chooses its pins, which are A, B, ... or 1, 2, ...
void InventType(TypeRecord& type) {
  const std::vector<std::uint8_t> kSections[] = {{}, {1, 1}, {1, 1, 1, 1, 1, 1}, {0, 1, 1, 2, 2, 3}};
  // The length of the name modulo four picks the list, and each number in it is the section of one
  // pin. A name of seven letters gives {0, 1, 1, 2, 2, 3}, so pins A to F, of which only B and C
  // belong to section 1.
  type.pinSection = kSections[type.name.size() % std::size(kSections)];
  for (const std::uint8_t section : type.pinSection) {
    const int pin = type.pinCount();
    type.pinNames.emplace_back(1, static_cast<char>('A' + pin));
    type.pinNumbers.push_back(platform::Format("%4d", pin + 1));
    type.sectionCount = std::max(type.sectionCount, +section);
    // Only pins of section 1 enter the table, so pinsPerSection below counts the pins of one
    // section. Pin 1 (B) gets {1, side 1} and pin 2 (C) gets {2, side 2}.
    if (section == 1) type.pinTable.push_back({1 + pin / 2, static_cast<PinSide>(pin % 4)});
  }
  type.pinsPerSection = static_cast<int>(type.pinTable.size());
  type.width = type.height = type.sectionCount == 0 ? 0 : 5;
}

void Generate(platform::ByteSpan bytes, bool wireless) {
  RecordingFrontend frontend;
  Generation run(frontend, {.Wx = 40, .Wy = 30, .Wireless = wireless});
  try {
    BuildModel(run, bytes, "", InventType);
    Placer placer(run);
    // The loop tests at its end, so even a netlist with nothing to place gets one sheet.
    do {
      SheetRecord& sheet = run.model.AddSheet();
      placer.PlaceSheet(sheet);
      wireless ? ConnectWireless(run, sheet) : RouteWiredSheet(run, sheet);
      for (const SheetNet& net : sheet.nets) NetAnalysis(run.model.nets[net.net], net, sheet.number).Groups();
    } while (!placer.AllPlaced());
    ReportConnections(run);
  } catch (const GenerationAborted&) {
    // A generation may give up, but then it must have shown exactly one message box.
    if (frontend.boxes.size() != 1) std::abort();
  }
}

}  // namespace
}  // namespace pexin::schematic

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace netlist = pexin::netlist;
  const netlist::Decoded decoded = netlist::Decode({data, size});
  // Encoding is tried even on what a failed decoding left behind, but only a netlist decoded
  // without failure has to come back equal.
  if (const auto again = netlist::Encode(decoded.netlist); again && !decoded.failure) {
    if (netlist::Decode(*again).netlist != decoded.netlist) std::abort();
  }
  for (const bool wireless : {false, true}) pexin::schematic::Generate({data, size}, wireless);
  return 0;
}
