#include <filesystem>
#include <fstream>
#include <sstream>

#include "synthesis/tests/fixture.h"
#include "synthesis/vhdl/entity_scanner.h"
#include "synthesis/vhdl/entity_table.h"

namespace pexin::synthesis {
namespace {

using testing::WriteFile;

TEST(EntityScanner, FindsDeclarationsByTheirKeywords) {
  const std::pair<std::string, const char*> cases[] = {
      {"ENTITY a IS END ENTITY; Architecture x OF A is end architecture x;architecture y of a", "a x y\n"},
      {"entity a is end\n-- comment\nentity a;\narchitecture x of a is begin end;entity b is", "a x\nb\n"},
      {"my_entity e--entity c\n-- " + std::string(2000, 'c') + " entity d\nentity\tf;", "f\n"},
      {"architecture x of late is u: entity work.sub port map; entity late", "late x\nwork.sub\nlate\n"},
      {"architecture x is entity a architecture y of", "a\n"},
  };
  for (const auto& [vhdl, list] : cases) EXPECT_EQ(ListEntities(vhdl), list) << vhdl;
}

// Debian's VHDL compiler ships the sources of its standard libraries: packages only, written by others, with
// character literals, strings, attributes and every kind of "end".
TEST(EntityScanner, VhdlWrittenElsewhereDeclaresNothingAndHidesNothing) {
  const std::filesystem::path sources = "/usr/lib/ghdl/src";
  if (!std::filesystem::is_directory(sources)) GTEST_SKIP() << "ghdl-common is not installed";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    if (entry.path().extension() != ".vhdl" && entry.path().extension() != ".vhd") continue;
    std::ostringstream text;
    text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(ListEntities(text.str()), "");
    EXPECT_EQ(ListEntities("entity top is end entity top;\n" + text.str() +
                           "\narchitecture rtl of top is begin end architecture rtl;\n"),
              "top rtl\n");
    ++files;
  }
  EXPECT_GT(files, 20);
}

using EntityChoiceTest = SynthesisTest;

TEST_F(EntityChoiceTest, TheTopIsChosenByOptionsThenByNameThenByOrder) {
  const struct {
    std::string vhdl;
    EntityChoice stored;
    std::optional<EntityChoice> chosen;
    const char* errors;
  } cases[] = {
      {Vhdl("top") + Vhdl("b", "x"), {"B", "gone"}, {{"B", "x"}}, ""},
      {Vhdl("only"), {"other", "x"}, {{"only", "rtl"}}, ""},
      {Vhdl("a") + "entity TOP is", {"other", "x"}, {{"TOP", "x"}}, ""},
      {Vhdl("a") + Vhdl("b"), {"other", "x"}, {{"other", "x"}}, ""},
      {Vhdl("a") + Vhdl("b"),
       {},
       {{"a", "rtl"}},
       "D:\\w\\top.vhd 0 0:W0:No entity was selected, a assumed !\n"},
      {"package p",
       {"e", ""},
       {{"e", ""}},
       "D:\\w\\top.vhd 0 0:W0:No entity in file D:\\w\\top.vhd !\nD:\\w\\top.vhd 0 0:W0:Missing entity !\n"},
      {"",
       {},
       std::nullopt,
       "D:\\w\\top.vhd 0 0:W0:No entity in file D:\\w\\top.vhd !\nD:\\w\\top.vhd 0 0:E0:No entity was "
       "selected !\n"},
  };
  for (const auto& [vhdl, stored, chosen, errors] : cases) {
    SCOPED_TRACE(vhdl);
    WriteFile(kTopSource, vhdl);
    WriteFile("errors", "");
    SetKeys(kTopOptions, "tool", {{"Entity", stored.entity}, {"Architecture", stored.architecture}});
    EntityTable table;
    EXPECT_EQ(SelectEntity(table, DesignOfSource(kTopSource), "tool", "errors"), chosen);
    EXPECT_EQ(testing::ReadFile("errors"), Crlf(errors));
  }
}

TEST_F(EntityChoiceTest, ASheetListsDuplicatesButARunKeepsTheFirst) {
  WriteFile("D:\\w\\b.vhd", Vhdl("TOP", "other"));
  SetSheets("VHDL", {"top.vhd", "b.vhd"});

  EXPECT_EQ(LoadEntityLists(DesignOfProject().files).records().size(), 2u);
  EXPECT_EQ(TakeStatus(), "1 File 'D:\\w\\b.ENT': entity 'TOP' already exist !\n");
  EXPECT_EQ(testing::ReadFile("D:\\w\\b.ENT"), "TOP other\r\n");

  EntityTable table;
  const EntityChoice choice = SelectEntity(table, DesignOfProject(), "tool", "").value();
  EXPECT_EQ(table.FindEntitySource(choice), kTopSource);
  EXPECT_EQ(table.FindEntitySource({"top", "other"}), std::nullopt);
}

TEST(EntityTable, AnEntityThatOnlyTheOptionsNameIsShownButNotFound) {
  EntityTable table;
  EXPECT_EQ(table.CompleteForOptions({}), EntityChoice{});
  EXPECT_EQ(table.CompleteForOptions({"e", "a"}), (EntityChoice{"e", "a"}));
  EXPECT_EQ(table.IndexOf("E"), 0);
  EXPECT_EQ(table.FindEntitySource({"e", "a"}), std::nullopt);
}

}  // namespace
}  // namespace pexin::synthesis
