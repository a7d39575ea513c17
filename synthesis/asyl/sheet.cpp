/*
 * Lays out the ASYL sheet and passes it to EditOptions with the design's entities. Its two pages
 * and the list of options are built from one asyl::Options. The macro file depends on the device
 * family: one function names the choices, and an adjustment clears a stored name that is not among
 * them.
 */
#include "synthesis/options/sheet.h"

#include <algorithm>

#include "platform/text.h"
#include "synthesis/asyl/adapter.h"
#include "synthesis/asyl/options.h"
#include "synthesis/core/device.h"

namespace pexin::synthesis {
namespace {

using asyl::kSection;

// The empty text stands for none.
std::vector<std::string> MacroFilesOfFamily() {
  switch (XilinxSeries()) {
    case '3':
      return {"", "xc3000", "xblox"};
    case '4':
      return {"", "xc4000", "xblox"};
    // Another series has no choices, which disables the list on the Advanced page.
    default:
      return {};
  }
}

// Compares in lower case, so a stored XC3000 is shown as xc3000 on a 3000 device, while xc4000 is
// cleared there. On a series without choices any name is cleared.
void DropForeignMacroFile(OptionValue& value) {
  const std::vector<std::string> files = MacroFilesOfFamily();
  value.text = platform::ToLower(value.text);
  if (std::find(files.begin(), files.end(), value.text) == files.end()) value.text.clear();
}

Page GeneralPage(const asyl::Options& options) {
  const Group goal = {" Optimize ",
                      {Radios{options.goal, {{1021, "Speed"}, {1022, "Area"}, {1023, "Area/Speed"}}}}};
  return {234,
          "General",
          {{DeviceGroup(FamilyCaption(), PartCaption())},
           {CompileGroup(options.compile), goal, EffortGroup(options.effort)}}};
}

Page AdvancedPage(const asyl::Options& options) {
  // In the order of the words of Options::encoding: the seventh button, User, stores USER.
  const Radios encodings = {options.encoding,
                            {{1050, "One hot"},
                             {1028, "Optimized"},
                             {1051, "Sequential"},
                             {1052, "Gray"},
                             {1053, "Johnson"},
                             {1049, "Random"},
                             {1055, "User"},
                             {1065, "None"}},
                            /*columns=*/2};
  const Group encoding = {"Encoding", {encodings}};
  const Group top = {.controls = {EntityPicker{std::string(kSection), "ASYL", "Entity:", "Architecture:"}}};
  const Group flatten = {"Flatten Hierarchy",
                         {Radios{options.flatten, {{1056, "Yes"}, {1057, "No"}, {1058, "Partial"}}}}};
  const Group switches = {.controls = {Check{1062, "Net Routing", options.net_routing},
                                       Check{1063, "Auto FSM Extraction", options.fsm_extraction},
                                       Check{1064, "Create Startup Instance", options.startup}}};
  const std::vector<std::string> files = MacroFilesOfFamily();
  const Group macros = {"Macro Filename",
                        {EnabledIf(!files.empty(), DropList{1070, "", options.macro_file, files})}};
  return {235, "Advanced", {{encoding, top}, {flatten, macros}, {switches}}};
}

}  // namespace

bool AsylOptions(const OptionsJob& job) {
  asyl::Options options(job.design.project);
  // Only the sheet adjusts the name; a run takes it as stored. This has to be set before the sheet
  // is built from the options.
  options.macro_file.adjust = DropForeignMacroFile;
  // Keys new to the option file are written in the order of the list of options.
  const Sheet sheet{
      .caption = "ASYL Options",
      .pages = {GeneralPage(options), AdvancedPage(options)},
      .options = {options.goal, options.effort, options.compile, options.encoding, options.flatten,
                  options.macro_file, options.net_routing, options.fsm_extraction, options.startup,
                  EntityOption(kSection), ArchitectureOption(kSection)},
      .help = Sheet::Help::kDisabled};
  return EditOptions(sheet, job.design.option_file, job.compiler.display_name, job.entities);
}

}  // namespace pexin::synthesis
