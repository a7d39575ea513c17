/*
 * Looks objects up by name or key, walks and lists them, in one library or across the project.
 * Library 0 stands for the project, searched in the order of its lib_order setting or else of its
 * library list. Both libraries hold an object BOTH under different keys, so a result shows which
 * of them answered. The list calls return chains of blocks that the caller frees, which Entries
 * does while noting how many entries each block held.
 */
#include "library/objects/tests/objects_fixture.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/system.h"
#include "shared/memory.h"

namespace pexin::library {
namespace {

using platform::Format;
using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::IsEmpty;

// The work library (1001) holds ONE and BOTH; the project's second library (1002) holds BOTH and TWO.
class LookupTest : public ObjectsFixture {
 protected:
  // PutSymbol stores into library_, so it is switched to the second library for a moment. BOTH
  // gets key 1 there and key 2 in the work library.
  LookupTest() {
    library_ = testing::CreateLibrary("D:\\LIBS\\STD");
    testing::AddToProject(library_);
    PutSymbol({"both", "two"});
    library_ = work_library_;
    PutSymbol({"one", "both"}, samples::Symbol{.comment = "a gate"}.Bytes());
  }

  struct Found {
    int status;
    int16_t library_id;
    std::string name;
    int32_t key;
  };

  // All three arguments go in and out. The name is padded to 64 bytes so that the call has room to
  // write one, and is cut at the first NUL afterwards.
  static Found Find(int16_t library_id, std::string name, int32_t key = 0) {
    name.resize(64);
    const LM_STATUS status = LM_GET_OBJECT_ID(&library_id, name.data(), &key);
    return {status, library_id, name.substr(0, name.find('\0')), key};
  }

  static void SetOrder(const std::string& order) {
    platform::WriteIni(testing::kProjectFile, "project", "lib_order", order);
  }

  // Frees the list, and notes its blocks' counts.
  template <typename Entry>
  std::vector<Entry> Entries(LM_LIST_BLOCK* list) {
    std::vector<Entry> entries;
    block_counts_.clear();
    while (list) {
      // The block is freed at the end of each pass, so its entries are copied and its next pointer
      // is read before that.
      const memory::UniqueBlock<LM_LIST_BLOCK> block(list);
      block_counts_.push_back(+block->count);
      for (const Entry& entry : LmEntries<Entry>(list)) entries.push_back(entry);
      list = block->next;
    }
    return entries;
  }

  std::vector<std::string> List(int16_t library_id, const char* pattern, int16_t filter = 0,
                                int32_t attribute = 0) {
    LM_LIST_BLOCK* list = nullptr;
    EXPECT_EQ(LM_LIST_OBJECTS(&library_id, pattern, attribute, filter, &list), kLmOk);
    std::vector<std::string> names;
    for (const auto& entry : Entries<LM_OBJ_LIST_ENTRY>(list)) {
      names.push_back(Format("%s %d(%d)", entry.name, +entry.key, +entry.library_id));
    }
    return names;
  }

  std::vector<std::string> Walk(int16_t order) {
    char comment[kLmCommentSize];
    LM_OBJ_INFO info{.comment = comment};
    std::vector<std::string> seen;
    // The end of a walk is a success with key 0, not an error status, so both have to be tested.
    for (LM_STATUS status = LM_GET_FIRST_OBJ(library_, &info, order); status == kLmOk && info.key != 0;
         status = LM_GET_NEXT_OBJ(library_, &info)) {
      seen.push_back(Format("%s: %s", info.name, comment));
    }
    // The walk's last call also clears the pointer to the caller's comment buffer, so the
    // structure needs a new one before another walk.
    EXPECT_EQ(+info.comment, nullptr);
    return seen;
  }

  std::vector<int> block_counts_;
};

TEST_F(LookupTest, FindsByNameOrKeyInOneLibraryOrTheProject) {
  EXPECT_THAT(Find(1002, "Both"), FieldsAre(0, 1002, "Both", 1));
  EXPECT_THAT(Find(0, "both"), FieldsAre(0, 1001, "both", 2));
  EXPECT_THAT(Find(0, "two"), FieldsAre(0, 1002, "two", 2));
  EXPECT_THAT(Find(1002, "", 2), FieldsAre(0, 1002, "TWO", 2));
  // A key other than 0 decides the match. The name is then neither compared nor replaced, though
  // an empty one is filled in, as the line before shows.
  EXPECT_THAT(Find(1002, "one", 2), FieldsAre(0, 1002, "one", 2));
  EXPECT_THAT(Find(0, "none"), FieldsAre(4, 0, "none", 0));
  EXPECT_EQ(Find(1001, "one", 9).status, 1001);
  EXPECT_EQ(Find(77, "one").status, 1000);

  PutSymbol({std::string(24, 'n')});
  // Names are cut to 24 characters before the search, so 30 letters find the object stored with
  // 24.
  EXPECT_EQ(Find(0, std::string(30, 'n')).key, 3);
  platform::SetTaskName("se");
  // Under this task name the status changes to 3401, but library and key are filled in as for any
  // hit.
  EXPECT_THAT(Find(0, "two"), FieldsAre(3401, 1002, "two", 2));
}

TEST_F(LookupTest, TheSearchOrderSkipsNonNumbersAndStopsAtAnUnknownLibrary) {
  SetOrder("0 x\t1002 1001");
  EXPECT_EQ(Find(0, "both").library_id, 1002);
  // Library 7 is not in the project, and the search ends there with 1000 although 1001, next in
  // the order, holds the object.
  SetOrder("7 1001");
  EXPECT_THAT(Find(0, "both"), FieldsAre(1000, 0, "both", 0));
  SetOrder("");
  EXPECT_EQ(Find(0, "both").status, 1001);
}

TEST_F(LookupTest, ModelInformationTellsAMissByItsKind) {
  library_ = 0;
  EXPECT_EQ(Info("two").library_id, 1002);
  EXPECT_EQ(Info("both").library_id, 1001);
  const ModelInfo miss = Info("none");
  // A miss is a successful call: the kind tells it, and the library is the last one searched.
  EXPECT_THAT(std::tuple(miss.status, miss.kind, miss.library_id, miss.key),
              FieldsAre(0, kLmModelNotFound, 1002, 0));
  // Unlike LM_GET_OBJECT_ID, this call refuses a name of 25 characters instead of cutting it.
  EXPECT_EQ(Info(std::string(25, 'n')).status, 3405);
  library_ = 77;
  EXPECT_EQ(Info("one").kind, kLmModelNoLibrary);
  library_ = 0;
  platform::RemoveIniSection(testing::kProjectFile, "libraries");
  EXPECT_EQ(Info("one").kind, kLmModelNoLibrary);
}

TEST_F(LookupTest, ModelInformationAndTypeAreFoundByKeyOrName) {
  char name[kLmNameSize] = "";
  int32_t key = 2;
  LM_MODEL_KIND kind = 0;
  EXPECT_EQ(LM_GET_MODEL_INFO(&library_, name, &key, nullptr, nullptr, nullptr, &kind, nullptr, nullptr,
                              nullptr, nullptr, nullptr),
            kLmOk);
  EXPECT_STREQ(name, "BOTH");
  EXPECT_EQ(kind, kLmModelPlain);

  const std::pair<samples::Block, LM_OBJ_TYPE> cases[] = {
      {{.netlist = "n"}, 2},
      {{.symbol = {.contour_first = "c"}, .netlist = "n"}, 4},
      {{.netlist = "n", .schematic = "s"}, 6},
  };
  for (const auto& [block, expected] : cases) {
    // The name was filled in by the call above, so this updates BOTH in the work library. An
    // update keeps the key, and 2 stays valid for the lookup by key.
    PutBlock(name, block);
    int16_t library_id = 0;
    LM_OBJ_TYPE by_key = -1;
    LM_OBJ_TYPE by_name = -1;
    LM_GET_OBJECT_TYPE(library_, key, &by_key);
    LM_GET_OBJECT_TYPE_EX(&library_id, name, &by_name);
    EXPECT_EQ(by_key, expected);
    EXPECT_EQ(by_name, expected);
  }
}

TEST_F(LookupTest, WithoutAnOrderAnyNumberOfLibrariesIsSearchedInFileOrder) {
  platform::RemoveIniKey(testing::kProjectFile, "project", "lib_order");
  for (int id = 3000; id < 3060; ++id)
    platform::WriteIni(testing::kProjectFile, "libraries", std::to_string(id), "D:\\");
  EXPECT_THAT(List(0, "b*"), ElementsAre("BOTH 2(1001)", "BOTH 1(1002)"));
  // Each of the 60 added entries fails to open and logs 1009, yet the search goes on. An unknown
  // library in lib_order would have ended it.
  EXPECT_EQ(log_.Numbers(), std::vector(60, 1009));
  library_ = 0;
  EXPECT_EQ(Info("two").key, 2);
}

TEST_F(LookupTest, WalksInStoredOrNameOrderWithComments) {
  EXPECT_THAT(Walk(kLmStoredOrder), ElementsAre("ONE: a gate", "BOTH: a gate"));
  // A damaged model length costs the comment but not the object. It also logs nothing: the one
  // message expected below is about BOTH.
  SetField("ONE", kModelLengthField, 147);
  EXPECT_THAT(Walk(kLmNameOrder), ElementsAre("BOTH: a gate", "ONE: "));
  SetField("BOTH", kModelOffsetField, 100'000);
  EXPECT_THAT(Walk(kLmNameOrder), ElementsAre("BOTH:   ", "ONE: "));
  EXPECT_THAT(log_.Texts(), ElementsAre("Symbol 'BOTH' - some data is corrupted"));
}

TEST_F(LookupTest, ListsFilterByPatternAndAttribute) {
  PutSymbol({"six"});
  LM_SET_OBJ_ATTRIB(library_, Key("one"), 2);
  LM_SET_OBJ_ATTRIB(library_, Key("six"), 6);
  EXPECT_THAT(List(0, "?o*"), ElementsAre("BOTH 2(1001)", "BOTH 1(1002)"));
  EXPECT_THAT(List(0, "t*"), ElementsAre("TWO 2(1002)"));
  // BOTH has attribute 0. The bit filter with 0 picks objects without attribute bits; with 6 it
  // picks those sharing a bit, so 2 matches as well as 6, while the equality filter takes just 6.
  EXPECT_THAT(List(1001, nullptr, kLmAttributeBits, 0), ElementsAre("BOTH 2(1001)"));
  EXPECT_THAT(List(1001, "", kLmAttributeBits, 6), ElementsAre("ONE 1(1001)", "SIX 3(1001)"));
  EXPECT_THAT(List(1001, "*", kLmAttributeEqual, 6), ElementsAre("SIX 3(1001)"));
  EXPECT_THAT(List(1001, "*", 3), IsEmpty());
  // No match gives a null list, not a block with no entries.
  EXPECT_THAT(block_counts_, IsEmpty());

  LM_CLOSE_ALL_FILES();
  // A library whose file is gone adds nothing, and the call still returns kLmOk, which List
  // checks.
  platform::RemoveFile("D:\\LIBS\\STD.VIS");
  EXPECT_THAT(List(0, "t*"), IsEmpty());
}

TEST_F(LookupTest, TheListOfAllObjectsHasEachNameOnce) {
  LM_LIST_BLOCK* list = nullptr;
  ASSERT_EQ(LM_LIST_ALL_OBJECTS(&list), kLmOk);
  std::vector<std::string> seen;
  for (const auto& entry : Entries<LM_ALL_OBJ_ENTRY>(list)) {
    seen.push_back(Format("%s(%d) %s", entry.name, +entry.library_id, entry.comment));
  }
  EXPECT_THAT(seen, ElementsAre("ONE(1001) a gate", "BOTH(1001) a gate", "TWO(1002) "));

  platform::RemoveIniSection(testing::kProjectFile, "libraries");
  ASSERT_EQ(LM_LIST_ALL_OBJECTS(&list), kLmOk);
  Entries<LM_ALL_OBJ_ENTRY>(list);
  // In contrast to LM_LIST_OBJECTS, an empty result here is one block with a count of 0, which has
  // to be freed too.
  EXPECT_THAT(block_counts_, ElementsAre(0));
}

TEST_F(LookupTest, TheHostListsTheProjectsObjectsAndGoesOnAfterADamagedLibrary) {
  const auto list = [] { return testing::RunProgram(testing::DeliveredProgram("pexin-host"), {"list"}); };
  const std::string second_library =
      "STD       BOTH                      symbol\n"
      "STD       TWO                       symbol\n";
  // The block takes the place of the symbol, and the comment goes with it, so ONE is listed
  // without one.
  PutBlock("one", {.netlist = "nets", .schematic = "sheet"});
  const testing::ProgramRun sound = list();
  EXPECT_EQ(sound.status.code, 0);
  EXPECT_EQ(sound.output,
            "DEMO      BOTH                      symbol   a gate\n"
            "DEMO      ONE                       block\n" +
                second_library);

  testing::WriteFile(testing::kWorkLibrary + std::string(".DIR"), "junk");
  const testing::ProgramRun damaged = list();
  // The exit code reports the damage, while the sound library is still listed in full.
  EXPECT_EQ(damaged.status.code, 1);
  EXPECT_EQ(damaged.output, second_library);
}

TEST_F(LookupTest, LongListsAreChainsOfBlocks) {
  samples::CodeFile file;
  for (int i = 0; i < 1169; ++i) file.models.push_back({Format("M%04d", i)});
  ASSERT_EQ(PutCode(file), kLmOk);

  EXPECT_EQ(List(library_, "*").back(), "ONE 1(1001)");
  // The 1169 models with ONE and BOTH make 1171 entries, one more than a block of this list holds.
  EXPECT_THAT(block_counts_, ElementsAre(1170, 1));

  LM_LIST_BLOCK* list = nullptr;
  ASSERT_EQ(LM_GET_OBJ_LIST(library_, &list), kLmOk);
  std::vector<std::string> commented;
  // The blocks are already freed here. The comments are allocations of their own that the copied
  // entries still point to, and each is released after its use.
  for (const LM_OBJ_INFO& info : Entries<LM_OBJ_INFO>(list)) {
    if (info.comment) commented.push_back(Format("%s: %s", info.name, +info.comment));
    FREE_MEM(info.comment);
  }
  EXPECT_THAT(commented, ElementsAre("BOTH: a gate", "ONE: a gate"));
  EXPECT_THAT(block_counts_, ElementsAre(885, 286));

  ASSERT_EQ(LM_LIST_ALL_OBJECTS(&list), kLmOk);
  Entries<LM_ALL_OBJ_ENTRY>(list);
  // These add up to 1172: the 1171 objects of the work library and TWO. The second BOTH is left
  // out. Larger entries mean fewer to a block, hence 393 here against 885 and 1170 above.
  EXPECT_THAT(block_counts_, ElementsAre(393, 393, 386));
}

}  // namespace
}  // namespace pexin::library
