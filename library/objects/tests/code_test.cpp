/*
 * Stores compiled code files, each holding one or more models, and follows what becomes of the
 * objects, the parts they share and the copied source file. PutCode creates or updates an object
 * for each model; where the pins no longer agree the user is asked, and an agreed replacement gets
 * a new key. Generics, Info and GetSymbol then show which parts an object refers to, and LiveBytes
 * and AllFiles show what the files hold.
 */
#include "library/objects/tests/objects_fixture.h"
#include "platform/text.h"

namespace pexin::library {
namespace {

using namespace std::string_literals;
using samples::CodeFile;
using samples::Patched;
using samples::Symbol;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kSource[] = "D:\\HDL\\gates.vhd";

class CodeTest : public ObjectsFixture {
 protected:
  CodeTest() { testing::WriteFile(kSource, "entity"); }

  // The buffer is sized from the model information, so that call must come first. Descriptors are
  // followed directly by values, as in "generics:v2".
  std::string Generics(const std::string& name) {
    const ModelInfo info = Info(name);
    std::string generics(info.descriptors_size + info.values_size, '-');
    const LM_STATUS status = LM_GET_GEN_DESCR_VAL(library_, info.key, generics.data());
    return status == kLmOk ? generics : Failure(status);
  }

  // Storing a model with a source puts a copy of that file beside the library, under the same file
  // name.
  const std::string copy_ = testing::kWorkLibraryDirectory + "gates.vhd"s;
  // Two pins in place of the usual three, which makes a store over an existing model a
  // replacement.
  const samples::Pins other_pins_ = {{"D"}, {"Q"}};
};

TEST_F(CodeTest, ModelsOfOneFileShareCodeSourceAndEqualData) {
  const CodeFile file{
      .models = {{"fast", "load", "1   2   3   ", "v1", 7, 8}, {"slow", "load", "", "v2"}, {"plain"}},
      .code = samples::Pattern(70'000),
      .generic_descriptors = "generics:",
      .attribute = 5};
  ASSERT_EQ(PutCode(file, kSource), kLmOk);
  EXPECT_THAT((std::vector{Key("fast"), Key("slow"), Key("plain")}), ElementsAre(1, 2, 3));
  EXPECT_EQ(user_.open_progress_windows, 0);
  EXPECT_EQ(user_.progress.back().text, "Object: PLAIN");

  const ModelInfo fast = Info("fast");
  EXPECT_EQ(static_cast<uint8_t>(fast.kind), kLmModelPlain | kLmModelHasSource);
  EXPECT_EQ(fast.attribute, 5);
  // Equal offsets show that the code is stored once for the file. The loading data, equal for fast
  // and slow, is shared in the same way, while generic values belong to one model.
  EXPECT_EQ(fast.model_offset, Info("plain").model_offset);
  EXPECT_EQ(fast.loading_position, Info("slow").loading_position);
  EXPECT_EQ(+ObjectInfo("fast").manufacturer, 7);
  EXPECT_EQ(+ObjectInfo("fast").technology, 8);
  EXPECT_EQ(ObjectInfo("fast").type, kLmTypeCode);
  EXPECT_EQ(Generics("slow"), "generics:v2");
  EXPECT_EQ(Generics("plain"), "generics:");

  std::string block(fast.model_size, '-');
  EXPECT_EQ(LM_GET_MODEL_DATA(library_, fast.model_offset, fast.model_size, block.data(), nullptr, 0), kLmOk);
  EXPECT_TRUE(block == samples::PinBlock(file.pins) + file.code);
  // The offset has to be the start of a stored block; one byte further on is refused.
  EXPECT_EQ(LM_GET_MODEL_DATA(library_, fast.model_offset + 1, fast.model_size, block.data(), nullptr, 0),
            1200);

  char path[kLmPathSize];
  EXPECT_EQ(LM_GET_MAP_PATH(library_, 3, path), kLmOk);
  EXPECT_EQ(path, copy_);
  EXPECT_EQ(testing::ReadFile(copy_), "entity");
}

TEST_F(CodeTest, GenericsMayBeValuesAloneOrAbsent) {
  PutCode({.models = {{.name = "values", .generic_values = "v"}, {"none"}}});
  EXPECT_EQ(Generics("values"), "v");
  EXPECT_EQ(Generics("none"), Failure(3412));
}

TEST_F(CodeTest, StoringAgainKeepsKeysAndOtherPartsAndCountsTheOldBlockOffOnce) {
  PutCode({.models = {{"one"}, {"two"}}, .attribute = 5});
  PutText("one", "attributes");
  ASSERT_EQ(PutCode({.models = {{"one"}, {"two"}}, .code = "longer compiled code"}), kLmOk);
  EXPECT_THAT(user_.boxes, IsEmpty());
  EXPECT_EQ(Key("two"), 2);
  // The second file brings no attribute and no text, and neither resets what the objects had.
  EXPECT_EQ(Info("two").attribute, 5);
  EXPECT_EQ(GetText("one"), "attributes");
  EXPECT_EQ(GetText("two"), "");
  // Both objects used one old block. Counted off once for each of them, the counter would end
  // below the size of the new block.
  EXPECT_EQ(LiveBytes(".MOD"), Info("one").model_size);
}

TEST_F(CodeTest, ANewPinOrderGivesTheObjectReorderedCopiesOfItsOwn) {
  const Symbol symbol{.numbering = "1   2   3   ", .contour_first = "aaabbbyyy", .contour_second = "outline"};
  PutSymbol({"one", "two", "untouched"}, symbol.Bytes());
  const samples::Pins pins = {{"B", 0x40}, {"Y", 0x80}, {"A", 0x40}};
  ASSERT_EQ(PutCode({.models = {{"one"}, {"two"}}, .pins = pins}), kLmOk);

  // Numbering takes four characters for each pin and the first contour three, so the order B, Y, A
  // turns "1   2   3   " into "2   3   1   " and "aaabbbyyy" into "bbbyyyaaa". The second contour
  // does not depend on pins.
  const Symbol reordered{pins, "", "2   3   1   ", "bbbyyyaaa", "outline"};
  EXPECT_EQ(GetSymbol("one"), reordered.Bytes());
  EXPECT_EQ(GetSymbol("two"), reordered.Bytes());
  // This object came from the same symbol but is not in the code file. Reordering the stored
  // symbol in place would have changed it too.
  EXPECT_EQ(GetSymbol("untouched"), symbol.Bytes());
}

TEST_F(CodeTest, AChangedKindOfPinAsksAndACancelledModelLeavesTheNextWhole) {
  PutCode({.models = {{"one"}, {"two"}}});
  user_.answers = {platform::Answer::kCancel, platform::Answer::kOk};
  // Both models carry equal values, which can be stored once for the two. Cancelling the first
  // must not leave the second without them. The call still returns kLmOk.
  ASSERT_EQ(PutCode({.models = {{.name = "one", .generic_values = "same"},
                                {.name = "two", .generic_values = "same"}},
                     .pins = {{"A", 0x80}, {"B", 0x40}, {"Y", 0x80}}}),
            kLmOk);
  EXPECT_EQ(Key("one"), 1);
  EXPECT_EQ(Generics("one"), Failure(3412));
  // Keys 1 and 2 were taken, so the replacement of "two" gets 3.
  EXPECT_EQ(Key("two"), 3);
  EXPECT_EQ(Generics("two"), "same");
}

TEST_F(CodeTest, ASourceFileGoesWithTheLastObjectThatNamesIt) {
  PutCode({.models = {{"one"}}}, kSource);
  Answer(platform::Answer::kOk);
  // The replaced object and its replacement name the same file, so giving up the old one must not
  // delete it.
  ASSERT_EQ(PutCode({.models = {{"one"}}, .pins = other_pins_}, kSource), kLmOk);
  // Here the source is the library's own copy, written in capitals. It must survive being stored
  // onto itself, and later count as the same name when "one" is deleted.
  ASSERT_EQ(PutCode({.models = {{"two"}}}, platform::ToUpper(copy_).c_str()), kLmOk);
  EXPECT_EQ(testing::ReadFile(copy_), "entity");

  EXPECT_EQ(LM_DELETE_OBJECT(library_, Key("one")), kLmOk);
  EXPECT_TRUE(platform::FileExists(copy_));
  Answer(platform::Answer::kOk);
  // The replacement has no source, so the last object naming the file is gone and the copy goes
  // with it.
  ASSERT_EQ(PutCode({.models = {{"two"}}, .pins = other_pins_}), kLmOk);
  EXPECT_FALSE(platform::FileExists(copy_));

  PutCode({.models = {{"three"}}}, kSource);
  EXPECT_EQ(LM_DELETE_OBJECT(library_, Key("three")), kLmOk);
  EXPECT_FALSE(platform::FileExists(copy_));
}

TEST_F(CodeTest, AStoredSourceNameCannotSteerTheDeletion) {
  const std::string outside = testing::kProjectDirectory + "design.sch"s;
  testing::WriteFile(outside, "years of work");
  // The first two names lead out of the library's directory, and the third is one of the library's
  // own files. Deleting the object succeeds for all three, but the named file must stay.
  for (const std::string& name : {"..\\design.sch"s, "../design.sch"s, "demo.mod"s}) {
    PutSymbol({"X"});
    SetField("X", kSourcePositionField, InsertRecord(".MAP", name + '\0'));
    // The stored length includes the terminating NUL.
    SetField("X", kSourceLengthField, static_cast<int32_t>(name.size() + 1));
    EXPECT_EQ(LM_DELETE_OBJECT(library_, Key("X")), kLmOk);
  }
  EXPECT_TRUE(platform::FileExists(outside));
  EXPECT_EQ(LM_IS_LIB_COMPLETE(testing::kWorkLibrary), 1);
}

TEST_F(CodeTest, BadInputIsRefusedBeforeAnythingIsWritten) {
  const CodeFile file{.models = {{"one", "load"}}, .generic_descriptors = "generics"};
  const std::string good = file.Bytes();
  // The file starts with a 28-byte header, which is why 27 bytes are too few, and goes on with 47
  // bytes for each model. A model's name fills the first 25 of them, so 25 letters leave no room
  // for its NUL. Descriptors of 65,536 bytes are one more than 16 bits can count.
  const std::pair<std::string, int> cases[] = {
      {"", 1201},
      {good.substr(0, 27), 1200},
      {CodeFile{.models = {{"one"}}, .code = ""}.Bytes(), 1004},
      {Patched(good, 0, 28 + 47 * 1395), 1200},            // more models than the file holds
      {Patched(good, 4, 5000), 1200},                      // pin area
      {Patched(good, 4, 3), 1200},                         // pins outside the pin area
      {Patched(good, 12, 5000), 1200},                     // descriptors of negative length
      {Patched(good, 20, 5000), 1200},                     // code of negative length
      {Patched(good, 28 + 29, 5000), 1200},                // loading
      {std::string(good).replace(28, 25, 25, 'N'), 1200},  // a name without an end
      {CodeFile{.models = {{"one"}}, .generic_descriptors = samples::Pattern(65'536)}.Bytes(), 1200},
  };
  const std::string before = AllFiles();
  for (const auto& entry : cases) {
    EXPECT_EQ(LM_PUT_CODE(nullptr, library_, Input(entry.first), nullptr), entry.second) << &entry - cases;
  }
  EXPECT_EQ(LM_PUT_CODE(nullptr, library_, "C:\\MISSING", nullptr), 702);
  EXPECT_EQ(PutCode(file, "D:\\missing.vhd"), 702);
  // The copy would take the name demo.dir beside the library, where the library's own directory
  // file already has it.
  testing::WriteFile("D:\\demo.dir", "not a directory");
  EXPECT_EQ(PutCode(file, "D:\\demo.dir"), 3405);
  EXPECT_EQ(AllFiles(), before);
}

TEST_F(CodeTest, TheTechnologyListNamesTheOtherVariantsOnce) {
  PutSymbol({"unrelated"});
  PutCode({.models = {{.name = "fast", .generic_values = "1"},
                      {.name = "alias", .generic_values = "1"},
                      {.name = "slow", .generic_values = "2"}}});
  PutCode({.models = {{.name = "alone", .generic_values = "3"}}});
  int16_t count = -1;
  EXPECT_EQ(LM_GET_TECHNOLOGY_LIST_SIZE(library_, Key("alone"), &count), kLmOk);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(LM_GET_TECHNOLOGY_LIST_SIZE(library_, Key("fast"), &count), kLmOk);
  // Of the models in the file, "alias" has the same values as "fast" and is no other variant,
  // which leaves "slow". Objects from other files do not count.
  ASSERT_EQ(count, 1);

  // The fetch takes neither library nor key: it hands out the list made by the last size call, and
  // does so once. The zeroed entries show that the second fetch adds nothing.
  LM_TECH_ENTRY entries[3] = {};
  LM_GET_TECHNOLOGY_LIST(3, entries);
  LM_GET_TECHNOLOGY_LIST(1, entries + 1);
  EXPECT_STREQ(entries[0].name, "SLOW");
  EXPECT_EQ(+entries[0].key, Key("slow"));
  EXPECT_EQ(+entries[1].key, 0);
}

}  // namespace
}  // namespace pexin::library
