/*
 * Builds the option sheet for ABEL6 or Synario projects, shows it and saves what the user
 * accepted. EditAbel6Options takes the flavour from the project type and the mode and module from
 * the job, and PagesOf turns these into pages. The page functions bind each control to an option,
 * and the groups they share are handed the options to edit, so one group can serve a module on one
 * page and the whole design on another. After the sheet closes, the values are saved for one
 * module or for each ABEL file of the job.
 */
#include "platform/path.h"
#include "synthesis/abel/options.h"
#include "synthesis/abel/sheets.h"
#include "synthesis/core/device.h"
#include "synthesis/options/sheet.h"

namespace pexin::synthesis {
namespace {

// The pages' ids, which are also their help contexts. Some pages have another id in the Synario flavour.
constexpr int kModulePage = 245;
// The full form for several modules uses this id in both flavours; just the one-module form and
// the design page have ids of their own for Synario.
constexpr int kModuleAdvancedPage = 246;
constexpr int kDesignPage = 247;
constexpr int kSimulationPage = 248;
constexpr int kOneModuleAdvancedPage = 249;
constexpr int kSynarioDesignPage = 252;
constexpr int kSynarioOneModuleAdvancedPage = 253;

// Shared by the pages, and never stored.
Option SetForAllOption() { return NumberOption("", "set for all", 0); }

// In the default mode this check box stands on both the module page and the advanced page. Both
// copies have the same id and the same option, so they stand for one choice.
Group SetForAllGroup(bool visible = true, std::string label = "Set for all files") {
  return {.controls = {VisibleIf(visible, Check{1108, std::move(label), SetForAllOption()})}};
}

// Control ids are unique within a page, not across the sheet: this group appears with the same ids
// on the module page and the design page, where it edits different options.
Group CollapseGroup(const OptimizerOptions& optimizer) {
  return {" Node Collapse ",
          {Radios{optimizer.collapse, {{1097, "Explicit"}, {1098, "All"}, {1099, "None"}}}}};
}

Group OptimizerGroup(const OptimizerOptions& optimizer) {
  return {.controls = {Check{1100, "Quine McCluskey Reduction", optimizer.quine_mccluskey},
                       Check{1101, "Remove Redundant Nodes", optimizer.sweep},
                       Check{1102, "Merge Equivalent Feedback Nodes", optimizer.merge_feedback},
                       NumberEdit{1105, "P-term limit for Collapse-All: ", optimizer.pterm_limit}}};
}

// The flavours offer different options here, not just different labels: Synario edits the
// normalization, the other flavour the synthesis choice and the list of registers to leave alone.
Group RegisterGroup(AbelFlavour flavour) {
  const RegisterOptions registers = DesignRegisterOptions();
  if (flavour == AbelFlavour::kSynario) {
    return {
        "Design normalization",
        {Radios{registers.normalization, {{1122, "None"}, {1123, "Basic"}, {1124, "Synchr. Rst/Pre"}}, 3}}};
  }
  return {" Register Synthesis ",
          {Radios{registers.synthesis, {{1110, "D/T Synthesis"}, {1028, "Keep User D and T"}}, 2},
           TextEdit{1111, "Do not touch registers: ", registers.untouched}}};
}

Page ModulePage(const AbelOptionSet& set) {
  const OptimizerOptions optimizer = ModuleOptimizerOptions(set.module);
  const Group optimize = {
      " Optimize ",
      {Radios{optimizer.reduction,
              {{1092, "By-Pin/Choose"}, {1093, "By-Pin/Fixed"}, {1094, "Group/Fixed"}, {1095, "None"}}}}};
  // This is an option of the compiler, not of the optimizer, so it is read from CompilerOptionsOf
  // although it is shown beside the optimizer's settings.
  const Group redundant = {
      .controls = {Check{1104, "Retain Redundant Logic", CompilerOptionsOf(set.module).retain_redundant}}};
  return {kModulePage,
          "Module",
          {{ProjectDeviceGroup()},
           {optimize, CollapseGroup(optimizer)},
           {redundant},
           {SetForAllGroup(set.mode != AbelOptionsMode::kOneModule)}}};
}

// The three forms of this page differ in their last group.
Page AdvancedPage(int id, const AbelOptionSet& set, Group last) {
  // The module arguments and definitions are kept per module, like the optimizer options of this
  // page. The last group need not be: RegisterGroup edits options of the whole design.
  const CompilerOptions compiler = CompilerOptionsOf(set.module);
  const Group texts = {.controls = {TextEdit{1113, "Module Arguments: ", compiler.arguments},
                                    TextEdit{1112, "Compile Control Definitions: ", compiler.definitions}}};
  return {id,
          "Module Advanced",
          {{OptimizerGroup(ModuleOptimizerOptions(set.module))}, {texts}, {std::move(last)}}};
}

// The reduction choices differ from those of the module page: the design has "Default" and lacks
// "Group/Fixed". A choice added to one page therefore does not show up on the other.
Page DesignPage(AbelFlavour flavour) {
  const OptimizerOptions optimizer = DesignOptimizerOptions(flavour);
  const Group optimize = {
      " Optimize ",
      {Radios{optimizer.reduction,
              {{1109, "Default"}, {1092, "By-Pin/Choose"}, {1093, "By-Pin/Fixed"}, {1095, "None"}}}}};
  return {flavour == AbelFlavour::kSynario ? kSynarioDesignPage : kDesignPage,
          "Whole Design",
          {{optimize, CollapseGroup(optimizer)}, {OptimizerGroup(optimizer)}, {RegisterGroup(flavour)}}};
}

Page SimulationPage(std::string_view module) {
  const SimulationOptions options = SimulationOptionsOf(module);
  // The three drop lists below share these entries, so a further level would be offered for each
  // of them.
  const std::vector<std::string> levels = {"0", "1"};
  const Group report = {
      "Report Type",
      {Radios{options.report, {{1117, "Tabular"}, {1118, "Pins"}, {1119, "Macro-cell"}, {1120, "None"}}}}};
  const Group trace = {"Trace Type",
                       {Radios{options.trace, {{1028, "Detailed"}, {1029, "Brief"}, {1030, "Clock"}}}}};
  const Group values = {.controls = {DropList{1016, "Don't Care (.X.)", options.dont_care, levels},
                                     DropList{1017, "High Impedance (.Z.)", options.high_impedance, levels},
                                     DropList{1019, "Register Power-Up Value", options.power_up, levels},
                                     TextEdit{1116, "Vector Range to Display", options.vectors},
                                     TextEdit{1115, "Watch Signals", options.watch}}};
  return {kSimulationPage,
          "Simulation",
          {{report, trace}, {values}, {SetForAllGroup(true, "Set for All Files")}}};
}

// In kOneModule mode a Synario project gets pages 245 and 253, while the default mode gives an
// ABEL6 project 245, 246 and 247. Any mode without a case of its own gets the full set.
std::vector<Page> PagesOf(const AbelOptionSet& set) {
  switch (set.mode) {
    case AbelOptionsMode::kTestVectors:
      return {SimulationPage(set.module)};
    // This form has no design page, so the register group takes the last place on the advanced
    // page. Otherwise those options could not be reached from here.
    case AbelOptionsMode::kOneModule:
      return {ModulePage(set),
              AdvancedPage(set.flavour == AbelFlavour::kSynario ? kSynarioOneModuleAdvancedPage
                                                                : kOneModuleAdvancedPage,
                           set, RegisterGroup(set.flavour))};
    default:
      return {ModulePage(set), AdvancedPage(kModuleAdvancedPage, set, SetForAllGroup()),
              DesignPage(set.flavour)};
  }
}

// Options are kept under the file's stem, so cnt.abl gives cnt. The edited source and the files of
// "set for all" both go through here and so get matching names.
std::string ModuleOf(std::string_view file) { return std::string(platform::SplitPath(file).stem); }

}  // namespace

// Returns false when the sheet is not accepted; otherwise the result is that of the save.
bool EditAbel6Options(const OptionsJob& job) {
  const bool synario = IsLatticeProject();
  const AbelOptionSet set{synario ? AbelFlavour::kSynario : AbelFlavour::kAbel6, job.mode,
                          ModuleOf(job.source)};
  const Sheet sheet{.caption = synario ? "Synario" : "ABEL6",
                    .pages = PagesOf(set),
                    .options = set.Options(),
                    .help = Sheet::Help::kPageContext,
                    .owner = job.owner};
  // The sheet opens with the values now in the option file, and ShowSheet works on this copy.
  // Leaving on a false result therefore writes nothing back.
  SheetData data{.values = OptionValues(sheet.options, job.design.option_file)};
  if (!ShowSheet(sheet, data)) return false;

  std::vector<std::string> modules;
  // The job's file list replaces the edited module instead of adding to it, so the list has to
  // hold the source for its own module to be among those saved.
  if (data.values[SetForAllOption()].number != 0) {
    for (const std::string& file : job.abel_files) modules.push_back(ModuleOf(file));
  } else {
    modules.push_back(set.module);
  }
  return set.Save(data.values, modules, job.design.option_file);
}

}  // namespace pexin::synthesis
