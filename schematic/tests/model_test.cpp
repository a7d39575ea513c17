/*
 * Loads small designs into the model and drives the services beside it, without drawing a sheet. A
 * ModelRun already splits components into sections while it is built, so unusable netlists have to
 * fail in its constructor. Messages, boxes and progress windows are read back from a
 * RecordingFrontend.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "schematic/tests/model_builder.h"

namespace pexin::schematic {
namespace {

using ::testing::ElementsAre;

TEST(ComponentNames, ClashingLongAndEmptyNamesAreReplaced) {
  RecordingFrontend frontend;
  Services services(frontend);
  ComponentNames names;
  // Names clash regardless of case, so U1 collides with u1. Made names count up and skip those in
  // use: _$1i1 blocks number 1, so the empty name gets number 2. Fifteen letters are kept, sixteen
  // are not.
  const std::pair<const char*, const char*> cases[] = {
      {"u1", "u1"},    {"_$1i1", "_$1i1"}, {"FIFTEEN_LETTERS", "FIFTEEN_LETTERS"},
      {"U1", "_$1I0"}, {"", "_$1I2"},      {"SIXTEEN_LETTERS_", "_$1I3"}};
  for (const auto& [given, expected] : cases) EXPECT_EQ(names.UniqueComponentName(given, services), expected);
  EXPECT_THAT(frontend.log,
              ElementsAre("3: Component 'U1' renamed to '_$1I0'", "3: Component '' renamed to '_$1I2'",
                          "3: Component 'SIXTEEN_LETTERS_' renamed to '_$1I3'"));

  for (int i = 4; i < 1000; ++i) names.UniqueComponentName("", services);
  EXPECT_EQ(names.UniqueComponentName("", services), "_$1I1000");
}

TEST(NetlistModel, ComponentsAreSplitIntoLetteredSections) {
  TypeRecord dual = Buffer();
  dual.sectionCount = 2;
  dual.pinNames = {"VCC", "A1", "A2", "Y1", "Y2"};
  // VCC, in section 0, does not count among the pins of B: there A2 is pin 0 and Y2 is pin 1.
  dual.pinSection = {0, 1, 2, 1, 2};
  // The middle type has no sections, so the third component starts at section 2.
  const ModelRun built({{dual, TypeRecord(), Buffer()}, {0, 1, 2}, {}}, kWiredA);
  const NetlistModel& model = built.model;

  ASSERT_EQ(model.sections.size(), 3U);
  EXPECT_EQ(model.sections[1].name, "B");
  EXPECT_EQ(NodePinName(model, model.sections[1], 1), "Y2");
  EXPECT_EQ(model.components[2].firstSection, 2);
  EXPECT_EQ(model.sections[2].name, "");
  EXPECT_EQ(model.sections[2].component, 2);
}

TEST(NetlistModel, NetlistsWithNothingToDrawAbort) {
  const std::pair<Design, const char*> cases[] = {
      {{{}, {0}, {}}, "Check Netlist File (types 0)"},
      {{{Buffer()}, {}, {}}, "Check Netlist File (components 0)"},
      {{{Buffer()}, {1}, {}}, "Internal error - type number"},
      {{{Buffer()}, {-1}, {}}, "Internal error - type number"},
      {{{TypeRecord()}, {0}, {}}, "Internal error - sections and components"}};
  for (const auto& [design, message] : cases) {
    EXPECT_THAT([&design = design] { ModelRun(design, kWiredA); },
                ::testing::ThrowsMessage<GenerationAborted>(message));
  }
}

TEST(Services, ProgressShowsNewPercentagesOnlyAndABreakAborts) {
  struct ImpatientUser : RecordingFrontend {
    bool ShowProgress(int /*window*/, const std::string& text, int percent) override {
      shown.push_back(text + std::to_string(percent));
      return percent < 50;
    }
    std::vector<std::string> shown;
  } user;
  {
    Services services(user);
    Progress& progress = services.progress();
    // A total of 0 shows nothing, not even for the step that follows.
    progress.Open("title", "a", 0);
    progress.Step(7);
    progress.Open("title", "b", 1000);
    // Of 1000, 5 is still 0 percent and 19 still 1, so only 10 and 20 show something new.
    for (const int done : {5, 10, 19, 20}) progress.Step(done);
    EXPECT_THROW(progress.Step(500), GenerationAborted);
    EXPECT_EQ(user.open_windows, 1);
  }
  EXPECT_THAT(user.shown, ElementsAre("b0", "b1", "b2", "b50"));
  EXPECT_THAT(user.log, ElementsAre("2: User break"));
  EXPECT_THAT(user.boxes, ElementsAre("User break"));
  EXPECT_EQ(user.open_windows, 0);
}

}  // namespace
}  // namespace pexin::schematic
