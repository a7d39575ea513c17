// Any text is the log of every tool, and an EDIF netlist.
#include "platform/bytes.h"
#include "synthesis/logs/converters.h"
#include "synthesis/xvhdl/adapter.h"
#include "testing/scratch_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace synthesis = pexin::synthesis;
  static const pexin::testing::ScratchHome home;
  const std::string text(pexin::platform::AsText({data, size}));
  // Every parser gets its own reader and sink, so each starts at the beginning of the text with no
  // messages from the one before. The further arguments, such as a source name, are passed on
  // after these two; no result is checked.
  const auto parse = [&](auto parser, auto... arguments) {
    synthesis::LogReader log(text);
    synthesis::ErrorSink messages("list");
    parser(log, messages, arguments...);
  };
  parse(synthesis::ParseMetamorLog, "top.vhd");
  parse(synthesis::ParseAsylLog);
  parse(synthesis::ParseActmapLog);
  parse(synthesis::ParseGalileoLog, "D:\\w");
  parse(synthesis::ParseSynplifyReport);
  parse(synthesis::ParseAbelListing, "top.abl");
  synthesis::HasLogiBloxProperty(text);
  return 0;
}
