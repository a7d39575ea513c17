/*
 * Lays out the ACTMAP sheet of two pages and passes it to EditOptions with the design's entities.
 * Both pages and the list of options are built from one actmap::Options, whose choices are
 * numbers, so the order of the buttons is also the meaning of what is stored.
 */
#include "synthesis/options/sheet.h"

#include "synthesis/actmap/adapter.h"
#include "synthesis/actmap/options.h"
#include "synthesis/core/device.h"
#include "synthesis/options/shared_options.h"

namespace pexin::synthesis {
namespace {

using actmap::kSection;

// 24 is still accepted, while 1 and 25 keep the user on the page.
constexpr NumberRange kFanoutRange = {2, 24};

Page GeneralPage(const actmap::Options& options, const Option& compile) {
  const Group goal = {" Optimize ",
                      {Radios{options.goal, {{1021, "Speed"}, {1022, "Area"}, {1119, "None"}}}}};
  const Group effort = {" Effort Level ",
                        {Radios{options.effort, {{1027, "High"}, {1028, "Medium"}, {1029, "Low"}}}}};
  const Group fanout = {
      .controls = {NumberEdit{
          .id = 1120, .label = "Max Fanout:", .option = options.max_fanout, .range = kFanoutRange}}};
  return {250,
          "General",
          {{DeviceGroup(ActelFamilyCaption(), "")}, {CompileGroup(compile), goal, effort}, {fanout}}};
}

Page AdvancedPage(const actmap::Options& options) {
  // Sequential, the fifth button, is stored as 4. Moving a button changes what existing option
  // files mean, and kEncodings, which the run indexes with the same number, must follow.
  const Group encoding = {"State Encoding",
                          {Radios{options.encoding,
                                  {{1121, "Compact"},
                                   {1048, "OneHot"},
                                   {1028, "Gray"},
                                   {1122, "Johnson"},
                                   {1125, "Sequential"},
                                   {1055, "User"}}}}};
  const Group top = {.controls = {EntityPicker{std::string(kSection), "ACTMAP"}}};
  return {251, "Advanced", {{encoding, top}}};
}

}  // namespace

bool ActmapOptions(const OptionsJob& job) {
  const actmap::Options options;
  // Without a stored choice a project shows as a chip and a single source as a macro.
  const Option compile = CompileModeOption(kSection, job.design.project);
  const Sheet sheet{.caption = "ACTMAP Options",
                    .pages = {GeneralPage(options, compile), AdvancedPage(options)},
                    .options = {compile, options.max_fanout, options.goal, options.effort, options.encoding,
                                EntityOption(kSection), ArchitectureOption(kSection)},
                    .owner = job.owner};
  return EditOptions(sheet, job.design.option_file, job.compiler.display_name, job.entities);
}

}  // namespace pexin::synthesis
