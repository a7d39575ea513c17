#include "platform/bytes.h"
#include "shared/binary_netlist.h"
#include "testing/fixture.h"

namespace pexin::host {
namespace {

using ::testing::HasSubstr;
using SymbolCommand = testing::Fixture;

TEST_F(SymbolCommand, MakesWhatItCanAndFailsForTheRest) {
  const auto sample = [](const std::string& name) {
    return testing::HostPath(testing::SourceFile("samples/symbols/" + name));
  };
  const std::string host = testing::DeliveredProgram("pexin-host");
  EXPECT_EQ(testing::RunProgram(host, {"symbol", sample("ADD.ASX"), sample("nand4.mod")}).status.code, 0);

  testing::WriteFile("D:\\bad.asx", "PORT IN\n");
  const auto run = testing::RunProgram(host, {"symbol", "D:\\bad.asx", sample("UART.ASX")});
  EXPECT_EQ(run.status.code, 1);
  EXPECT_THAT(run.errors, HasSubstr("bad.asx: no symbol was made"));
  EXPECT_EQ(run.output, "UART.ASX: the symbol is in the work library\n");
}

TEST_F(SymbolCommand, ANetlistGivesTheSymbolOfItsPorts) {
  netlist::BinaryNetlist adder;
  adder.signals = {{"a", netlist::Direction::Input}, {"s", netlist::Direction::Output}, {"n1"}};
  testing::WriteFile("D:\\NETS\\adder.klr", platform::AsText(netlist::Encode(adder).value()));
  const auto run =
      testing::RunProgram(testing::DeliveredProgram("pexin-host"), {"symbol", "D:\\NETS\\adder.klr"});
  EXPECT_EQ(run.status.code, 0) << run.errors;
  EXPECT_EQ(run.output, "adder.klr: the symbol is in the work library\n");
  EXPECT_EQ(testing::ReadFile("D:\\NETS\\adder.ASX"), "PORT IN a\r\nPORT OUT s\r\n");
}

}  // namespace
}  // namespace pexin::host
