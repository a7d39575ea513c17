/*
 * Exercises an object's attribute list from the raw stored text up to the project services. The
 * fixture puts one symbol, gate, into the library; most tests change its list with Set or with raw
 * text from PutText, then read it back through Parameter, GetText or a fresh Param_List. A list is
 * saved as a whole, so the tests also check that a refused, failed or concurrent write loses no
 * entry. Calls with library 0 look the object up in the project instead.
 */
#include "library/objects/tests/objects_fixture.h"
#include "library/param_list/param_list.h"
#include "platform/text.h"
#include "shared/project.h"

namespace pexin::library {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::IsEmpty;

// '|' stands for the escape character.
std::string Escaped(const std::string& text) { return platform::ReplaceAll(text, "|", "\x1B"); }

class AttributeTest : public ObjectsFixture {
 protected:
  AttributeTest() { PutSymbol({"gate"}); }

  // The call's status is dropped, so the preset "none" is what tells a parameter that was not
  // found from one with an empty value.
  std::string Parameter(const char* name) {
    char value[kLmParameterSize] = "none";
    LM_GET_OBJECT_PARAMETER(library_, "gate", name, value);
    return value;
  }

  int Set(const std::string& name, const std::string& value) {
    return LM_SET_OBJECT_PARAMETER(library_, "gate", name.c_str(), value.c_str());
  }

  // Result, description, file, second schematic, no source.
  std::tuple<int, std::string, std::string, int, int> Describe(int16_t flags) {
    // The presets show which outputs a call has written: a failing call can leave no_source at -1,
    // as the macro test below expects.
    char description[project::kAttributeSize] = "?";
    char file[project::kAttributeSize] = "?";
    int16_t second = -1;
    int16_t no_source = -1;
    const int result =
        PCM_GET_MACRO_DESC(library_, "gate", description, file, &second, &no_source, nullptr, flags);
    return {result, description, file, second, no_source};
  }
};

TEST_F(AttributeTest, ASavedListIsInItsNormalForm) {
  // An empty second string means the stored text must come back unchanged. The others show the
  // repairs: a first number of 7 becomes 1, RGB goes to lower case, missing numbers are filled in,
  // an empty value gets no display numbers, and text after a NUL is dropped.
  const std::pair<std::string, std::string> cases[] = {
      {"==TYPE|1,0,rgb0,0,0,0,0,0=AND2|0,0,rgb0,0,0,0,0,0\n", ""},
      {"=A=x=y|1,-2,3,4,5,6,7,8=a=b|0,0,rgb-1,0,0,0,0,0\n", ""},
      {"==N|7,2,RGB16711680,4,5,6,7,8=|\n", "==N|1,2,rgb16711680,4,5,6,7,8=|\n"},
      {"==N|1,2,3=\n", "==N|1,2,3,0,0,0,0,0=|\n"},
      {"==N|=v\0==LOST|=v\n"s, "==N|0,0,rgb0,0,0,0,0,0=v|0,0,rgb0,0,0,0,0,0\n"},
  };
  for (const auto& [stored, saved] : cases) {
    PutText("gate", Escaped(stored));
    EXPECT_TRUE(Param_List(library_, "gate").Save());
    EXPECT_EQ(GetText("gate"), Escaped(saved.empty() ? stored : saved));
  }
  EXPECT_THAT(log_.messages, IsEmpty());
}

TEST_F(AttributeTest, MalformedLinesAreReportedAndSkipped) {
  PutText("gate", Escaped("junk\n==NAME=value\n==NAME|1\n==GOOD|1=" + std::string(5000, 'v') + "|1\n"));
  // The 5000 characters are cut to 255, and the three bad lines before GOOD do not keep it from
  // being found, here by a lower-case name.
  EXPECT_EQ(Parameter("good"), std::string(255, 'v'));
  EXPECT_THAT(log_.messages, ElementsAre("ie: missing first '=' separator", "ie: missing first ESC separator",
                                         "ie: missing third '=' separator"));
}

TEST_F(AttributeTest, TheObjectsOwnEntryComesFirstAndNeverOverwritesAPins) {
  PutText("gate", Escaped("=A=DELAY|1,2,3=5ns|\n"));
  EXPECT_EQ(Parameter("delay"), "5ns");
  EXPECT_EQ(Parameter("other"), "none");
  // The object has no entry of its own yet, so the read of "delay" fell back to pin A's. Set adds
  // an own entry beside it, which later reads prefer.
  EXPECT_EQ(Set("delay", "6ns"), 1);
  library_ = 0;
  EXPECT_EQ(Set("DELAY", "7ns"), 1);
  EXPECT_EQ(Parameter("delay"), "7ns");

  const Param_List list(0, "gate");
  ASSERT_EQ(list.entries().size(), 2);
  EXPECT_EQ(list.Find_Entry("a", "delay")->value, "5ns");
  // Set passes no display settings. The 3 is the third number of pin A's "1,2,3", so the new entry
  // took over the display of the one found before it.
  EXPECT_EQ(list.Find_Entry("", "delay")->name_display.colour_index, 3);
  // Find_Entry wants the exact pin and does not fall back to the object's own entry.
  EXPECT_EQ(list.Find_Entry("b", "delay"), nullptr);
}

TEST_F(AttributeTest, AnObjectWhoseListWasClearedNoLongerSharesItsSharersList) {
  const struct {
    const char* sharer;
    decltype(&LM_CREATE_EQUIVALENT) make;
  } kSharers[] = {{"EQUIVALENT", LM_CREATE_EQUIVALENT}, {"SYNONYM", LM_SYNONYM_IN_USE}};
  for (const auto& [sharer, make] : kSharers) {
    SCOPED_TRACE(sharer);
    const std::string object = std::string("OF_") + sharer;
    ASSERT_EQ(PutSymbol({object}), kLmOk);
    const auto get = [this](const std::string& name, const char* parameter) {
      char value[kLmParameterSize] = "none";
      LM_GET_OBJECT_PARAMETER(library_, name.c_str(), parameter, value);
      return std::string(value);
    };
    const auto set = [this](const std::string& name, const char* parameter, const char* value) {
      return LM_SET_OBJECT_PARAMETER(library_, name.c_str(), parameter, value);
    };
    ASSERT_EQ(set(object, "TYPE", "AND2"), 1);
    ASSERT_EQ(set(object, "DELAY", "5"), 1);
    ASSERT_EQ(make(library_, Key(object), sharer), kLmOk);
    const std::string shared = GetText(sharer);

    // From here the object must start a new list. If P went into the text it had shared, the two
    // checks on the sharer below would show it.
    ASSERT_EQ(PutText(object, ""), kLmOk);
    EXPECT_EQ(get(object, "TYPE"), "none");
    EXPECT_EQ(set(object, "P", "1"), 1);
    EXPECT_EQ(get(object, "P"), "1");
    EXPECT_EQ(get(object, "TYPE"), "none");
    EXPECT_EQ(GetText(sharer), shared);
    EXPECT_EQ(get(sharer, "P"), "none");

    // Each goes on with a list of its own.
    EXPECT_EQ(set(sharer, "DELAY", "6"), 1);
    EXPECT_EQ(get(sharer, "DELAY"), "6");
    EXPECT_EQ(get(sharer, "TYPE"), "AND2");
    EXPECT_EQ(get(object, "DELAY"), "none");
    // Clearing and storing once more checks that giving up the object's list does not take the
    // sharer's along.
    ASSERT_EQ(PutText(object, ""), kLmOk);
    ASSERT_EQ(PutText(object, "own text"), kLmOk);
    EXPECT_EQ(get(sharer, "DELAY"), "6");
    EXPECT_EQ(GetText(object), "own text");
  }
}

TEST_F(AttributeTest, AListThatWouldNotReadBackIsNotSaved) {
  Set("KEPT", "value");
  const std::string stored = GetText("gate");
  // Read back, the escape and the newline in this value would end the entry early and make a
  // second one named FORGED.
  EXPECT_EQ(Set("X", Escaped("v|\n==FORGED|=v")), 0);
  EXPECT_EQ(Set("X\n", "v"), 0);
  EXPECT_EQ(Set("X", std::string(256, 'v')), 0);

  Param_List bad_pin(library_, "gate");
  bad_pin.Put_Entry({.pin = "A=B", .name = "X"});
  EXPECT_FALSE(bad_pin.Save());
  // One long value is not the trouble here: 250 values of 255 characters come to 63,750 before
  // names and separators are added, and the list is refused as a whole.
  Param_List too_long(library_, "gate");
  for (int i = 0; i < 250; ++i)
    too_long.Put_Entry({.name = std::to_string(i), .value = std::string(255, 'v')});
  EXPECT_FALSE(too_long.Save());

  // Three refused Sets and two refused Saves, with one message each.
  EXPECT_EQ(log_.messages.size(), 5);
  EXPECT_EQ(GetText("gate"), stored);
}

TEST_F(AttributeTest, AListThatCouldNotBeReadIsNotReplaced) {
  Set("KEPT", "value");
  const std::string fig = testing::kWorkLibrary + ".FIG"s;
  platform::RenameFile(fig, "C:\\AWAY");
  Param_List list(library_, "gate", {.report_failed_read = true});
  // The file is back before Save, so the write itself could succeed. Save has to remember the
  // failed read, or a list holding just NEW would replace the one with KEPT.
  platform::RenameFile("C:\\AWAY", fig);
  list.Put_Entry({.name = "NEW"});
  EXPECT_FALSE(list.Save());
  EXPECT_EQ(Parameter("kept"), "value");

  EXPECT_EQ(LM_SET_OBJECT_PARAMETER(library_, "missing", "X", "v"), 0);
  EXPECT_THAT(log_.messages,
              ElementsAre("LM_Get_Simple_Object return 1200", "LM_Get_Simple_Object return 1200",
                          "LM_Put_Simple_Object return 1001"));
}

TEST_F(AttributeTest, TwoProcessesSettingParametersLoseNone) {
  constexpr int kEach = 20;
  const auto set_all = [this](const std::string& prefix) {
    for (int i = 0; i < kEach; ++i) Set(prefix + std::to_string(i), "v");
    return 0;
  };
  // The prefixes keep the names apart, so 20 from each process must give 40 entries. If one
  // process could write between the other's read and write, an entry would be overwritten and the
  // count would fall short.
  testing::ForkedChild child([&] { return set_all("child"); });
  set_all("parent");
  child.Wait();
  EXPECT_EQ(Param_List(library_, "gate").entries().size(), 2 * kEach);
}

TEST_F(AttributeTest, TheProjectServicesReadOneAttribute) {
  Set("SPEED", "fast");
  char value[project::kAttributeSize] = "untouched";
  EXPECT_EQ(PCM_GET_OBJECT_ATTRIBUTE(library_, "gate", "size", value), 0);
  EXPECT_STREQ(value, "untouched");
  EXPECT_EQ(PCM_GET_OBJECT_ATTRIBUTE(0, "gate", "speed", value), 1);
  EXPECT_STREQ(value, "fast");
}

TEST_F(AttributeTest, AMacroIsDescribedByItsSchematicOrElseItsAttributes) {
  const std::string directory = testing::kProjectDirectory;
  EXPECT_THAT(Describe(0), FieldsAre(1, "", "", 0, 1));
  Set("$DEF", "VHDL");
  Set("$FILE", "gate.vhd");
  EXPECT_THAT(Describe(0), FieldsAre(1, "VHDL", "gate.vhd", 0, 0));

  testing::WriteFile(directory + "gate.s01", "");
  EXPECT_THAT(Describe(0), FieldsAre(1, "SCHEMATIC", "gate.s01", 0, 0));
  testing::WriteFile(directory + "gate.s02", "");
  // Flag 1 puts the directory before the file name and flag 2 passes over the schematics, so 3
  // does both. The file gate.s02 turns the second-schematic output to 1.
  EXPECT_THAT(Describe(1), FieldsAre(1, "SCHEMATIC", directory + "gate.s01", 1, 0));
  EXPECT_THAT(Describe(2), FieldsAre(1, "VHDL", "gate.vhd", 0, 0));
  EXPECT_THAT(Describe(3), FieldsAre(1, "VHDL", directory + "gate.vhd", 0, 0));

  // With the directory in front, a name of 255 characters no longer fits. The call fails after the
  // description is written, which leaves the file empty and no_source at its preset.
  Set("$FILE", std::string(255, 'f'));
  EXPECT_THAT(Describe(3), FieldsAre(0, "VHDL", "", 0, -1));
}

TEST_F(AttributeTest, AMacrosTypeNeedsTheObject) {
  PutBlock("top", {.netlist = "nets"});
  int16_t type = -1;
  EXPECT_EQ(PCM_GET_MACRO_DESC(0, "top", nullptr, nullptr, nullptr, nullptr, &type, 2), 1);
  EXPECT_EQ(type, kLmTypeNetlist);
  EXPECT_EQ(PCM_GET_MACRO_DESC(library_, "missing", nullptr, nullptr, nullptr, nullptr, &type, 0), 0);
  EXPECT_EQ(PCM_GET_MACRO_DESC(77, "top", nullptr, nullptr, nullptr, nullptr, nullptr, 0), 0);
}

}  // namespace
}  // namespace pexin::library
