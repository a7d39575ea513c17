/*
 * Describes the options sheet, a general and an advanced page for each language, and hands it to
 * EditOptions. The pages bind controls to options, while the sheet's own option list names the
 * keys to store. A new control therefore needs its option in both places. The general page is
 * shared, and takes the group that differs by language as an argument.
 */
#include "synthesis/options/sheet.h"

#include "synthesis/core/device.h"
#include "synthesis/galileo/adapter.h"
#include "synthesis/galileo/options.h"

namespace pexin::synthesis {
namespace {

using galileo::kPassCount;
using galileo::kSection;
using galileo::Options;
using galileo::PassOption;

// The pages' ids, which are also their help contexts.
constexpr int kVhdlGeneralPage = 236;
constexpr int kVhdlAdvancedPage = 237;
constexpr int kVerilogGeneralPage = 256;
constexpr int kVerilogAdvancedPage = 257;

Page GeneralPage(int id, const Options& options, const Group& language) {
  // A limit with bad characters keeps its leading number: `12abc` is stored as 12.
  constexpr auto kLeading = NumberEdit::IfBad::kLeading;
  const Group goal = {" Optimize ", {Radios{options.goal, {{1040, "Speed"}, {1022, "Area"}}}}};
  // The buttons carry no value, so they must stand in the order of the option's choices. Reformat
  // is the third button and stores the third choice.
  const Group effort = {
      " Effort Level ",
      {Radios{
          options.effort,
          {{1042, "Exhaustive"}, {1043, "Quick"}, {1044, "Reformat"}, {1045, "Remap"}, {1046, "Standard"}}}}};
  const Group constraints = {"Constraints",
                             {NumberEdit{1135, "Max Delay", options.max_delay, kLeading},
                              NumberEdit{1136, "Max Area", options.max_area, kLeading}}};
  return {id,
          "General",
          {{ProjectDeviceGroup()}, {CompileGroup(options.compile), goal, effort}, {language, constraints}}};
}

Group PassGroup() {
  // The ids have gaps, so they are listed instead of computed. Pass 2 has id 1123 and is stored as
  // Pass1. A larger kPassCount needs more ids here, or the new checks get id 0.
  constexpr int kIds[kPassCount] = {1121, 1123, 1125, 1128, 1129, 1130, 1131, 1132};
  Group group = {.title = "Passes", .columns = kPassCount};
  for (int pass = 1; pass <= kPassCount; ++pass) {
    group.controls.emplace_back(Check{kIds[pass - 1], std::to_string(pass), PassOption(pass)});
  }
  return group;
}

void AddVhdlPages(Sheet& sheet, const Options& options) {
  const Group standard = {"VHDL",
                          {Radios{options.vhdl_standard, {{1124, "Standard '87"}, {1126, "Standard '93"}}}}};
  const Group encoding = {
      "Encoding",
      {Radios{options.encoding, {{1047, "Binary"}, {1028, "Gray"}, {1048, "One hot"}, {1049, "Random"}}}}};
  const Group top = {.controls = {EntityPicker{std::string(kSection), "EXEMPLAR"}}};
  // Shown only in an Actel project, the one kind for which the command file reads the option.
  const Group mapping = {
      .controls = {VisibleIf(IsActelProject(), Check{1118, "Boolean Mapping", options.boolean_mapping})}};

  sheet.pages = {GeneralPage(kVhdlGeneralPage, options, standard),
                 {kVhdlAdvancedPage, "Advanced", {{encoding, top}, {PassGroup()}, {mapping}}}};
  // The entity picker fills two keys, so both the entity and the architecture are listed.
  sheet.options.insert(sheet.options.end(), {options.encoding, options.vhdl_standard, EntityOption(kSection),
                                             ArchitectureOption(kSection)});
}

void AddVerilogPages(Sheet& sheet, const Options& options) {
  const Group cases = {
      "Case Synthesis",
      {Check{1137, "Full Case", options.full_case}, Check{1138, "Parallel Case", options.parallel_case}}};
  // Id 1138 is also that of Parallel Case. The two stand on different pages, so an id identifies a
  // control only within its page.
  const Group top = {"Module Name", {TextEdit{1138, "", options.module_name}}};

  sheet.pages = {GeneralPage(kVerilogGeneralPage, options, cases),
                 {kVerilogAdvancedPage, "Advanced", {{top}, {PassGroup()}}}};
  sheet.options.insert(sheet.options.end(), {options.full_case, options.parallel_case, options.module_name});
}

}  // namespace

bool ExemplarOptions(const OptionsJob& job) {
  const bool vhdl = job.language == Language::kVhdl;
  // The project flag decides which compile mode is shown when none is stored.
  const Options options(job.design.project);
  Sheet sheet{.caption = "EXEMPLAR Options",
              .options = {options.goal, options.effort, options.compile, options.max_area, options.max_delay},
              .help = Sheet::Help::kDisabled};
  vhdl ? AddVhdlPages(sheet, options) : AddVerilogPages(sheet, options);
  for (int pass = 1; pass <= kPassCount; ++pass) sheet.options.push_back(PassOption(pass));
  // For VHDL outside an Actel project the check is hidden and the key is stored as 0, so a value
  // from an earlier device does not linger. A Verilog sheet does not show it either, but keeps the
  // stored value.
  sheet.options.push_back(OffUnless(!vhdl || IsActelProject(), options.boolean_mapping));
  return EditOptions(sheet, job.design.option_file, job.compiler.display_name, job.entities);
}

}  // namespace pexin::synthesis
