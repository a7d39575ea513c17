/*
 * Builds the common parts of option sheets and runs a sheet from reading to saving. EditOptions()
 * loads the values, ShowSheet() completes the entity pairs and hands the data to ui::RunSheet(),
 * and the controls change that same data. Only after OK are the values written, through
 * SaveOptions(). The sheet's own option list, not its controls, decides what is read and stored.
 */
#include "synthesis/options/sheet.h"

#include "platform/path.h"
#include "platform/user_interface.h"
#include "support/profile.h"
#include "synthesis/core/device.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/library_state.h"
#include "synthesis/options/shared_options.h"

namespace pexin::synthesis {
namespace {

constexpr int kFirstPageHelpContext = 0x50000;

// Done before the sheet opens, so that OK stores the pair also when its page was never looked at.
void CompleteEntityChoice(const EntityPicker& picker, SheetData& data) {
  // Both references point into the map of values. The second lookup may insert an element, but
  // that does not move the first.
  std::string& entity = data.values[EntityOption(picker.section)].text;
  std::string& architecture = data.values[ArchitectureOption(picker.section)].text;
  const EntityChoice choice = data.entities.CompleteForOptions({entity, architecture});
  entity = choice.entity;
  architecture = choice.architecture;
}

// Visits every page, since the user may confirm without opening the one that holds the picker.
void CompleteEntityChoices(const Page& page, SheetData& data) {
  for (const std::vector<Group>& row : page.rows) {
    for (const Group& group : row) {
      for (const Control& control : group.controls) {
        if (const auto* picker = std::get_if<EntityPicker>(&control.form))
          CompleteEntityChoice(*picker, data);
      }
    }
  }
}

}  // namespace

Control EnabledIf(Condition condition, Control control) {
  control.enabled = std::move(condition);
  return control;
}

Control EnabledIf(bool enabled, Control control) {
  // Wraps the fixed answer in a condition, so that Control needs only one kind of `enabled`.
  return EnabledIf([enabled](const OptionValues&) { return enabled; }, std::move(control));
}

Control VisibleIf(bool visible, Control control) {
  control.visible = visible;
  return control;
}

Condition IsOn(const Option& option) {
  // Holds its own copy of the option, because the condition is asked long after this call. An
  // option without a value counts as off.
  return [option](const OptionValues& values) { return values[option].number != 0; };
}

Group DeviceGroup(std::string family, std::string part) {
  // Asked before `part` is moved from; inside the call below, the order of the two arguments would
  // not be certain.
  const bool has_part = !part.empty();
  return {.controls = {Caption{1026, std::move(family)}, VisibleIf(has_part, Caption{1024, std::move(part)})},
          .columns = 2};
}

Group VendorDeviceGroup(std::string_view section) {
  return DeviceGroup("Family: " + support::ReadProjectSetting(section, "Family"),
                     "Part: " + support::ReadProjectSetting(section, "Part"));
}

Group ProjectDeviceGroup() {
  // The empty part hides the second caption, so these projects show the family alone.
  if (IsActelProject()) return DeviceGroup(ActelFamilyCaption(), "");
  if (IsLatticeProject()) return DeviceGroup("Family: " + support::ReadProjectSetting("lattice", "tech"), "");
  return IsOrcaProject() ? VendorDeviceGroup("ORCA") : DeviceGroup(FamilyCaption(), PartCaption());
}

Group CompileGroup(const Option& compile_mode, bool enabled) {
  return {.title = " Compile ",
          .controls = {EnabledIf(enabled, Radios{compile_mode, {{1017, "Macro"}, {1018, "Chip"}}})},
          .id = 1139};
}

Group EffortGroup(const Option& effort) {
  return {" Effort Level ",
          {Radios{effort,
                  {{1027, "High"}, {1028, "Medium (conserve memory)"}, {1029, "Low (simulation only)"}}}}};
}

bool ShowSheet(const Sheet& sheet, SheetData& data) {
  // Has to precede RunSheet(), which works on the completed values.
  for (const Page& page : sheet.pages) CompleteEntityChoices(page, data);

  // Only the sheet on the screen has controls, so a user interface without one can only cancel.
  const platform::Window window({.class_name = "PexinOptionSheet", .title = sheet.caption});
  bool confirmed = false;
  platform::User().ShowDialog(
      {.window = window.handle(), .show = [&] { confirmed = ui::RunSheet(sheet, data, window.handle()); }});
  return confirmed;
}

bool EditOptions(const Sheet& sheet, std::string_view option_file, std::string_view compiler_name,
                 EntityTable entities) {
  SheetData data{.values = OptionValues(sheet.options, option_file), .entities = std::move(entities)};
  // Cancel skips the saving. The result is also false when saving fails, so a caller cannot tell
  // the two apart.
  return ShowSheet(sheet, data) &&
         SaveOptions(option_file, compiler_name,
                     [&](platform::IniDocument& options) { data.values.Write(sheet.options, options); });
}

void ShowPageHelp(const Page& page) {
  const std::string_view file = State().StatusSender == PCM_SENDER_HDL ? "hde.hlp" : "fsm.hlp";
  // A page with id 230 and no help_id opens context 0x50000 + 230 = 327910.
  platform::User().ShowHelp(platform::JoinPath(GetHelpDir(), file),
                            kFirstPageHelpContext + (page.help_id != 0 ? page.help_id : page.id));
}

}  // namespace pexin::synthesis
