/*
 * Builds the option sheets of XABEL and ABEL6 and hands each, with the design's option file, to
 * EditOptions, whose result goes back to the caller. For XABEL the device family picks the helper:
 * CPLD families get one page, the others two. A helper puts the same Option objects into the
 * sheet's list of options and into the controls of its pages, so that a control and the key it
 * edits stay paired.
 */
#include "synthesis/abel/options.h"
#include "synthesis/abel/sheets.h"
#include "synthesis/core/device.h"
#include "synthesis/core/library_state.h"
#include "synthesis/options/shared_options.h"
#include "synthesis/options/sheet.h"

namespace pexin::synthesis {
namespace {

void AddFpgaPages(Sheet& sheet, std::string_view section, const Option& compile) {
  const Option improvex = ImprovexOption(section);
  const Option goal = OptimizeOption(section);
  const Option encode = EncodeOption(section);
  const Option state = UstateOption(section);

  const Radios goals = {goal, {{1021, "Speed"}, {1022, "Area"}, {1032, "Standard"}}};
  // Speed, Area and Standard can be chosen only while Improvex is checked.
  const Group optimize = {" Optimize ", {EnabledIf(IsOn(improvex), goals)}};
  const Group pass = {.controls = {Check{1031, "Improvex", improvex}}};
  const Group encoding = {"Encoding",
                          {Radios{encode, {{1033, "Standard"}, {1028, "Binary"}, {1034, "One hot"}}}}};
  const Group states = {"Unspecified state",
                        {Radios{state, {{1035, "Current"}, {1036, "Initial"}, {1037, "Don't care"}}}}};

  // Each option with a control on the pages below is listed here too; a new control needs both
  // entries.
  sheet.options = {compile, improvex, encode, state, goal};
  sheet.pages = {{231, "General", {{ProjectDeviceGroup()}, {CompileGroup(compile), optimize}, {pass}}},
                 {233, "Advanced", {{encoding, states}}}};
}

void AddCpldPage(Sheet& sheet, std::string_view section, const Option& compile) {
  const Option polarity = PolarityOption(section);
  const Group optimize = {
      " Optimize ",
      {Radios{polarity, {{1074, "Auto polarity"}, {1075, "Fixed polarity"}, {1073, "No reduction"}}}}};

  sheet.options = {compile, polarity};
  sheet.pages = {{239,
                  "General",
                  {{ProjectDeviceGroup()}, {CompileGroup(compile, State().XactAbelToolsFound), optimize}}}};
}

}  // namespace

bool EditXabelOptions(const OptionsJob& job) {
  const std::string& section = job.compiler.key;
  const Option compile = CompileModeOption(section, job.design.project);
  Sheet sheet{.caption = "XABEL Options", .help = Sheet::Help::kPageContext};
  // Both helpers return nothing: the conditional only picks which one fills the sheet. That has to
  // happen before EditOptions, as the sheet starts without pages and options.
  IsNonCpldFamily() ? AddFpgaPages(sheet, section, compile) : AddCpldPage(sheet, section, compile);
  return EditOptions(sheet, job.design.option_file, job.compiler.display_name);
}

bool EditAbelM1Options(const OptionsJob& job) {
  const Option compile = AbelM1CompileOption(job.mode == AbelOptionsMode::kWholeDesign);
  const Sheet sheet{.caption = "ABEL6",
                    .pages = {{255, "General", {{ProjectDeviceGroup()}, {CompileGroup(compile)}}}},
                    .options = {compile},
                    .help = Sheet::Help::kPageContext,
                    .owner = job.owner};
  return EditOptions(sheet, job.design.option_file, /*compiler_name=*/"");
}

}  // namespace pexin::synthesis
