#include <map>

#include "platform/format.h"
#include "platform/text.h"
#include "shared/binary_netlist.h"
#include "shared/conv_zqs.h"
#include "testing/fixture.h"
#include "testing/recorded_log.h"

namespace pexin::conv {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

constexpr char kSource[] = "D:\\w\\top.src";
constexpr char kBinary[] = "C:\\PEXIN\\PROJECTS\\DEMO\\top.klr";

// The top cell's interface is on line 5 and its contents begin on line 6.
std::string Edif(std::string_view interface, std::string_view contents) {
  return platform::Format(R"((edif e (edifVersion 2 0 0) (external LIB
    (cell GND (view V (interface (port G (direction OUTPUT)))))
    (cell (rename id1 "$_NOT_") (view V (interface (port A (direction INPUT)) (port Y (direction OUTPUT))))))
    (library D (cell (rename sub "$paramod\s") (view V (interface (port (array a_very_long_port 2)) (port x) (port X))))
    (cell top (view V (interface %s)
    (contents %s)))) (design top (cellRef top (libraryRef D)))))",
                          interface, contents);
}

std::string Inverter(std::string_view name, std::string_view properties = "") {
  return platform::Format("(instance %s (viewRef V (cellRef id1 (libraryRef LIB))) %s)", name, properties);
}

class Converter : public testing::Fixture {
 protected:
  Converter() { testing::LayOutProject(); }

  netlist::BinaryNetlist Convert(int16_t format, const std::string& text) {
    testing::WriteFile(kSource, text);
    EXPECT_EQ(CONV_NETLIST_TO_BINARY(format, kSource), 1) << platform::Join(log_.messages, "\n");
    return netlist::Decode(platform::AsBytes(testing::ReadFile(kBinary))).netlist;
  }

  // One text for each net: "SIGNAL/flags INSTANCE.PIN ...".
  static std::vector<std::string> Nets(const netlist::BinaryNetlist& converted) {
    std::vector<std::string> nets;
    for (const netlist::Net& net : converted.nets) {
      std::vector<std::string> nodes;
      for (const netlist::Node& node : net.nodes) {
        nodes.push_back(node.is_signal() ? platform::Format("%s/%d", converted.signals[node.index()].name,
                                                            converted.signals[node.index()].direction)
                                         : converted.components[node.index()].name + '.' + node.pin_name);
      }
      nets.push_back(platform::Join(nodes, " "));
    }
    return nets;
  }

  static std::map<std::string, std::string> CellTypes(int16_t format) {
    std::map<std::string, std::string> types;
    const auto add = [](void* to, const char* name, const char* ports) {
      static_cast<decltype(types)*>(to)->emplace(name, ports);
    };
    EXPECT_EQ(CONV_LIST_CELL_TYPES(format, kSource, add, &types), 1);
    return types;
  }

  testing::RecordedLog log_;
};

TEST_F(Converter, EveryNetStartsWithASignalAndPortsNameTheirNets) {
  const netlist::BinaryNetlist converted = Convert(
      kEdif,
      Edif("(port y (direction OUTPUT)) (port a (direction INPUT)) (port thru (direction OUTPUT)) (port "
           "loose)",
           "(instance GND (viewRef V (cellRef GND (libraryRef LIB))))" + Inverter("u") +
               Inverter("v",
                        R"((property INIT (integer 18446744073709551615)) (property s (string "%34%5%")))") +
               R"((net n1 (joined (portRef A (instanceRef u)) (portRef thru) (portRef a)))
                         (net (rename n2 "u.y:1") (joined (portRef y (instanceRef U))))
                         (net n3 (joined (portRef Y (instanceRef v)) (portRef y)))
                         (net n4 (joined (portRef A (instanceRef v)) (portRef Y (instanceRef u))))
                         (net empty (joined)))"));

  EXPECT_THAT(Nets(converted), ElementsAre("A/1 THRU/2 U.A", "U.Y:1/0 U.Y V.A", "Y/2 V.Y", "LOOSE/3"));
  EXPECT_THAT(converted.types, ElementsAre(netlist::Type{"$_NOT_"}));
  EXPECT_THAT(converted.components.back().attributes, ElementsAre("INIT=18446744073709551615", "s=\"5%"));
}

TEST_F(Converter, AChangedFileIsConvertedAfreshAndAFailureLeavesNothingBehind) {
  const std::string one = Edif("(port a (direction INPUT))",
                               Inverter("u") + "(net n (joined (portRef a) (portRef A (instanceRef u))))");
  const std::string two =
      platform::ReplaceAll(platform::ReplaceAll(one, "(port a ", "(port b "), "portRef a)", "portRef b)");
  ASSERT_THAT(Nets(Convert(kEdif, one)), ElementsAre("A/1 U.A"));
  EXPECT_THAT(CellTypes(kEdif), ElementsAre(Pair("$_NOT_", ::testing::_)));
  EXPECT_THAT(Nets(Convert(kEdif, two)), ElementsAre("B/1 U.A"));
  testing::WriteFile(kSource, one.substr(0, one.size() / 2));
  EXPECT_EQ(CONV_NETLIST_TO_BINARY(kEdif, kSource), 0);
  EXPECT_THAT(Nets(Convert(kEdif, one)), ElementsAre("A/1 U.A"));
}

TEST_F(Converter, ArraysBecomeBitsWithMemberZeroLeftmost) {
  const netlist::BinaryNetlist converted = Convert(
      kEdif, Edif(R"((port (array q 4) (direction OUTPUT)) (port (array (rename up "up<1:2>") 2)))",
                  Inverter("u") + R"((net m (joined (portRef (member q 0)) (portRef Y (instanceRef u))))
                              (net (array n 2) (joined (portRef up)
                                                       (portList (portRef A (instanceRef u)) (portRef (member q 3))))))"));

  EXPECT_THAT(Nets(converted),
              ElementsAre("Q[3]/2 U.Y", "UP[1]/3 U.A", "UP[2]/3 Q[0]/2", "Q[2]/2", "Q[1]/2"));
}

TEST_F(Converter, NamesFitAndAreUniqueWithoutCase) {
  const netlist::BinaryNetlist converted = Convert(
      kEdif,
      Edif("(port a) (port A) (port a_1)", Inverter(R"((rename id7 "$abc$84$auto$blifparse.cc:386"))") +
                                               R"((instance s (viewRef V (cellRef sub)))
                  (net n (joined (portRef A) (portRef X (instanceRef s))))
                  (net n (joined (portRef (member a_very_long_port 1) (instanceRef s))))
                  (net n (joined (portRef A (instanceRef id7)))))"));

  EXPECT_THAT(Nets(converted),
              ElementsAre("A_2/3 S.X_1", "N/0 S.A_VERY_LONG[0]", "N_1/0 ID7.A", "A/3", "A_1/3"));
  EXPECT_THAT(CellTypes(kEdif), ElementsAre(Pair("$_NOT_", "PORT IN A\r\nPORT OUT Y\r\n"),
                                            Pair("SUB",
                                                 "PORT BIDIR A_VERY_LONG[1]\r\nPORT BIDIR A_VERY_LONG[0]\r\n"
                                                 "PORT BIDIR X\r\nPORT BIDIR X_1\r\n")));
}

TEST_F(Converter, ToleratesUnescapedQuotesAndOneBitOnAnInstancesArray) {
  const netlist::BinaryNetlist converted =
      Convert(kEdif, Edif(R"((port (rename id2 "a"q") (direction INPUT)))",
                          R"e((instance s (viewRef V (cellRef sub))
                                (property p (string "x "y" (z)")) (property q (string "1" "2")))
                              (net n (joined (portRef id2) (portRef a_very_long_port (instanceRef s)))))e"));

  EXPECT_THAT(Nets(converted), ElementsAre("A\"Q/1 S.A_VERY_LONG[1]"));
  EXPECT_THAT(converted.components.front().attributes, ElementsAre("p=x \"y\" (z)", "q=1"));
}

TEST_F(Converter, XnfTypesHaveThePinsOfAllTheirSymbols) {
  const netlist::BinaryNetlist converted = Convert(kXnf, R"(LCANET, 6
PROG, writer, 1.0, "a, b"
SYM, g1, AND, LIBVER=2.0.0
PIN, I0, I, a,, INV
PIN, O, O, n
MODEL
SYM, inner, OR
END
ENDMOD
END
sym, g2, and
pin, I0, I, N
pin, I1, I, one
pin, O, O, y
end
PWR, 1, one
SIG, y, PIN=out
EXT, a, I,, LOC=P1
EOF
)");

  EXPECT_THAT(Nets(converted), ElementsAre("A/1 G1.I0", "N/0 G1.O G2.I0", "ONE/0 G2.I1 VCC.P", "OUT/2 G2.O"));
  EXPECT_THAT(converted.components.front().attributes, ElementsAre("LIBVER=2.0.0", "I0=INV"));
  EXPECT_EQ(CellTypes(kXnf)["AND"], "PORT IN I0\r\nPORT OUT O\r\nPORT IN I1\r\n");

  EXPECT_EQ(CONV_Write_Port_File(kBinary, ".ASX"), 1);
  EXPECT_EQ(testing::ReadFile("C:\\PEXIN\\PROJECTS\\DEMO\\TOP.ASX"), "PORT OUT OUT\r\nPORT IN A\r\n");
  EXPECT_EQ(CONV_Write_Port_File(kSource, ".ASX"), 0);
}

TEST_F(Converter, AMalformedFileGivesFileLineAndReasonAndNoNetlist) {
  const std::tuple<int16_t, std::string, const char*> cases[] = {
      {kEdif, "", ", line 1: not an EDIF netlist"},
      {kEdif, "(edif e\n(library L\n(cell c)", ", line 2: (library is never closed"},
      {kEdif, "(edif e\n\"open)", ", line 2: a string does not end"},
      {kEdif, platform::ReplaceAll(std::string(100000, '('), "(", "(a "),
       ", line 1: lists are nested too deeply"},
      {kEdif, Edif("", "(instance u (viewRef V (cellRef nand)))"), ", line 6: unknown cell nand"},
      {kEdif, Edif("", Inverter("u") + '\n' + Inverter("u")), ", line 7: instance u is defined twice"},
      {kEdif, Edif("", Inverter("u") + "(net n (joined (portRef Z (instanceRef u))))"),
       ", line 6: unknown port Z"},
      {kEdif, Edif("(port (array q 2))", "(net n (joined (portRef (member q 2))))"),
       ", line 6: port q has no member 2"},
      {kEdif, Edif("(port (array q 2))", "(net n (joined (portRef q)))"),
       ", line 6: a port of 2 bits is joined to a net of 1"},
      {kEdif, Edif("(port (array q 20000)) (port (array r 20000))", ""),
       ": 40000 nets; at most 32767 can be converted"},
      {kXnf, "SYM, a, b\n", ", line 1: not an XNF netlist"},
      {kXnf, "LCANET, 6\nPIN, O, O, n\nEOF", ", line 2: PIN outside a symbol"},
      {kXnf, "LCANET, 6\nSYM, a\nEOF", ", line 2: SYM has no type"},
      {kXnf, "LCANET, 6\nSYM, a, b\nEND\n", ", line 3: the netlist ends without EOF"},
  };
  for (const auto& [format, text, reason] : cases) {
    log_.Clear();
    testing::WriteFile(kSource, text);
    EXPECT_EQ(CONV_NETLIST_TO_BINARY(format, kSource), 0) << reason;
    EXPECT_THAT(log_.messages, ElementsAre(std::string(kSource) + reason));
    EXPECT_FALSE(platform::FileExists(kBinary));
  }
}

}  // namespace
}  // namespace pexin::conv
