/*
 * Tests how entities and architectures are found in VHDL text and how the top one is chosen for a
 * run. The scanner is tried on short texts and, where installed, on a large body of real sources,
 * with a second and simpler reader as the reference. The choice tests write sources and options to
 * the fixture's project, then compare the selected pair and the messages.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/file.h"
#include "platform/path.h"
#include "platform/text.h"
#include "synthesis/tests/fixture.h"
#include "synthesis/vhdl/entity_scanner.h"
#include "synthesis/vhdl/entity_table.h"

namespace pexin::synthesis {
namespace {

using testing::WriteFile;

// A result line holds an entity and its architectures. Names match without regard to case, and
// "end architecture x" declares nothing. An architecture ahead of its entity makes a line of its
// own, so "late" appears twice, and the instantiated work.sub is listed as well. An architecture
// that lacks "of" or the name after it is dropped.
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

// Sources written elsewhere: the packages of Debian's VHDL compiler, turned into entities and their bodies
// into architectures, also in the comments. What they declare is read from the untouched sources line by
// line.
std::string PackagesAsEntities(std::string_view vhdl) {
  const auto in_name = [&](size_t at) {
    // The cast matters for bytes above 127, which isalnum must not get as negative values. A
    // position past the end counts as outside a name.
    return at < vhdl.size() && (std::isalnum(static_cast<unsigned char>(vhdl[at])) || vhdl[at] == '_');
  };
  constexpr std::string_view kPackage = "package";
  constexpr std::string_view kBody = "body ";
  std::string text;
  for (size_t at = 0; at < vhdl.size();) {
    // Both neighbours are checked, so that "my_package" and "packages" stay as they are.
    const bool word = platform::ToLower(vhdl.substr(at, kPackage.size())) == kPackage &&
                      !(at > 0 && in_name(at - 1)) && !in_name(at + kPackage.size());
    if (!word) {
      text.push_back(vhdl[at++]);
      continue;
    }
    at += kPackage.size();
    const size_t body = vhdl.find_first_not_of(" \t", at);
    // The npos test has to come first, as substr throws for a position beyond the end.
    const bool is_body = body != vhdl.npos && platform::ToLower(vhdl.substr(body, kBody.size())) == kBody;
    // "package p is" becomes "entity p is", and "package body p is" becomes "architecture body of
    // p is". The architecture is thus named "body", which is what DeclaredPackages puts behind the
    // name.
    text += is_body ? "architecture body of" : "entity";
    if (is_body) at = body + kBody.size() - 1;  // the blank after it stays
  }
  return text;
}

// The independent reference: it looks only at lines whose first word is "package" and gives its
// answer in the format of ListEntities, in lower case.
std::string DeclaredPackages(std::string_view vhdl) {
  std::vector<std::string> lines;
  for (const std::string_view line : platform::Lines(vhdl)) {
    const std::string blanks = platform::ReplaceAll(line, "\t", " ");
    std::vector<std::string> words;
    for (const std::string_view word : platform::Split(blanks, ' '))
      if (!word.empty()) words.push_back(platform::ToLower(word));
    // Three words are the least for "package p is", and they also make the index 2 used for a body
    // valid.
    if (words.size() < 3 || words[0] != "package") continue;
    const bool body = words[1] == "body";
    const std::string& name = words[body ? 2 : 1];
    const auto known = std::find_if(lines.begin(), lines.end(), [&](const std::string& entry) {
      return platform::ToLower(platform::Split(entry, ' ').front()) == name;
    });
    // A body joins its package if that came earlier. If not, it gets its own line, just as the
    // scanner treats an architecture that precedes its entity.
    if (body && known != lines.end()) {
      known->append(" body");
    } else {
      lines.push_back(name + (body ? " body" : ""));
    }
  }
  std::string list;
  for (const std::string& line : lines) list += line + "\n";
  return list;
}

TEST(EntityScanner, ReadsVhdlWrittenElsewhere) {
  const std::filesystem::path sources = "/usr/lib/ghdl/src";
  if (!std::filesystem::is_directory(sources)) GTEST_SKIP() << "ghdl-common is not installed";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    if (entry.path().extension() != ".vhdl") continue;
    SCOPED_TRACE(entry.path().string());
    const auto vhdl = platform::ReadFileText(platform::FromHostPath(entry.path().string()));
    ASSERT_TRUE(vhdl);
    // The untouched files must give nothing, so words in their comments and code are not taken for
    // entities.
    EXPECT_EQ(ListEntities(*vhdl), "");
    EXPECT_EQ(platform::ToLower(ListEntities(PackagesAsEntities(*vhdl))), DeclaredPackages(*vhdl));
    ++files;
  }
  // Guards against a pass without evidence, for instance when the directory exists but holds no
  // matching files.
  EXPECT_GT(files, 50);
}

using EntityChoiceTest = SynthesisTest;

// In order, the rows show: a stored entity whose architecture is gone, a sole entity, one named
// like the file top.vhd, and two that match nothing, where the stored pair stays. With nothing
// stored the first entity is assumed and a warning given. In a file without entities a stored name
// still serves, with warnings; without one there is no choice and an error.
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
    // Emptied for each row, so that the comparison sees the messages of that row alone.
    WriteFile("errors", "");
    SetKeys(kTopOptions, "tool", {{"Entity", stored.entity}, {"Architecture", stored.architecture}});
    EntityTable table;
    EXPECT_EQ(SelectEntity(table, DesignOfSource(kTopSource), "tool", "errors"), chosen);
    EXPECT_EQ(testing::ReadFile("errors"), Crlf(errors));
  }
}

// Both files declare TOP. The sheet's table holds two records and reports the second, whereas the
// table of a run has only the one from top.vhd.
TEST_F(EntityChoiceTest, ASheetListsDuplicatesButARunKeepsTheFirst) {
  WriteFile("D:\\w\\b.vhd", Vhdl("TOP", "other"));
  SetSheets("VHDL", {"top.vhd", "b.vhd"});

  EXPECT_EQ(LoadEntityLists(DesignOfProject().files).records().size(), 2u);
  EXPECT_EQ(TakeStatus(), "1 File 'D:\\w\\b.ENT': entity 'TOP' already exist !\n");
  EXPECT_EQ(testing::ReadFile("D:\\w\\b.ENT"), "TOP other\r\n");

  EntityTable table;
  const EntityChoice choice = SelectEntity(table, DesignOfProject(), "tool", "").value();
  EXPECT_EQ(table.FindEntitySource(choice), kTopSource);
  // The architecture "other" exists only in b.vhd, whose entity was not taken over.
  EXPECT_EQ(table.FindEntitySource({"top", "other"}), std::nullopt);
}

// CompleteForOptions adds the stored pair to an empty table, so IndexOf finds it, in either case.
// No source declares it, hence FindEntitySource has nothing to give.
TEST(EntityTable, AnEntityThatOnlyTheOptionsNameIsShownButNotFound) {
  EntityTable table;
  EXPECT_EQ(table.CompleteForOptions({}), EntityChoice{});
  EXPECT_EQ(table.CompleteForOptions({"e", "a"}), (EntityChoice{"e", "a"}));
  EXPECT_EQ(table.IndexOf("E"), 0);
  EXPECT_EQ(table.FindEntitySource({"e", "a"}), std::nullopt);
}

}  // namespace
}  // namespace pexin::synthesis
