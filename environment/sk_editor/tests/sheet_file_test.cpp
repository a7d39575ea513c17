/*
 * Checks Decode and Encode against one sample sheet. The first test takes kSheet through a round
 * trip. The other two edit its text with platform::ReplaceAll before decoding it, and expect the
 * same sheet in one case and a refusal in the other.
 */
#include "environment/sk_editor/sheet_file.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/text.h"

namespace pexin::sheet {
namespace {

// The instance's name holds a quote, a backslash, a control character and an é, so escapes and
// text outside ASCII are covered in both directions. The edits in the tests below match this text
// letter by letter, spacing included.
constexpr std::string_view kSheet = R"({ "width": 2200, "height": 1700,
  "instances": [ { "name": "U\"1\\\u0001é", "type": "BUF", "x": 1080, "y": 840, "width": 80, "height": 80,
                   "attributes": ["A=1"],
                   "pins": [ { "name": "A", "x": 1080, "y": 880 }, { "name": "Y", "x": 1160, "y": 880 } ] } ],
  "connections": [ { "kind": "pin", "instance": 0, "pin": 0 },
                   { "kind": "port", "name": "IN", "x": 1060, "y": 880, "direction": 1, "orientation": 0 },
                   { "kind": "label", "name": "N", "x": 20, "y": 40, "orientation": 3 },
                   { "kind": "junction", "x": 60, "y": 80 } ],
  "nets": [ { "wires": [ { "from": 0, "to": 1, "points": [ [1080, 880], [1060, 880] ] } ],
              "labels": [ { "name": "IN", "x": 1070, "y": 880 } ] } ] })";

TEST(SheetFile, WhatIsDecodedIsEncodedAsTheSameJson) {
  const Sheet sheet = Decode(kSheet).value();
  EXPECT_EQ(sheet.instances.at(0).name, "U\"1\\\x01\xe9");
  // Compared as parsed JSON, so the order of members and the white space that Encode chooses do
  // not count.
  EXPECT_EQ(nlohmann::json::parse(Encode(sheet)), nlohmann::json::parse(kSheet));
}

// Only the members that a sheet uses count, the last of a repeated one, so what else a record holds does not
// matter.
TEST(SheetFile, OtherMembersAreSkipped) {
  const std::pair<std::string_view, std::string_view> kChanges[] = {
      {R"("width": 2200)",
       R"("width": "wide", "notes": [{"a": [true, false, null, -1.5e-3]}, {}], "width": 2200)"},
      {R"("pin": 0 })", R"("pin": 0, "x": "unused", "name": "\ud83d\ude00" })"},
      {R"("to": 1,)", R"("to": 1e9, "to": 1,)"},
      {R"([1060, 880])", R"([1060, 880, "more"])"},
      {"{ \"width\"", "\xEF\xBB\xBF {\r\n\t\"width\""},
  };
  // Sheet has no operator==, so the sheets are compared by their encoded text.
  const std::string expected = Encode(Decode(kSheet).value());
  for (const auto& [from, to] : kChanges) {
    const auto sheet = Decode(platform::ReplaceAll(kSheet, from, to));
    ASSERT_TRUE(sheet) << to;
    EXPECT_EQ(Encode(*sheet), expected) << to;
  }
}

TEST(SheetFile, ADamagedSheetIsRefused) {
  // The replacements own their text because one is built at run time. The bad indices are one past
  // the end: instance 0 has pins 0 and 1, and the connections are 0 to 3. The last entry gives its
  // length, 7 characters and a zero byte, since the zero would otherwise end the string.
  const std::pair<std::string_view, std::string> kDamage[] = {
      {"] } ] }", ""},
      {R"("height": 1700,)", ""},
      {"2200", "1e99"},
      {"2200", "18446744073709551615"},
      {R"("instance": 0)", R"("instance": -1)"},
      {R"("pin": 0)", R"("pin": 2)"},
      {R"("to": 1)", R"("to": 4)"},
      {", [1060, 880]", ""},
      {"junction", "bridge"},
      {"é", "€"},
      {R"("width": 2200)", R"("width": 2200, "width": 1.0)"},
      {"0, 880", "0, []"},
      // Text that is not JSON, in a member that is not used.
      {"2200,", R"(2200, "notes": - 1,)"},
      {"2200,", R"(2200, "notes": 1 .5,)"},
      {"2200,", R"(2200, "notes": 01,)"},
      {"2200,", R"(2200, "notes": [1,],)"},
      {"2200,", R"(2200, "notes": tru,)"},
      {"2200,", R"(2200, "notes": [1e-999, -1e999],)"},
      {"2200,", "2200, \"notes\": " + std::string(400, '9') + ","},
      {"2200,", R"(2200, "notes": "\ud800",)"},
      {"2200,", "2200, \"notes\": \"\xC0\x80\","},
      {"2200,", "2200, \"notes\": \"\t\","},
      {"] } ] }", "] } ] } x"},
      {"] } ] }", std::string("] } ] }\0", 8)},
  };
  for (const auto& [from, to] : kDamage) EXPECT_FALSE(Decode(platform::ReplaceAll(kSheet, from, to))) << to;
}

}  // namespace
}  // namespace pexin::sheet
