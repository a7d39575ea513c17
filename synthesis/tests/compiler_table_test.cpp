/*
 * Checks which compilers a project type offers, where a choice is stored, and what the device
 * settings lead to. The list tests fill a real combo box through the exported calls and read its
 * items back from the control's state. The device tests change the project file and call the
 * functions directly.
 */
#include "platform/text.h"
#include "synthesis/core/device.h"
#include "synthesis/synplify/target.h"
#include "synthesis/tests/fixture.h"

namespace pexin::synthesis {
namespace {

using testing::kProjectFile;

class CompilerTableTest : public SynthesisTest {
 protected:
  // The items without Synplify, which depends on a delivered file; the selected one is marked.
  std::string Offered() const {
    // The mark goes on first because the selection is an index into the full list. It also means
    // that Synplicity, if it were selected, would stay visible as "Synplicity*" and fail the
    // comparison.
    std::vector<std::string> items = box_.items;
    if (box_.selection >= 0) items.at(box_.selection) += "*";
    std::erase(items, "Synplicity");
    return platform::Join(items, ", ");
  }

  platform::Window combo_{{.class_name = std::string(platform::kComboBoxClass), .parent = caller_.handle()}};
  // Refers to the live state of combo_, so it shows each refill. It must be declared after combo_,
  // whose handle it needs.
  platform::ControlState& box_ = *platform::StateOf(combo_.handle());
};

TEST_F(CompilerTableTest, TheToolsOnOfferFollowTheProjectType) {
  // Without these two keys ASYL+ and GALILEO are not offered, as the shorter lists in the next
  // test show.
  SetKeys(testing::kProductIni, "synthesis", {{"asyl", "true"}, {"exemplar", "YES"}});
  const struct {
    const char* type;
    const char* vhdl;
    // Empty where no ABEL tool exists; the box is then disabled and the syntax check unavailable.
    const char* abel;
  } cases[] = {
      {"XILINX", "XVHDL*, Metamor (MMVHDL), ASYL+ (IST), GALILEO (Exemplar)", "XABEL (Xilinx)*"},
      {"XILINX6", "XVHDL*, Metamor (MMVHDL), ASYL+ (IST)", "XABEL (Xilinx)*"},
      {"express", "XVHDL*, ASYL+ (IST)", "XABEL (Xilinx)*"},
      {"LATTICE", "Metamor (MMVHDL)*, GALILEO (Exemplar)", "Synario*"},
      {"other", "Metamor (MMVHDL)*, ASYL+ (IST), GALILEO (Exemplar)", "XABEL (Xilinx)*"},
      {"ACTEL", "Metamor (MMVHDL)*, ACTMAP", ""},
      {"ALTERA", "Metamor (MMVHDL)*, ASYL+ (IST), GALILEO (Exemplar)", ""},
  };
  for (const auto& [type, vhdl, abel] : cases) {
    SCOPED_TRACE(type);
    SetDevice(type);
    H2X_InitCompilerList(combo_.handle(), kTopSource, H2X_ANY_LANGUAGE);
    EXPECT_EQ(Offered(), vhdl);
    H2X_InitCompilerList(combo_.handle(), "D:\\w\\a.v", H2X_ANY_LANGUAGE);
    // Verilog gets GALILEO for every type, even for those whose VHDL list leaves it out.
    EXPECT_EQ(Offered(), "GALILEO (Exemplar)*");
    H2X_InitCompilerList(combo_.handle(), "D:\\w\\a.ABL", H2X_ANY_LANGUAGE);
    EXPECT_EQ(Offered(), abel);
    EXPECT_EQ(box_.enabled, *abel != 0);
    EXPECT_EQ(IsCheckSyntaxToolAvailable(H2X_ABEL), *abel != 0);
  }
}

// The source belongs to a VHDL project, so its choice does not go to an options file of its own.
// The ABEL sheet's choice goes to c.opt and to the project file.
TEST_F(CompilerTableTest, AChoiceIsStoredWhereItsSourceLooksForIt) {
  SetSheets("VHDL", {"top.vhd", "c.abl"});
  // Part of the name in lower case is enough to find "Metamor (MMVHDL)".
  H2X_sel_comp(kTopSource, "metamor");
  EXPECT_FALSE(platform::FileExists(kTopOptions));
  // The .vhd source outweighs the Verilog argument: the list holds VHDL tools.
  H2X_init_comp_list(combo_.handle(), kTopSource, H2X_VERILOG);
  EXPECT_EQ(Offered(), "XVHDL, Metamor (MMVHDL)*");

  H2X_sel_comp("D:\\w\\c.abl", "XABEL (Xilinx)");
  EXPECT_EQ(KeysOf("D:\\w\\c.opt", "current"), "compiler=XABEL (Xilinx)\n");
  EXPECT_EQ(KeysOf(kProjectFile, "current"), "compiler=XABEL (Xilinx)\n");

  // Goes in as "any" and comes back as the language of the project's top level. The stored XABEL
  // is no VHDL tool, so the first item is selected.
  int32_t language = H2X_ANY_LANGUAGE;
  H2X_InitCompilerList_Multi(combo_.handle(), &language);
  EXPECT_EQ(language, H2X_VHDL);
  EXPECT_EQ(Offered(), "XVHDL*, Metamor (MMVHDL)");
}

TEST_F(CompilerTableTest, TheDeviceDecidesDefaultsAndNames) {
  // The first row names std::tuple to fix the type for the braced rows after it. XC3090 differs
  // between XILINX and EXPRESS, so type and family count together, and case does not.
  for (const auto& [type, family, xblox] : {std::tuple{"XILINX", "XC4000E", true},
                                            {"XILINX", "xc3100a", true},
                                            {"XILINX", "XC3090", false},
                                            {"XILINX", "XC5200", true},
                                            {"EXPRESS", "XC3090", true},
                                            {"EXPRESS", "XC7300", false},
                                            {"ORCA", "XC4000", false},
                                            {"XILINX", "", false}}) {
    SetDevice(type, family);
    EXPECT_EQ(DefaultXblox(), xblox) << type << family;
  }
  // The project file holds a number for the family, which is turned into a name.
  SetKeys(kProjectFile, "actel", {{"family", "2"}});
  EXPECT_EQ(ActelFamilyName(), "act3");
  SetKeys(kProjectFile, "actel", {{"family", "3"}});
  EXPECT_EQ(ActelFamilyName(), "3200DX");
}

// Covers a family with a suffix, one without a suffix or grade, a key that ends after the device
// number, and a type whose family and part are not read at all.
TEST_F(CompilerTableTest, ThePartKeyIsTakenApartForSynplify) {
  EXPECT_EQ(FillSynplifyTarget(), (SynplifyTarget{"XILINX6", "XC4000E", "XC4005E", "PC84", "-3"}));
  SetDevice("XILINX5", "XC4000", "4005PC84");
  EXPECT_EQ(FillSynplifyTarget(), (SynplifyTarget{"XILINX5", "XC4000", "XC4005", "PC84", ""}));
  SetDevice("XILINX5", "XC4000", "4005");
  EXPECT_EQ(FillSynplifyTarget(), (SynplifyTarget{"XILINX5", "XC4000"}));
  SetDevice("LUCENT");
  EXPECT_EQ(FillSynplifyTarget(), SynplifyTarget{"LUCENT"});
}

}  // namespace
}  // namespace pexin::synthesis
