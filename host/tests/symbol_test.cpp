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

}  // namespace
}  // namespace pexin::host
