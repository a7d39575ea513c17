/*
 * Builds the option sheet of XVHDL and Metamor, shows it and stores what the user confirms.
 * XILINX7 projects get a General page of their own; the Advanced and Library Alias pages are
 * common to both kinds. The sheet's option list drives both the loading and the saving of values,
 * so a control whose option is missing there would not be stored. Library aliases travel
 * separately, in two sections of the same option file.
 */
#include "synthesis/options/sheet.h"

#include "platform/file.h"
#include "platform/path.h"
#include "platform/system.h"
#include "synthesis/core/device.h"
#include "synthesis/core/environment.h"
#include "synthesis/options/shared_options.h"
#include "synthesis/xvhdl/adapter.h"
#include "synthesis/xvhdl/parameters.h"

namespace pexin::synthesis {
namespace {

using xvhdl::kSection;

Group DeviceCaptions() { return IsAlteraProject() ? VendorDeviceGroup("Altera") : ProjectDeviceGroup(); }

void AddGeneralPage(Sheet& sheet, const Option& compile) {
  const Option xblox = XbloxOption(kSection);
  const Option improvex = ImprovexOption(kSection);
  const Option macro_cells = MacroCellsOption(kSection);
  const Option effort = OptimizationLevelOption(kSection);
  const Option goal = OptimizeOption(kSection);
  const bool xact = !IsNonXactProject();
  const bool altera = IsAlteraProject();

  // Visibility follows the project: X-BLOX and Improvex need an XACT project, the macro cells an
  // Altera or Lattice one. Hidden options stay in the sheet's list, so their values are written
  // back with the others.
  const Group modules = {
      .controls = {VisibleIf(xact, Check{1025, "X-BLOX", xblox}),
                   VisibleIf(xact, EnabledIf(IsNonCpldFamily(), Check{1031, "Improvex", improvex})),
                   VisibleIf(altera || IsLatticeProject(),
                             Check{1032, altera ? "Enable LPM" : "Macro Cells", macro_cells})},
      .columns = 2};
  // The goal is that of the Improvex pass.
  const Radios goals = {goal, {{1021, "Speed"}, {1022, "Area"}, {1023, "Area/Speed"}}};
  // Outside XACT projects Improvex never runs, so its goal stays disabled there; elsewhere it
  // follows the Improvex box.
  const Group optimize = {" Optimize ", {xact ? EnabledIf(IsOn(improvex), goals) : EnabledIf(false, goals)}};

  sheet.options = {compile, xblox, improvex, macro_cells, effort, goal};
  sheet.pages.push_back(
      {230,
       "General",
       {{DeviceCaptions()}, {CompileGroup(compile, !altera), optimize, EffortGroup(effort)}, {modules}}});
}

void AddGeneralPageM1(Sheet& sheet, const Option& compile) {
  // LogiBLOX shares its stored option with X-BLOX on the other page.
  const Option logiblox = OffUnless(DefaultXblox(), XbloxOption(kSection));
  const Option effort = OptimizationLevelOption(kSection);
  // This goal goes to the compiler itself, as the -s switch, and not to Improvex.
  const Option goal = OptKeyOption(kSection);

  const Group optimize = {
      "Optimize", {Radios{goal, {{1127, "Balance"}, {1021, "Speed"}, {1022, "Area"}, {1128, "Off"}}}}};
  const Group modules = {.controls = {EnabledIf(IsNonCpldFamily(), Check{1125, " LogiBLOX", logiblox})}};

  sheet.options = {compile, logiblox, effort, goal};
  sheet.pages.push_back(
      {254,
       "General",
       {{DeviceCaptions()}, {CompileGroup(compile), optimize, EffortGroup(effort)}, {modules}}});
}

Sheet MetamorSheet(const OptionsJob& job, const std::string& library_directory) {
  Sheet sheet{.caption = job.compiler.id == CompilerId::kXvhdl ? "XVHDL Options" : "MMVHDL Options",
              .help = Sheet::Help::kPageContext};
  const Option compile = CompileModeOption(kSection, job.design.project);
  // Both functions assign the option list as a whole, so the entity and architecture can be
  // appended only afterwards.
  IsXilinx7Project() ? AddGeneralPageM1(sheet, compile) : AddGeneralPage(sheet, compile);

  sheet.options.insert(sheet.options.end(), {EntityOption(kSection), ArchitectureOption(kSection)});
  const Group entity = {.controls = {EntityPicker{std::string(kSection), "VHDL"}}};
  sheet.pages.push_back({238, "Advanced", {{entity}}});

  const bool win32s = platform::CurrentPlatformKind() == platform::PlatformKind::kWin32s;
  const Group libraries = {.controls = {LibraryList{library_directory, win32s}}};
  // Win32s gets another page, but the help topic is the same for both.
  sheet.pages.push_back(
      {.id = win32s ? 244 : 243, .title = "Library Alias", .rows = {{libraries}}, .help_id = 243});
  return sheet;
}

// Every VHDL file of the library directory gives a predefined alias.
std::vector<AliasItem> LoadAliases(const std::string& option_file, const std::string& library_directory) {
  std::vector<AliasItem> aliases;
  for (const std::string& file : platform::ListFiles(library_directory, "*.vhd")) {
    const std::string name(platform::SplitPath(file).stem);
    // A file such as ieee.vhd gives the alias "ieee". It is listed even when the option file has
    // no entry for it, then with an empty file list.
    aliases.push_back({name, LoadAliasFiles(option_file, xvhdl::kAliasSection, name), /*custom=*/false});
  }
  // The user's own libraries come after the predefined ones, the same order in which the parameter
  // file names them.
  for (AliasItem& alias : LoadVhdlLibraries(option_file, xvhdl::kCustomAliasSection))
    aliases.push_back(std::move(alias));
  return aliases;
}

void SaveAliases(platform::IniDocument& options, const std::vector<AliasItem>& aliases) {
  // One list feeds two sections, each call picking its part by the `custom` flag. Libraries
  // without files are not written: a predefined one returns with the next directory listing, a
  // custom one does not.
  SaveVhdlLibraries(options, xvhdl::kAliasSection, aliases, /*custom=*/false);
  SaveVhdlLibraries(options, xvhdl::kCustomAliasSection, aliases);
}

}  // namespace

bool EditMetamorOptions(const OptionsJob& job) {
  const std::string& file = job.design.option_file;
  const std::string library_directory = GetVhdlDatDir() + "vhdl_lib";
  const Sheet sheet = MetamorSheet(job, library_directory);
  SheetData data{OptionValues(sheet.options, file), job.entities, LoadAliases(file, library_directory)};
  // Cancelling the sheet short-circuits the save, so the option file stays as it was. Otherwise
  // values and aliases go into one document together.
  return ShowSheet(sheet, data) && SaveOptions(file, job.compiler.key, [&](platform::IniDocument& options) {
           data.values.Write(sheet.options, options);
           SaveAliases(options, data.libraries);
         });
}

}  // namespace pexin::synthesis
