/*
 * Runs the delivered pexin-host symbol command on port files, module files and netlists, and
 * checks its status, its exact messages and the files it writes. Inputs are written to the scratch
 * disk or taken from the samples. Several tests run the command more than once against one work
 * library, so what a run says depends on the runs before it.
 */
#include <filesystem>

#include "platform/bytes.h"
#include "platform/file.h"
#include "shared/binary_netlist.h"
#include "testing/fixture.h"

namespace pexin::host {
namespace {

using ::testing::HasSubstr;

class SymbolCommand : public testing::Fixture {
 protected:
  static testing::ProgramRun Symbol(std::vector<std::string> files) {
    files.insert(files.begin(), "symbol");
    return testing::RunProgram(testing::DeliveredProgram("pexin-host"), std::move(files));
  }

  // Gives a host path, while other tests pass DOS paths; the command takes both.
  static std::string Sample(const std::string& name) {
    return testing::HostPath(testing::SourceFile("samples/symbols/" + name));
  }
};

// Makes a netlist that holds signals and nothing else, which is enough for a symbol, since its
// pins come from the ports.
std::string BinaryNetlist(std::vector<netlist::Signal> signals) {
  netlist::BinaryNetlist adder;
  adder.signals = std::move(signals);
  return std::string(platform::AsText(netlist::Encode(adder).value()));
}

TEST_F(SymbolCommand, MakesWhatItCanAndFailsForTheRest) {
  EXPECT_EQ(Symbol({Sample("ADD.ASX"), Sample("nand4.mod")}).status.code, 0);

  // A port without a name. The faulty file comes first, so the symbol of the second one shows that
  // the command goes on after a failure; the status still tells of it.
  testing::WriteFile("D:\\bad.asx", "PORT IN\n");
  const auto run = Symbol({"D:\\bad.asx", Sample("UART.ASX")});
  EXPECT_EQ(run.status.code, 1);
  EXPECT_THAT(run.errors, HasSubstr("bad.asx: no symbol was made"));
  EXPECT_EQ(run.output, "UART.ASX: made the symbol UART in the work library\n");
}

TEST_F(SymbolCommand, SaysWhetherTheSymbolIsNewUnchangedOrRebuilt) {
  const std::string one = BinaryNetlist({{"a", netlist::Direction::Input}});
  const std::string two =
      BinaryNetlist({{"a", netlist::Direction::Input}, {"s", netlist::Direction::Output}});
  // The steps build on each other and must keep their order: a port file with A makes the symbol,
  // the same file again changes nothing, and an added B rebuilds it. The file is written anew each
  // time, so "unchanged" is decided by the contents.
  const struct {
    std::string file;
    std::string contents;
    std::string said;
  } kSteps[] = {
      {"D:\\one.asx", "PORT IN A\n", "one.asx: made the symbol ONE in the work library\n"},
      {"D:\\one.asx", "PORT IN A\n", "one.asx: the symbol ONE is unchanged\n"},
      {"D:\\one.asx", "PORT IN A\nPORT OUT B\n", "one.asx: rebuilt the symbol ONE in the work library\n"},
      {"D:\\one.asx", "PORT IN A\nPORT OUT B\n", "one.asx: the symbol ONE is unchanged\n"},
      {"D:\\n\\adder.klr", one, "adder.klr: made the symbol ADDER in the work library\n"},
      {"D:\\n\\adder.klr", one, "adder.klr: the symbol ADDER is unchanged; the netlist was stored with it\n"},
      {"D:\\n\\adder.klr", two, "adder.klr: rebuilt the symbol ADDER in the work library\n"},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.said);
    testing::WriteFile(step.file, step.contents);
    const testing::ProgramRun run = Symbol({step.file});
    EXPECT_EQ(run.status.code, 0) << run.errors;
    EXPECT_EQ(run.output, step.said);
  }
  EXPECT_EQ(Symbol({Sample("nand4.mod")}).output, "nand4.mod: made the symbol NAND4 in the work library\n");
}

TEST_F(SymbolCommand, ANetlistOfAnyKindGivesTheSymbolOfItsPorts) {
  // The signal n1 is given no direction, so it is internal and must not turn up among the ports.
  testing::WriteFile(
      "D:\\NETS\\adder.klr",
      BinaryNetlist({{"a", netlist::Direction::Input}, {"s", netlist::Direction::Output}, {"n1"}}));
  testing::WriteFile("D:\\NETS\\inv.xnf",
                     "LCANET, 5\nSYM, U1, INV\nPIN, I, I, A\nPIN, O, O, Y\nEND\n"
                     "EXT, A, I\nEXT, Y, O\nEOF\n");
  // The port file lies beside a netlist that is already binary, but in the project directory for
  // one that had to be converted. Names keep their case, and the bus Q comes out as four single
  // ports, from Q[3] down to Q[0].
  const struct {
    std::string netlist;
    std::string port_file;  // written beside the binary netlist
    std::string ports;
  } kCases[] = {
      {"D:\\NETS\\adder.klr", "D:\\NETS\\adder.ASX", "PORT IN a\r\nPORT OUT s\r\n"},
      {"D:\\NETS\\inv.xnf", std::string(testing::kProjectDirectory) + "inv.ASX",
       "PORT IN A\r\nPORT OUT Y\r\n"},
      {testing::HostPath(testing::SourceFile("samples/designs/counter.edf")),
       std::string(testing::kProjectDirectory) + "counter.ASX",
       "PORT OUT CARRY\r\nPORT IN CLEAR\r\nPORT IN CLK\r\nPORT IN ENABLE\r\nPORT OUT Q[3]\r\nPORT OUT "
       "Q[2]\r\n"
       "PORT OUT Q[1]\r\nPORT OUT Q[0]\r\n"},
  };
  for (const auto& expected : kCases) {
    SCOPED_TRACE(expected.netlist);
    const auto run = Symbol({expected.netlist});
    EXPECT_EQ(run.status.code, 0) << run.errors;
    EXPECT_THAT(run.output, HasSubstr(": made the symbol "));
    EXPECT_EQ(testing::ReadFile(expected.port_file), expected.ports);
  }
  EXPECT_TRUE(platform::FileExists(std::string(testing::kProjectDirectory) + "counter.klr"));
}

TEST_F(SymbolCommand, SaysWhyAFileCannotBeRead) {
  // Two links that point at each other, so a path through either can never be resolved.
  std::filesystem::create_symlink("b", testing::HostPath("D:\\a"));
  std::filesystem::create_symlink("a", testing::HostPath("D:\\b"));
  // With its extension 304 characters, more than the 255 bytes that Linux allows for one name.
  const std::string long_name = std::string(300, 'x') + ".asx";
  const auto run = Symbol({"D:\\none.asx", "D:\\" + long_name, "D:\\a\\top.asx"});
  EXPECT_EQ(run.status.code, 1);
  // The whole text is compared: one line for each file, in the order given, with the file's name
  // but not its directory.
  EXPECT_EQ(run.errors, "pexin-host: none.asx: no such file\npexin-host: " + long_name +
                            ": File name too long\npexin-host: top.asx: Too many levels of symbolic links\n");
}

TEST_F(SymbolCommand, AnEmptyNameIsToldAsOne) {
  // The symbol takes its name from the part before the extension, which is empty here; in the
  // module file below, the symbol line gives none.
  testing::WriteFile("D:\\.asx", "PORT IN A\n");
  testing::WriteFile("D:\\unnamed.mod", "module M\nsymbol\nsymboltemplate nandb\npins\n   A\n");
  for (const std::string file : {"D:\\.asx", "D:\\unnamed.mod"}) {
    const auto run = Symbol({file});
    EXPECT_EQ(run.status.code, 1);
    EXPECT_THAT(run.errors, HasSubstr("Cannot write symbol '': the name is empty")) << file;
  }
}

TEST_F(SymbolCommand, ANameTooLongForAnObjectIsRefusedWithTheLimit) {
  // The 26 letters are two more than an object's name may hold.
  const std::string name = "abcdefghijklmnopqrstuvwxyz";
  testing::WriteFile("D:\\" + name + ".asx", "PORT IN A\n");
  testing::WriteFile("D:\\" + name + ".xnf", "LCANET, 5\nEXT, A, I\nEOF\n");
  for (const std::string extension : {".asx", ".xnf"}) {
    const auto run = Symbol({"D:\\" + name + extension});
    EXPECT_EQ(run.status.code, 1);
    EXPECT_THAT(run.errors, HasSubstr(name + extension +
                                      ": no symbol was made: an object's name holds at most 24 characters"));
  }
  // The refusal comes before the conversion, so the .xnf file leaves no binary netlist in the
  // project.
  EXPECT_FALSE(platform::FileExists(std::string(testing::kProjectDirectory) + name + ".klr"));
}

}  // namespace
}  // namespace pexin::host
