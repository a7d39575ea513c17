#include "environment/sk_editor/sheet_file.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/text.h"

namespace pexin::sheet {
namespace {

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
  EXPECT_EQ(nlohmann::json::parse(Encode(sheet)), nlohmann::json::parse(kSheet));
}

TEST(SheetFile, ADamagedSheetIsRefused) {
  const std::pair<std::string_view, std::string_view> kDamage[] = {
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
  };
  for (const auto& [from, to] : kDamage) EXPECT_FALSE(Decode(platform::ReplaceAll(kSheet, from, to))) << from;
}

}  // namespace
}  // namespace pexin::sheet
