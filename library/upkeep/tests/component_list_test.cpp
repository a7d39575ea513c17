/*
 * Tests the component list, the .ACL file beside a library, and the call that turns a library into
 * a system library. The fixture stores two symbols. Several tests then put the list and the
 * records out of step, by planting a list file or deleting an object, so that the result of
 * AllObjects shows which of the two was read. The last tests change a library's id and check that
 * a refused or failed change leaves the header and the library list as they were.
 */
#include "library/upkeep/tests/upkeep_fixture.h"
#include "platform/format.h"
#include "shared/memory.h"

namespace pexin::library {
namespace {

using namespace pexin::testing;
using ::testing::ElementsAre;

const std::string kList = kWorkLibrary + std::string(".ACL");

// Also seeds of the fuzzer: the list of the fixture's two symbols, and the same as mscompress packs it.
std::string Sample(const std::string& name) {
  return ReadFile(SourceFile("fuzz/corpus/component_list/" + name));
}

class ComponentListTest : public UpkeepFixture {
 protected:
  // Stored first, OR2 gets key 1 and AND2 key 2. AND2 alone gets an attribute, 7, and a technology
  // whose high half, 5, is what the listing shows.
  ComponentListTest() {
    StoreSymbol(library_, {"OR2"}, GateSymbol("or gate"));
    StoreSymbol(library_, {"AND2"}, GateSymbol("and gate"));
    LM_SET_OBJ_ATTRIB(library_, 2, 7);
    LM_PUT_TECHMAN(library_, 2, 0x0005'0003);
  }

  static std::vector<std::string> AllObjects() {
    LM_LIST_BLOCK* list = nullptr;
    EXPECT_EQ(LM_LIST_ALL_OBJECTS(&list), kLmOk);
    const memory::UniqueBlock<LM_LIST_BLOCK> block(list);
    std::vector<std::string> objects;
    for (const LM_ALL_OBJ_ENTRY& entry : LmEntries<LM_ALL_OBJ_ENTRY>(list)) {
      // Gives name, key, library id in brackets, attribute, technology and comment, as in "AND2
      // 2(1001) 7 5 and gate".
      objects.push_back(platform::Format("%s %d(%d) %d %d %s", +entry.name, +entry.key, +entry.library_id,
                                         +entry.attribute, +entry.technology, +entry.comment));
    }
    return objects;
  }
};

TEST_F(ComponentListTest, HoldsTheObjectsInStoredOrder) {
  // With 1 as the last argument the call succeeds but writes no list.
  ASSERT_EQ(UPDATE_CMP_LIBRARY(kWorkLibrary, library_, 1), kLmOk);
  EXPECT_FALSE(platform::FileExists(kList));
  ASSERT_EQ(UPDATE_CMP_LIBRARY(kWorkLibrary, library_, 0), kLmOk);
  EXPECT_EQ(ReadFile(kList), Sample("plain"));
  ASSERT_EQ(UPDATE_CMP_LIBRARY(kOtherLibrary, other_, 0), kLmOk);
  // An empty library still gets a list, of four zero bytes.
  EXPECT_EQ(ReadFile(kOtherLibrary + std::string(".acl")), std::string(4, '\0'));
}

TEST_F(ComponentListTest, OnlyAWholeListOfAReadSharedLibraryIsBelieved) {
  const std::vector<std::string> listed = {"OR2 1(1001) 0 0 or gate", "AND2 2(1001) 7 5 and gate"};
  // OR2 is deleted from the records but stands in the planted list, so one line means that the
  // records were read and two that the list was.
  ASSERT_EQ(LM_DELETE_OBJECT(library_, 1), kLmOk);
  WriteFile(kList, Sample("plain"));
  EXPECT_THAT(AllObjects(), ElementsAre(listed[1]));

  ASSERT_EQ(LM_CHANGE_ACS_MODE(library_, kLmReadShared, nullptr), kLmOk);
  for (const std::string& file : {Sample("plain"), Sample("compressed")}) {
    WriteFile(kList, file);
    EXPECT_EQ(AllObjects(), listed);
    // An empty file, one cut after nine bytes and one without its last four must each be passed
    // over for the records.
    for (const size_t size : {size_t{0}, size_t{9}, file.size() - 4}) {
      WriteFile(kList, file.substr(0, size));
      EXPECT_THAT(AllObjects(), ElementsAre(listed[1])) << size;
    }
  }
}

TEST_F(ComponentListTest, FollowsSynonymsInUseOfAReadSharedLibrary) {
  const std::vector<std::string> listed = {"OR2 1(1001) 0 0 or gate", "AND2 2(1001) 7 5 and gate"};
  ASSERT_EQ(UPDATE_CMP_LIBRARY(kWorkLibrary, library_, 0), kLmOk);
  ASSERT_EQ(LM_CHANGE_ACS_MODE(library_, kLmReadShared, nullptr), kLmOk);
  ASSERT_EQ(LM_SYNONYM_IN_USE(library_, 2, "alias"), kLmOk);
  // The synonym takes the next key, 3, and AND2's values, though the list was written before it
  // existed.
  EXPECT_THAT(AllObjects(), ElementsAre(listed[0], listed[1], "ALIAS 3(1001) 7 5 and gate"));
  ASSERT_EQ(LM_DELETE_SYNONYMS_IN_USE(library_, 2), kLmOk);
  EXPECT_EQ(AllObjects(), listed);
}

TEST_F(ComponentListTest, IsWrittenWhereTheNetworkLayoutHasIt) {
  ASSERT_EQ(LM_CHANGE_LIB(library_, 1), 1);
  ASSERT_EQ(UPDATE_CMP_LIBRARY(kWorkLibrary, library_, 0), kLmOk);
  ASSERT_EQ(LM_DELETE_OBJECT(library_, 1), kLmOk);
  ASSERT_EQ(LM_CHANGE_ACS_MODE(library_, kLmReadShared, nullptr), kLmOk);
  // The records hold one object by now, so a count of two has to come from the list written before
  // the deletion.
  EXPECT_EQ(AllObjects().size(), 2);
}

TEST_F(ComponentListTest, AFailureLeavesNoStaleList) {
  WriteFile(kList, Sample("plain"));
  WriteFile(kWorkLibrary + std::string(".DIR"), "no record file");
  EXPECT_NE(UPDATE_CMP_LIBRARY(kWorkLibrary, library_, 0), kLmOk);
  EXPECT_FALSE(platform::FileExists(kList));
  EXPECT_EQ(UPDATE_CMP_LIBRARY("D:\\NOWHERE\\OTHER", other_, 0), 1506);
}

TEST_F(ComponentListTest, ASystemLibraryIsListedUnderItsNewIdOnly) {
  CountOf(library_);
  StartTracing();
  // The second round asks for the id that the library already has, which must not count as taken.
  for (int time = 0; time < 2; ++time) {
    ASSERT_EQ(LM_SET_SYS_ATTR_AND_ID(kWorkLibrary, 40), kLmOk);
    EXPECT_EQ(PathOf(40), kWorkLibrary);
    EXPECT_EQ(PathOf(library_), "");
    EXPECT_EQ(ListEntries().size(), 2);
  }
  EXPECT_THAT(log_.Texts(), ::testing::Contains(::testing::EndsWith(platform::Format(
                                "LM_Set_Sys_Attr_And_ID for '%s' - ID -'40'", kWorkLibrary))));
  EXPECT_EQ(ReadFile(kList), Sample("plain"));

  ASSERT_EQ(LM_DETACH_LIB(40), kLmOk);
  RestartSession();
  int16_t id = 0;
  // The library has been detached, so the id 40 has to come from its header.
  ASSERT_EQ(LM_GET_LIB_ID(kWorkLibrary, &id), kLmOk);
  EXPECT_EQ(id, 40);
  EXPECT_EQ(+InfoOf(id).access, kLmReadShared);
}

TEST_F(ComponentListTest, TheHeaderKeepsItsIdWhenTheListCannotBeWritten) {
  const std::string before = ReadFile(kProductIni);
  // Of the two files only the list is replaced by a rename.
  SetDiskHook([](const DiskChange& change) { return change.inode != 0 || !change.needs_space; });
  EXPECT_EQ(LM_SET_SYS_ATTR_AND_ID(kWorkLibrary, 40), 1003);
  SetDiskHook({});
  EXPECT_EQ(ReadFile(kProductIni), before);
  EXPECT_EQ(+InfoOf(library_).access, kLmReadWrite);
  // A new session shows that the old id and access stand in the files and not just in memory.
  RestartSession();
  EXPECT_EQ(PathOf(library_), kWorkLibrary);
  EXPECT_EQ(+InfoOf(library_).access, kLmReadWrite);
}

TEST_F(ComponentListTest, AnIdThatCannotBeHadChangesNothing) {
  // Id 41 is listed for a library that cannot be reached, and must be refused just like the id of
  // an attached one.
  platform::WriteIni(kProductIni, "Library_List", "41", "D:\\UNPLUGGED\\LIB");
  const std::string before = AllFiles() + ReadFile(kProductIni);
  EXPECT_EQ(LM_SET_SYS_ATTR_AND_ID(kWorkLibrary, other_), 2005);
  EXPECT_EQ(LM_SET_SYS_ATTR_AND_ID(kWorkLibrary, 41), 2005);
  EXPECT_EQ(LM_SET_SYS_ATTR_AND_ID(kWorkLibrary, 0), 3405);
  EXPECT_EQ(LM_SET_SYS_ATTR_AND_ID("", 40), 1106);
  EXPECT_EQ(LM_SET_SYS_ATTR_AND_ID("D:\\NOWHERE\\LIB", 40), 1000);
  EXPECT_EQ(AllFiles() + ReadFile(kProductIni), before);
}

}  // namespace
}  // namespace pexin::library
