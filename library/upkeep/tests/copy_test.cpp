/*
 * Tests copying, renaming and optimising: an object must come through with what it held, and a
 * refused call must write nothing. The first class works from a filled library towards an empty
 * one and compares answers, file sizes and positions. Where calls run under an offset dictionary,
 * parts shared in the source must be shared in the copy, and remembered positions must not outlive
 * a change to the target. The second class builds sixteen objects in many states, sends them
 * through several kinds of copy and the optimisation, and compares both answers and sharing.
 */
#include <array>
#include <set>

#include "library/upkeep/tests/upkeep_fixture.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/records/file.h"

namespace pexin::library {
namespace {

using namespace pexin::testing;
using ::testing::EndsWith;

class CopyTest : public UpkeepFixture {
 protected:
  CopyTest() { FillLibrary(work_library_); }

  // Growth of a data file tells whether a part was written again or an earlier copy was reused.
  static size_t OtherSize(const std::string& extension) { return ReadFile(kOtherLibrary + extension).size(); }

  // A copy names the source file in the library's directory, but does not bring it along.
  void ExpectSameObjects() {
    WriteFile("D:\\OTHER\\LIB\\COUNTER.VHD", "entity counter");
    EXPECT_EQ(ReadLibrary(other_), ReadLibrary(work_library_));
  }
};

TEST_F(CopyTest, ACopyHasEveryPartOfItsOwn) {
  // A null name keeps the object's own name. The keys from kAnd2 to kFaster follow one another, so
  // a plain loop covers them.
  for (int32_t key = kAnd2; key <= kFaster; ++key)
    ASSERT_EQ(LM_COPY_OBJECT(library_, other_, key, nullptr), kLmOk);
  ExpectSameObjects();
  library_ = other_;
  // Without an offset dictionary nothing is shared between calls: AND2 and NAND2 use one model in
  // the source, but each copy brings its own.
  EXPECT_NE(Info("AND2").model_offset, Info("NAND2").model_offset);
}

TEST_F(CopyTest, NewNamesAreStoredInUpperCaseAndCut) {
  // One letter and 30 more make 31 characters, of which 24 are kept: the first letter and the 23
  // of `cut`.
  const std::string tail(30, 'x');
  const auto name = [&](char first) { return first + tail; };
  int32_t ini_key = 0;
  EXPECT_EQ(LM_COPY_OBJECT(library_, library_, kMacro, name('a').c_str()), kLmOk);
  EXPECT_EQ(LM_COPY_OBJ_FROM_GROUP(library_, library_, kMacro, name('b').c_str(), 0, 0), kLmOk);
  EXPECT_EQ(LM_CREATE_EQUIVALENT(library_, kMacro, name('c').c_str()), kLmOk);
  EXPECT_EQ(LM_COPY_OBJECT_FOR_INI(library_, library_, Key(name('a')), name('d').c_str(), &ini_key), kLmOk);
  EXPECT_EQ(LM_RENAME_OBJ(library_, kMacro, name('e').c_str()), kLmOk);

  const std::string cut(23, 'X');
  // A copied or renamed object gets the name it came from as its second name, while an equivalent
  // gets its own. D is copied from A, so it names A and not MACRO.
  const std::pair<char, std::string> kSecondNames[] = {
      {'A', "MACRO"}, {'B', "MACRO"}, {'C', 'C' + cut}, {'D', 'A' + cut}, {'E', "MACRO"}};
  for (const auto& [first, second_name] : kSecondNames) {
    EXPECT_EQ(ObjectInfo(first + cut).name, first + cut);
    EXPECT_EQ(ObjectInfo(first + cut).second_name, second_name);
  }
  EXPECT_EQ(Key('D' + cut), ini_key);
  // Renaming keeps the key and frees the old name.
  EXPECT_EQ(Key('E' + cut), kMacro);
  EXPECT_EQ(Key("MACRO"), 0);
}

TEST_F(CopyTest, ARefusalWritesNothing) {
  ASSERT_EQ(StoreSymbol(other_, {"X"}, GateSymbol()), kLmOk);
  const std::string before = AllFiles();
  // Case does not matter, so "and2" is taken. Key 1 is the X stored above, and no object has key
  // 99.
  EXPECT_EQ(LM_COPY_OBJECT(other_, library_, 1, "and2"), 4006);
  EXPECT_EQ(LM_COPY_OBJECT(other_, library_, 1, ""), 3405);
  EXPECT_EQ(LM_COPY_OBJECT(other_, library_, 99, "NEW"), 1001);
  EXPECT_EQ(LM_COPY_OBJECT(77, library_, 1, "NEW"), 1000);
  EXPECT_EQ(LM_COPY_OBJ_FROM_GROUP(other_, library_, 99, "NEW", 0, 0), 1001);
  // Even the object's own name counts as taken for a rename.
  EXPECT_EQ(LM_RENAME_OBJ(library_, kAnd2, "and2"), 2002);
  EXPECT_EQ(LM_RENAME_OBJ(library_, kAnd2, "MACRO"), 2002);
  EXPECT_EQ(LM_RENAME_OBJ(library_, 99, "NEW"), 1001);
  EXPECT_EQ(LM_CREATE_EQUIVALENT(library_, kAnd2, "macro"), 2002);
  EXPECT_EQ(AllFiles(), before);

  LM_CLOSE_ALL_FILES();
  ASSERT_EQ(LM_CHANGE_ACS_MODE(library_, kLmReadShared, nullptr), kLmOk);
  // Changing the access may write to the library's files, so their content is recorded anew for
  // the second comparison.
  const std::string shared = AllFiles();
  EXPECT_EQ(LM_COPY_OBJECT(other_, library_, 1, nullptr), 1002);
  EXPECT_EQ(LM_COPY_TECHNOLOGY(0, other_, library_, 1), 1002);
  EXPECT_EQ(LM_RENAME_OBJ(library_, kAnd2, "NEW"), 1002);
  EXPECT_NE(LM_COPY_OBJECT_TO_RS(other_, library_, 1, nullptr), kLmOk);
  EXPECT_EQ(AllFiles(), shared);
}

TEST_F(CopyTest, CallsWithoutAWriteCheckReportAnUnknownLibrary) {
  EXPECT_EQ(LM_COPY_OBJ_FROM_GROUP(77, other_, kAnd2, nullptr, 0, 0), 1000);
  EXPECT_EQ(LM_COPY_OBJECT_TO_RS(library_, 77, kAnd2, nullptr), 1000);
  EXPECT_EQ(LM_CREATE_EQUIVALENT(77, kAnd2, "TWIN"), 1000);
  EXPECT_EQ(LM_PUT_GENERIC_VALUE(0, 77, kAnd2, "values"), 1000);
  EXPECT_EQ(log_.Texts(), std::vector<std::string>(4, "Cannot open library #77"));
}

TEST_F(CopyTest, ADamagedSourceAddsNoObject) {
  // MACRO's netlist and AND2's text now point to places that hold none, so both copies fail on
  // their source and must leave no object in the target.
  SetField("MACRO", kNetlistOffsetField, 1'000'000);
  SetField("AND2", kTextPositionField, 999);
  EXPECT_EQ(LM_COPY_OBJECT(library_, other_, kMacro, nullptr), 1200);
  ASSERT_EQ(LM_CREATE_OFFSET_DICTIONARY(), kLmOk);
  EXPECT_EQ(LM_COPY_OBJ_FROM_GROUP(library_, other_, kAnd2, nullptr, 0, 0), 43);
  EXPECT_EQ(CountOf(other_), 0);

  // It shares parts with the object whose copy was undone.
  const std::string symbol = GetSymbol("NAND2");
  // The dictionary is still in use. If it remembered parts of the undone copy, NAND2 would point
  // to data that the target no longer holds.
  EXPECT_EQ(LM_COPY_OBJ_FROM_GROUP(library_, other_, kNand2, nullptr, 0, 0), kLmOk);
  library_ = other_;
  EXPECT_EQ(GetSymbol("NAND2"), symbol);
}

TEST_F(CopyTest, ATechnologyIsCopiedOnceAndStopsAtATakenName) {
  const size_t empty = OtherSize(".MOD");
  ASSERT_EQ(LM_COPY_TECHNOLOGY(0, library_, other_, kFaster), kLmOk);
  library_ = other_;
  EXPECT_EQ(CountOf(other_), 2);
  // COUNTER and FASTER share one model, so the file grows by its size once. The equal positions
  // show that the copies still share it.
  EXPECT_EQ(OtherSize(".MOD"), empty + Info("COUNTER").model_size);
  EXPECT_EQ(Info("COUNTER").model_offset, Info("FASTER").model_offset);
  EXPECT_EQ(Info("COUNTER").loading_position, Info("FASTER").loading_position);

  ASSERT_EQ(PutSymbol({"NAND2"}), kLmOk);
  // AND2 is copied before the call meets the taken NAND2, and it stays. The target's own NAND2
  // keeps its empty comment.
  EXPECT_EQ(LM_COPY_TECHNOLOGY(0, work_library_, other_, kAnd2), 4006);
  EXPECT_EQ(GetComment("AND2"), "gate");
  EXPECT_EQ(GetComment("NAND2"), "");
}

TEST_F(CopyTest, AnEmptyNetlistDoesNotStandInForTheNextOne) {
  ASSERT_EQ(PutSymbol({"EMPTY", "FULL"}), kLmOk);
  // An empty netlist takes no room, so the one stored next has the same offset. Reuse judged by
  // the offset alone would give FULL a netlist of length 0.
  ASSERT_EQ(LM_PUT_NETLIST(nullptr, library_, Key("EMPTY"), Input("")), kLmOk);
  ASSERT_EQ(LM_PUT_NETLIST(nullptr, library_, Key("FULL"), Input("netlist")), kLmOk);
  ASSERT_EQ(PutText("EMPTY", "text"), kLmOk);
  ASSERT_EQ(PutText("EMPTY", ""), kLmOk);
  ASSERT_EQ(LM_COPY_TECHNOLOGY(0, library_, other_, Key("FULL")), kLmOk);
  library_ = other_;
  EXPECT_EQ(GetNetlist("FULL"), "netlist");
  EXPECT_EQ(+ObjectInfo("EMPTY").has_netlist, 1);
  EXPECT_EQ(GetText("EMPTY"), "");
}

TEST_F(CopyTest, AGroupKeepsItsSharedPartsShared) {
  ASSERT_EQ(LM_CREATE_EQUIVALENT(library_, kMacro, "TWIN"), kLmOk);
  const int32_t twin = Key("TWIN");
  ASSERT_EQ(LM_CREATE_OFFSET_DICTIONARY(), kLmOk);
  for (int32_t key = kAnd2; key <= kFaster; ++key)
    ASSERT_EQ(LM_COPY_OBJECT_TO_RS(library_, other_, key, nullptr), kLmOk);
  const std::pair sizes{OtherSize(".MOD"), OtherSize(".NET")};
  // MACRO was copied in the same run, so the model and netlist of its equivalent are there
  // already, and neither file may grow.
  ASSERT_EQ(LM_COPY_OBJ_FROM_GROUP(library_, other_, twin, nullptr, 0, 0), kLmOk);
  LM_DESTROY_OFFSET_DICTIONARY();

  EXPECT_EQ(std::pair(OtherSize(".MOD"), OtherSize(".NET")), sizes);
  ExpectSameObjects();
  library_ = other_;
  // Sharing is kept where the source has it and not added where it has none: AND2 and NAND2 have
  // one numbering between them, TWIN and MACRO one each.
  EXPECT_EQ(Info("AND2").numbering_position, Info("NAND2").numbering_position);
  EXPECT_NE(Info("TWIN").numbering_position, Info("MACRO").numbering_position);
}

TEST_F(CopyTest, ARunDoesNotMixUpLibrariesOrTheirOptimisedFiles) {
  const int16_t third = CreateLibrary("D:\\THIRD\\LIB\\THIRD");
  // The source library has to be part of what the dictionary goes by. With offset and length
  // alone, ALIEN would be given AND2's symbol.
  ASSERT_EQ(StoreSymbol(third, {"ALIEN"}, GateSymbol("gait")), kLmOk);  // where AND2 lies, and as long
  ASSERT_EQ(StoreSymbol(other_, {"DOOMED"}, GateSymbol("doomed")), kLmOk);
  ASSERT_EQ(LM_CREATE_OFFSET_DICTIONARY(), kLmOk);
  ASSERT_EQ(LM_COPY_OBJECT_TO_RS(library_, other_, kAnd2, nullptr), kLmOk);
  ASSERT_EQ(LM_COPY_OBJECT_TO_RS(third, other_, 1, nullptr), kLmOk);
  // DOOMED has key 1 and was stored first. Deleting it and optimising lets the copies behind it
  // move, so positions remembered from before must not serve NAND2.
  ASSERT_EQ(LM_DELETE_OBJECT(other_, 1), kLmOk);
  ASSERT_EQ(LM_OPTIM_LIB(nullptr, other_), kLmOk);
  ASSERT_EQ(LM_COPY_OBJECT_TO_RS(library_, other_, kNand2, nullptr), kLmOk);

  library_ = other_;
  EXPECT_EQ(GetSymbol("ALIEN"), GateSymbol("gait").Bytes());
  EXPECT_EQ(GetSymbol("NAND2"), GateSymbol("gate").Bytes());
}

TEST_F(CopyTest, ARunCopiesASchematicAgainWhenItsCopyWasReplaced) {
  const std::string block = GetBlock("MACRO");
  library_ = other_;
  ASSERT_EQ(LM_CREATE_OFFSET_DICTIONARY(), kLmOk);
  ASSERT_EQ(LM_COPY_OBJECT_TO_RS(work_library_, other_, kMacro, nullptr), kLmOk);
  // The target's MACRO no longer holds the schematic that the dictionary saw copied. AGAIN must
  // get the source's schematic, not this one.
  ASSERT_EQ(PutSchematic("MACRO", "another schematic"), kLmOk);
  ASSERT_EQ(LM_COPY_OBJECT_TO_RS(work_library_, other_, kMacro, "AGAIN"), kLmOk);
  EXPECT_TRUE(GetBlock("AGAIN") == block);
  EXPECT_THAT(log_.Texts(), ::testing::IsEmpty());
}

TEST_F(CopyTest, AGroupCopyBuildsOnTheObjectOfItsFinalName) {
  library_ = other_;
  // The target's AND2 has a netlist that must not slip into FRESH, even though the source object
  // is called AND2 as well.
  ASSERT_EQ(PutBlock("AND2", {.netlist = "old netlist"}), kLmOk);
  ASSERT_EQ(LM_COPY_OBJ_FROM_GROUP(work_library_, other_, kAnd2, "fresh", 0, 0), kLmOk);
  EXPECT_EQ(Info("FRESH").netlist_size, 0);

  // This copy lands on the existing AND2: the key stays 1 and the symbol is replaced, but the old
  // netlist remains because NAND2 brings none.
  ASSERT_EQ(LM_COPY_OBJ_FROM_GROUP(work_library_, other_, kNand2, "and2", 0, 0), kLmOk);
  EXPECT_EQ(Key("AND2"), 1);
  EXPECT_EQ(GetSymbol("AND2"), GateSymbol("gate").Bytes());
  EXPECT_EQ(GetNetlist("AND2"), "old netlist");
  EXPECT_EQ(CountOf(other_), 2);
}

TEST_F(CopyTest, TheSourceSurvivesAFullTable) {
  LM_CLOSE_ALL_FILES();
  std::vector<int16_t> open = {library_};
  while (open.size() < 20) open.push_back(CreateLibrary(platform::Format("D:\\MANY\\L%d", open.size())));
  // The vector holds library_ and 19 new libraries. Counting their objects brings each into use
  // before the copy needs its source and target together.
  for (const int16_t id : open) CountOf(id);
  EXPECT_EQ(LM_COPY_OBJECT(library_, other_, kMacro, nullptr), kLmOk);
  EXPECT_EQ(CountOf(other_), 1);
}

TEST_F(CopyTest, ObjectsThatShareTextAndSchematicOutliveEachOthersChanges) {
  ASSERT_EQ(PutText("MACRO", "first"), kLmOk);
  ASSERT_EQ(LM_CREATE_EQUIVALENT(library_, kMacro, "TWIN"), kLmOk);
  ASSERT_EQ(LM_SYNONYM_IN_USE(library_, kMacro, "ALIAS"), kLmOk);
  // Three objects but one record: TWIN and ALIAS refer to MACRO's block.
  EXPECT_EQ(RecordCount(".BLK"), 1);
  const std::string block = GetBlock("MACRO");

  // The two parts behave differently. A new schematic belongs to MACRO alone, while new text is
  // seen through TWIN and ALIAS too, and what they use must survive the deletion of MACRO.
  ASSERT_EQ(PutSchematic("MACRO", "another schematic"), kLmOk);
  ASSERT_EQ(PutText("MACRO", "a longer second text"), kLmOk);
  EXPECT_THAT(GetBlock("MACRO"), EndsWith("another schematic"));
  ASSERT_EQ(LM_DELETE_OBJECT(library_, kMacro), kLmOk);
  for (const char* name : {"TWIN", "ALIAS"}) {
    EXPECT_TRUE(GetBlock(name) == block) << name;
    EXPECT_EQ(GetText(name), "a longer second text");
  }
}

// A library whose objects stand in every state that the writers leave, and what its copies tell of them.
class CarriedStatesTest : public UpkeepFixture {
 protected:
  static constexpr char kCopied[] = "D:\\COPIED\\LIB\\";
  static constexpr char kThird[] = "D:\\THIRD\\LIB\\THIRD";

  void SetUp() override {
    using samples::Pattern;
    // A failed ASSERT leaves just the lambda, so the set-up goes on after it; the name in the
    // message tells which write it was.
    const auto netlist = [&](const char* name, const std::string& bytes) {
      ASSERT_EQ(LM_PUT_NETLIST(nullptr, library_, Key(name), Input(bytes)), kLmOk) << name;
    };
    // Both parts of a contour go in as one buffer with two lengths, either of which may be 0.
    const auto contour = [&](const char* name, const std::string& first, const std::string& second) {
      ASSERT_EQ(LM_PUT_FACE_CONTOUR(nullptr, library_, Key(name), (first + second).data(), first.size(),
                                    second.size()),
                kLmOk)
          << name;
    };
    const auto loading = [&](const char* name, const std::string& bytes) {
      ASSERT_EQ(LM_PUT_PIN_LOADING(nullptr, library_, Key(name), bytes.data(), bytes.size()), kLmOk) << name;
    };
    const auto screen = [&](const std::vector<std::string>& names, const std::string& data) {
      ASSERT_EQ(LM_PUT_SCREEN_DESCR(nullptr, library_, Input(samples::ScreenFile(names, data))), kLmOk);
    };

    ASSERT_EQ(PutSymbol({"BARE"}), kLmOk);  // a model and nothing else
    ASSERT_EQ(PutSymbol({"TWIN1", "TWIN2"}, GateSymbol("twins").Bytes()), kLmOk);
    ASSERT_EQ(PutSymbol({"FIRST", "SECOND", "NOCONTOUR", "EMPTIED", "NONET"}, GateSymbol("one").Bytes()),
              kLmOk);
    ASSERT_EQ(PutBlock("FILLED", {.symbol = GateSymbol("filled"),
                                  .netlist = Pattern(5000, 1),
                                  .schematic = Pattern(40'000, 2),
                                  .trailer = "trailer"}),
              kLmOk);
    ASSERT_EQ(PutBlock("SCHEMATIC", {.netlist = "n", .schematic = "s"}), kLmOk);
    WriteFile("C:\\IN\\COUNTER.VHD", "entity counter");
    ASSERT_EQ(PutCode({.models = {{"COUNTER", "loading", "1   2   3   ", "slow values"},
                                  {"FASTER", "loading", "1   2   3   ", "fast values"}},
                       .generic_descriptors = "generic descriptors"},
                      "C:\\IN\\COUNTER.VHD"),
              kLmOk);
    ASSERT_EQ(PutCode({.models = {{"PLAIN"}}, .code = "plain code"}), kLmOk);

    // Contours with one or both parts empty; the netlists make the contour tell in the type.
    for (const char* name : {"FIRST", "SECOND", "NOCONTOUR", "EMPTIED"}) netlist(name, "netlist");
    contour("FIRST", "abcdefghi", "");
    contour("SECOND", "", "drawing");
    contour("NOCONTOUR", "", "");
    contour("COUNTER", "abcdefghi", "drawing");
    contour("PLAIN", "", "");

    // An empty netlist has the offset of the next one.
    netlist("NONET", "");
    // Written right after NONET's empty netlist, so both have the same offset while only this one
    // has content.
    netlist("TWIN1", "twin netlist");

    // Filled, then emptied.
    ASSERT_EQ(PutText("EMPTIED", "text"), kLmOk);
    ASSERT_EQ(PutText("EMPTIED", ""), kLmOk);
    loading("EMPTIED", "loading");
    loading("EMPTIED", "");
    loading("FASTER", "");  // shared with COUNTER until now
    contour("EMPTIED", "", "");
    netlist("EMPTIED", "");
    screen({"EMPTIED"}, "screen");
    Answer(platform::Answer::kOk);
    screen({"EMPTIED", "NONET", "PLAIN"}, "");

    // Filled and shared.
    ASSERT_EQ(LM_PUT_INI(nullptr, library_, Key("FILLED"), Input("initial state")), kLmOk);
    ASSERT_EQ(PutText("FILLED", "filled text"), kLmOk);
    ASSERT_EQ(PutText("COUNTER", "counter text"), kLmOk);
    ASSERT_EQ(LM_PUT_INI(nullptr, library_, Key("COUNTER"), Input("counter state")), kLmOk);
    loading("FILLED", "filled loading");
    screen({"FILLED"}, Pattern(300, 3));
    screen({"TWIN1", "TWIN2", "COUNTER"}, "shared screen");
    // The equivalents are made after FILLED has its parts, so that there is something to share.
    // CLEARED and REFILLED then part from it by losing their text.
    ASSERT_EQ(LM_CREATE_EQUIVALENT(library_, Key("FILLED"), "EQUIV"), kLmOk);
    ASSERT_EQ(LM_CREATE_EQUIVALENT(library_, Key("FILLED"), "CLEARED"), kLmOk);
    ASSERT_EQ(PutText("CLEARED", ""), kLmOk);  // its record still holds the text of the others
    // Cleared and written again: a list of its own.
    ASSERT_EQ(LM_CREATE_EQUIVALENT(library_, Key("FILLED"), "REFILLED"), kLmOk);
    ASSERT_EQ(PutText("REFILLED", ""), kLmOk);
    ASSERT_EQ(LM_SET_OBJECT_PARAMETER(library_, "REFILLED", "P", "1"), 1);
    // Emptying and refilling the equivalents must not have reached the text they shared.
    ASSERT_EQ(GetText("FILLED"), "filled text");

    // There are two sets of expected answers: this one for a whole library or group, the next for
    // objects copied singly, where sharing is lost.
    answers_ = ReadEveryAnswer(library_, Family::kListed);
    own_answers_ = ReadEveryAnswer(library_, Family::kLeftOut);
    shared_ = SharedParts(kWorkLibrary);
    // Thirteen names stored directly and three equivalents; a missing object would show here.
    ASSERT_EQ(answers_.size(), 16);
    for (const auto& [name, answers] : answers_) keys_.push_back(Key(name));
  }

  // For each part, the objects that share one: the same position and the same length. Where the parts lie
  // is not compared.
  static std::string SharedParts(const std::string& library) {
    // Each part's position, followed by its length.
    constexpr std::array<size_t, 12> kPositionFields = {
        kModelOffsetField,           kGenericDescriptorsPositionField,
        kGenericValuesPositionField, kLoadingPositionField,
        kNumberingPositionField,     kNetlistOffsetField,
        kBlockPositionField,         kContourPositionField,
        kSourcePositionField,        kInitialStatePositionField,
        kScreenPositionField,        kTextPositionField};
    // One map for each part, from position and length to the names found there. The length matters
    // because an empty part can have the position of the next: NONET and TWIN1 have the same
    // netlist offset but share no netlist.
    std::array<std::map<std::pair<int32_t, int64_t>, std::set<std::string>>, kPositionFields.size()> sharers;
    records::File dir;
    EXPECT_EQ(dir.Open(HostPath(library + ".DIR"), records::Mode::kReadOnly), records::Status::Ok);
    platform::Bytes record;
    for (records::Status status = dir.StepFirst(record); status == records::Status::Ok;
         status = dir.StepNext(record)) {
      platform::ByteReader reader(record);
      reader.Seek(kNameField);
      const std::string name(reader.Text());
      for (size_t part = 0; part < kPositionFields.size(); ++part) {
        reader.Seek(kPositionFields[part]);
        const int32_t position = reader.I32();
        int64_t length = reader.I32();
        if (kPositionFields[part] == kContourPositionField) {  // its length is that of both parts
          reader.Seek(kContourSecondLengthField);
          length += reader.I32();
        }
        // Position 0 is taken as having no such part; otherwise objects that lack it would appear
        // to share it.
        if (position != 0) sharers[part][{position, length}].insert(name);
      }
    }
    std::string shared;
    for (size_t part = 0; part < sharers.size(); ++part) {
      // Sorted by names and not by position, so two libraries give the same text though their
      // parts lie elsewhere. A group in the first part would read "part 0: TWIN1 TWIN2; ".
      std::set<std::string> groups;
      for (const auto& [place, names] : sharers[part]) {
        std::string group;
        for (const std::string& name : names) group += " " + name;
        if (names.size() > 1) groups.insert(group);
      }
      for (const std::string& group : groups) shared += platform::Format("part %d:%s; ", part, group);
    }
    return shared;
  }

  // The copies name the models' source file, which only a copy of the library brings along.
  static LibraryState AnswersOf(int16_t library_id, Family family) {
    char directory[kLmPathSize] = {};
    EXPECT_EQ(LM_GET_LIB_NAME(library_id, directory), kLmOk);
    WriteFile(std::string(platform::DirectoryPart(directory)) + "COUNTER.VHD", "entity counter");
    return ReadEveryAnswer(library_id, family);
  }

  // Object by object, so that a difference can be read.
  static void ExpectSame(const LibraryState& actual, const LibraryState& expected, const std::string& what) {
    // The loop looks up expected names alone, so the size check is what catches a surplus object.
    EXPECT_EQ(actual.size(), expected.size()) << what;
    for (const auto& [name, answers] : expected) {
      const auto found = actual.find(name);
      EXPECT_TRUE(found != actual.end() && found->second == answers)
          << what << ", " << name << ":\n  " << (found != actual.end() ? found->second : "missing")
          << "\nexpected\n  " << answers;
    }
  }

  LibraryState answers_;
  LibraryState own_answers_;
  std::string shared_;
  std::vector<int32_t> keys_;
};

TEST_F(CarriedStatesTest, EveryStateComesThroughCopiesAndOptimisationUnchanged) {
  // Each object on its own, so only what it holds of its own can be compared.
  for (const int32_t key : keys_) ASSERT_EQ(LM_COPY_OBJECT(library_, other_, key, nullptr), kLmOk) << key;
  ExpectSame(AnswersOf(other_, Family::kLeftOut), own_answers_, "copied into another library");

  const int16_t third = CreateLibrary(kThird);
  // The dictionary lasts over the whole loop. Without it each call would bring parts of its own,
  // and the comparison with shared_ would fail.
  ASSERT_EQ(LM_CREATE_OFFSET_DICTIONARY(), kLmOk);
  for (const int32_t key : keys_)
    ASSERT_EQ(LM_COPY_OBJ_FROM_GROUP(library_, third, key, nullptr, 0, 0), kLmOk) << key;
  LM_DESTROY_OFFSET_DICTIONARY();
  ExpectSame(AnswersOf(third, Family::kListed), answers_, "copied as a group");
  EXPECT_EQ(SharedParts(kThird), shared_);

  ASSERT_TRUE(platform::MakeDirectories(kCopied));
  ASSERT_EQ(LM_COPY_LIB(library_, kCopied), kLmOk);
  int16_t copied = 0;
  ASSERT_EQ(LM_GET_LIB_ID((std::string(kCopied) + "DEMO").c_str(), &copied), kLmOk);
  // Read directly and not through AnswersOf, because the source file has to come with the library
  // and must not be put there by the test.
  ExpectSame(ReadEveryAnswer(copied, Family::kListed), answers_, "in a copy of the library");
  EXPECT_EQ(SharedParts(std::string(kCopied) + "DEMO"), shared_);

  // Copies inside the library, which the optimisation then carries too.
  for (const auto& [name, answers] : own_answers_)
    ASSERT_EQ(LM_COPY_OBJECT(library_, library_, Key(name), ("C" + name).c_str()), kLmOk) << name;
  // The copies have a C before their names, CBARE for BARE, which is taken off again so that they
  // can be compared with the originals.
  const LibraryState with_copies = ReadEveryAnswer(library_, Family::kLeftOut);
  LibraryState copies;
  for (const auto& [name, answers] : own_answers_) copies[name] = with_copies.at("C" + name);
  ExpectSame(copies, own_answers_, "copied inside the library");
  // Recorded with the copies in place, so the optimisation has to keep both the originals' sharing
  // and the copies' separate parts.
  const LibraryState before = ReadEveryAnswer(library_, Family::kListed);
  const std::string shared = SharedParts(kWorkLibrary);
  ASSERT_EQ(LM_OPTIM_LIB(nullptr, library_), kLmOk);
  ExpectSame(ReadEveryAnswer(library_, Family::kListed), before, "optimised");
  EXPECT_EQ(SharedParts(kWorkLibrary), shared);

  // The cleared text still lies where the others' does, and is written apart from theirs.
  for (const int16_t id : {copied, work_library_}) {
    library_ = id;
    ASSERT_EQ(PutText("CLEARED", "written again"), kLmOk);
    EXPECT_EQ(GetText("CLEARED"), "written again");
    EXPECT_EQ(GetText("EQUIV"), "filled text");
    EXPECT_EQ(GetText("FILLED"), "filled text");
  }
}

}  // namespace
}  // namespace pexin::library
