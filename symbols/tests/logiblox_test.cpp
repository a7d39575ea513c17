// From module files and templates to images and attributes, without a library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "symbols/logiblox/module_file.h"
#include "symbols/logiblox/template_fit.h"
#include "symbols/logiblox/template_image.h"
#include "symbols/logiblox/template_reader.h"

namespace pexin::symbols {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Graphic = SymbolImageGraphic;
using Pin = SymbolImagePin;
using Style = SymbolPolyline::Style;

// The records stand behind a sound beginning with a box of 60 by 80, which is 120 by 160 in the
// image. A D record among them replaces that box. Some expectations depend on the template's name,
// so tests that need another than "counter" pass it.
SymbolTemplate Template(const std::string& records, const char* name = "counter") {
  return TransformSymbolTemplate("Y 0\nD 0 0 60 80\nZ 0\n" + records, name).value();
}

SymbolImage Image(const SymbolTemplate& drawing) { return BuildTemplateSymbolImage(drawing, "S"); }

Graphic Line(std::vector<SymbolPoint> points, Style style = Style::Plain) {
  return SymbolPolyline{style, std::move(points)};
}

// "pin.name=value", with "!" behind what is shown.
std::vector<std::string> Attributes(const SymbolTemplate& drawing, const ModuleFile& module = {}) {
  std::vector<std::string> lines;
  for (const ModelProperty& each : GatherAttributes(drawing, module, false)) {
    // An attribute of the symbol itself has an empty pin, so its line begins with the dot, as in
    // ".BUS_WIDTH!=8!".
    lines.push_back(each.pin + "." + each.name + (each.name_display.visible ? "!" : "") + "=" + each.value +
                    (each.value_display.visible ? "!" : ""));
  }
  return lines;
}

TEST(ModuleFile, SectionsSwallowTheLinesAtTheMargin) {
  const ModuleFile module = ReadModuleFile(
      "Symbol first\nsymbol\nAttributes\n  NO = 1\nattributes\n  W = 8 bits\n  ALONE\n\nsymbol skipped\n"
      "\tS=up\n pins\n  DI(3:0)\n\n  DO<3:0>\n  CLK input\nsymbol lost\nSYMBOLTEMPLATE,counter\npins\n EN\n");
  // The later lines "symbol skipped" and "symbol lost" stand at the margin inside a section and
  // leave the name alone.
  EXPECT_EQ(module.symbol_name, "first");
  EXPECT_EQ(module.template_name, "counter");
  // NO is not collected, the value of W ends at the blank before "bits", and ALONE gives nothing
  // for want of a "=". S still counts, although a margin line stands before it.
  EXPECT_THAT(module.attributes, ElementsAre(MakeProperty("", "W", "8"), MakeProperty("", "S", "up")));
  // Round and angle brackets of a bus both become square ones, and of "CLK input" only the first
  // word is the pin.
  EXPECT_THAT(module.pins, ElementsAre("DI[3:0]", "DO[3:0]", "CLK", "EN"));
}

TEST(Template, OnlyItsBeginningIsChecked) {
  const std::string sound = "Y 0\nD 0 0 1 1\nZ 0\n";
  // Longer than 2048 characters, so that what follows it lies beyond the part that is checked.
  // Behind it "Y 1" and "B 0" do no harm, while directly behind the sound beginning either one
  // refuses the text. Put in front, it hides the beginning itself.
  const std::string padding = "K " + std::string(2048, 'x') + "\n";
  for (const std::string& text : {sound, sound + "b 0 0 1 1\n", sound + padding + "Y 1\nB 0\n"}) {
    EXPECT_TRUE(CheckTemplateText(text)) << text;
  }
  // The first 14 characters are the Y and D lines, so the last text lacks its Z record.
  for (const std::string& text : {padding + sound, sound + "Y 1\n", sound + "B 0\n", sound.substr(0, 14)}) {
    EXPECT_FALSE(CheckTemplateText(text)) << text;
  }
}

TEST(Template, AMalformedRecordRefusesIt) {
  // Most of these are a number short or have one too many; "1x" is not a number, and "l 0" has no
  // points.
  for (const char* record : {"D 0 0 1", "P 1 0 0 0 0 0 0", "U 0 0 10 0 3 0", "T 0 0 10 0 3", "l 2 0 0 1x 1",
                             "l 0", "b 0 0 1", "a 0 0 1 1 2", "c 1 1"}) {
    EXPECT_FALSE(TransformSymbolTemplate(record, "t")) << record;
    // Reading ends at the E record, so the same malformed record behind it is not looked at.
    EXPECT_TRUE(TransformSymbolTemplate(std::string("E\n") + record, "t")) << record;
  }
}

TEST(Template, GraphicsBecomeRecordsAtTwiceTheSize) {
  // Coordinates are taken from the lower left corner of the box and doubled: with D -20 -10 the
  // point (0, 0) becomes (40, 20). The first line announces nine points but has two, and keeps
  // those two. An arc is given by three points: (55, 5), (80, 30) and (55, 55) lie around (55, 30)
  // at 25, which gives centre (110, 60), radius 50 and the angles 270 and 90. Three points in a
  // row have no centre and become a line. Text sizes are not doubled: 10 gives 25, and 200 stops
  // at 255.
  const std::pair<const char*, Graphic> cases[] = {
      {"l 9 1 2\r\n 3 -4\r\n", Line({{2, 4}, {6, -8}})},
      {"D -20 -10 40 30\nl 2 0 0 1 1", Line({{40, 20}, {42, 22}})},
      {"b 5 6 1 2\nQ 4 1\n", Line({{2, 4}, {2, 12}, {10, 12}, {10, 4}, {2, 4}}, Style::Outline)},
      {"b 5 6 1 2\n Q 4 1 0\n", SymbolFilledBox{{2, 4}, {10, 12}}},
      {"c 1 2 3", SymbolArc{{2, 4}, 6, 0, 359}},
      {"a 55 5 80 30 55 55", SymbolArc{{110, 60}, 50, 270, 90}},
      {"a 0 0 3 4 10 1", SymbolArc{{10, -1}, 10, 172, 19}},
      {"a 0 0 1 1 4 4", Line({{0, 0}, {2, 2}, {8, 8}}, Style::Outline)},
      {"T 10 10 10 1 5 one\n+  two", SymbolText{{20, 12}, 25, TextAnchor::MiddleCentre, 2, "onetwo"}},
      {"T 10 10 200 2 3 A B", SymbolText{{15, 28}, 255, TextAnchor::HighRight, 0, "A B"}},
      {"T 40 10 10 4 1 ABC", SymbolText{{21, 28}, 25, TextAnchor::HighLeft, 0, "ABC"}},
      {"T 10 10 10 3 0 X", SymbolText{{20, 20}, 25, TextAnchor::LowLeft, 1, "X"}},
  };
  for (const auto& [record, expected] : cases) {
    EXPECT_THAT(Image(Template(record)).graphics, ElementsAre(expected)) << record;
  }
}

TEST(Template, PinsGetTheirSidesLabelsAndLines) {
  // The first three pins end their record with 1 and get a bubble, the fourth ends with 0 and gets
  // none. The third has a label without text, and the fourth has no label at all.
  const SymbolImage image = Image(Template(
      "P 1 0 10 20 10 0 0 1\nL 0 0 10 0 1 0 0 1 C~K\nA 0 0 10 0 3 0 PINTYPE=in\nA 0 0 10 0 3 0 #=3D12A\n"
      "P 2 60 30 40 30 0 0 1\nA 0 0 10 0 3 0 PINNAME=Q[%W-1:0]\nA 0 0 10 0 3 0 pintype= OD\n"
      "P 3 30 80 30 60 0 0 1\nL 7 7 10 0 6\n"
      "P -1 0 40 10 40 0 0 0\n"));
  EXPECT_EQ((SymbolPoint{image.width, image.height}), (SymbolPoint{120, 160}));
  // W has no value here, so Q[%W-1:0] becomes Q[0:0], which still makes the pin a bus. The label
  // without text is called NONAME. The pin numbered -1 is expected without a name at the bottom at
  // 0, wherever its record puts it.
  EXPECT_THAT(
      image.pins,
      ElementsAre(Pin{"_C-K", "12", Pin::Direction::Input, Pin::Side::Left, 20, Pin::Kind::Drawn,
                      Pin::NameText{{46, 14}, TextAnchor::MiddleLeft, 20}},
                  Pin{"Q[0:0]", "", Pin::Direction::Output, Pin::Side::Right, 60, Pin::Kind::OutputBus,
                      Pin::NameText{{74, 54}, TextAnchor::MiddleRight, 20}},
                  Pin{"NONAME", "", Pin::Direction::Bidirectional, Pin::Side::Top, 60, Pin::Kind::Drawn,
                      Pin::NameText{{14, 114}, TextAnchor::LowCentre, 20}},
                  Pin{"", "", Pin::Direction::Bidirectional, Pin::Side::Bottom, 0, Pin::Kind::Drawn}));
  // A bubble of radius 10 takes the last 20 of a pin's line: the first pin runs from x 0 to 40, so
  // its line stops at 20 and the bubble's centre is at 30.
  EXPECT_THAT(image.graphics,
              ElementsAre(Line({{0, 20}, {20, 20}}, Style::Outline), Graphic(SymbolArc{{30, 20}, 10}),
                          Line({{120, 60}, {100, 60}}, Style::Bus), Graphic(SymbolArc{{90, 60}, 10}),
                          Line({{60, 160}, {60, 140}}, Style::Outline), Graphic(SymbolArc{{60, 130}, 10}),
                          Line({{0, 80}, {20, 80}}, Style::Outline)));
}

TEST(Template, GatesWriteTheirLabelsAboveThePinLines) {
  const SymbolImage image = Image(Template(
      "P 1 0 10 20 10 0 0 0\nL 0 0 10 0 5 0 1 0 A\nP 2 60 10 40 10 0 0 0\nL 0 0 10 0 5 0 1 0 O[1:0]\n",
      "Mux4"));
  // Both pin lines lie at y 20. The label of the single pin stands 2 above its line and that of
  // the bus 8 above, each at the outer end of its pin.
  EXPECT_EQ(image.pins.at(0).name_text, (Pin::NameText{{0, 22}, TextAnchor::LowLeft, 20}));
  EXPECT_EQ(image.pins.at(1).name_text, (Pin::NameText{{120, 28}, TextAnchor::LowRight, 20}));
}

TEST(Fit, PinsTakeTheModulesNamesOrGoWithTheirLines) {
  const std::string records =
      "P 1 0 10 20 10 0 0 0\nA 0 0 10 0 3 0 PINNAME=D[%BUS_WIDTH-1:0]\n"
      "P 2 0 30 20 30 0 0 0\nL 0 0 10 0 3 0 1 0 CLK_EN\n"
      "l 2 20 30 25 35\nl 2 26 36 40 40\nl 2 40 40 50 50\nl 3 20 30 22 22 20 30\nT 0 0 10 0 6 CE\n";
  SymbolTemplate drawing = Template(records, "accum");
  // CLK does not match CLK_EN, so it is reported, and the template's CLK_EN pin goes.
  EXPECT_THAT(CheckModulePins(drawing, {"d[15:0]", "CLK"}, false), ElementsAre("CLK"));
  const SymbolImage image = Image(drawing);
  ASSERT_EQ(image.pins.size(), 1);
  EXPECT_EQ(image.pins[0].name, "d[15:0]");
  EXPECT_EQ(image.pins[0].name_text.value().size, Pin::NameText::kHidden);
  // The lines that led to the lost pin shrink to its inner end at (40, 60). The second one starts
  // at (26, 36), only one unit from where the first ended, and goes too; the third, starting where
  // the second ended, stays. The closed line that returns to the pin keeps its shape, and the text
  // CE is emptied. Records are blanked in place, so their number and order stay the same.
  EXPECT_THAT(image.graphics, ElementsAre(Line({{40, 60}, {40, 60}}), Line({{40, 60}, {40, 60}}),
                                          Line({{80, 80}, {100, 100}}), Line({{40, 60}, {44, 44}, {40, 60}}),
                                          Graphic(SymbolText{{}, 25, TextAnchor::LowCentre}),
                                          Line({{0, 20}, {40, 20}}, Style::Bus)));
  EXPECT_THAT(Attributes(drawing), ElementsAre("d[15:0].PORT_ID=1"));

  // Under the other name and without module pins nothing is missing, and both pins stay.
  drawing = Template(records);
  EXPECT_THAT(CheckModulePins(drawing, {}, false), IsEmpty());
  EXPECT_EQ(drawing.pins.size(), 2);
}

TEST(Fit, PinsOffTheGridMoveAloneOrWithTheWholeDrawing) {
  const std::string shapes = "b 15 11 25 14\nl 2 20 12 30 50\n";
  SymbolTemplate drawing =
      Template(shapes + "P 1 0 12 20 12 0 0 0\nP 2 0 20 20 20 0 0 0\nP 3 0 35 20 35 0 0 0\n");
  // The second pin is already on the grid of 10, so the others move alone. The first goes from 12
  // to 10 and takes along the box beside it and the near end of the line, but not the far end at
  // 50. The third, halfway at 35, goes up to 40.
  SnapPinsToGrid(drawing);
  EXPECT_EQ(Image(drawing),
            Image(Template("b 15 9 25 12\nl 2 20 10 30 50\n"
                           "P 1 0 10 20 10 0 0 0\nP 2 0 20 20 20 0 0 0\nP 3 0 40 20 40 0 0 0\n")));

  drawing = Template(shapes + "P 1 0 12 20 12 0 0 0\nP 2 0 23 20 23 0 0 0\n");
  // Neither pin is on the grid now, and everything moves down by the 2 that the first pin needs,
  // the line's far end included. The second pin goes from 23 to 21: the distance between the pins
  // is kept, not the grid.
  SnapPinsToGrid(drawing);
  EXPECT_EQ(Image(drawing),
            Image(Template("b 15 9 25 12\nl 2 20 10 30 48\nP 1 0 10 20 10 0 0 0\nP 2 0 21 20 21 0 0 0\n")));
}

TEST(Fit, TheModulesAttributesComeBeforeTheTemplates) {
  const auto drawing = TransformSymbolTemplate(
      "Y 3 U 0 0 10 0 3 0 MODTYPE=CNT\nU 0 0 10 0 3 0 bus_width=%W\nU 0 0 10 0 3 0 REFDES=LOG?\n"
      "U 0 0 10 0 3 0 XREF=1\nU 0 0 10 0 3 0 VCATTRIBFILE=a\nU 0 0 10 0 3 0 BARE\nY 0  U 0 0 10 0 3 0 "
      "LOST=1\n",
      "t");
  // The module's BUS_WIDTH stands for the template's bus_width, since case does not count. XREF
  // and VCATTRIBFILE are left out, LOG? is cut to LO, and BARE gets an empty value. A U record
  // behind "Y 3" on the same line is read, while the one behind "Y 0" is not.
  EXPECT_THAT(
      Attributes(drawing.value(), {.attributes = {MakeProperty("", "BUS_WIDTH", "8")}}),
      ElementsAre(".BUS_WIDTH!=8!", ".$SymbolType=Annotate", ".MODTYPE=CNT!", ".REFDES=LO", ".BARE="));
}

}  // namespace
}  // namespace pexin::symbols
