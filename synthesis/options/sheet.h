// An option sheet as a table: pages of groups of controls, each bound to an option. ui/ shows any such table.
//
//   Page{230, "General", {{DeviceGroup(FamilyCaption(), PartCaption())},
//                         {CompileGroup(compile), {"Checks", {Check(1031, "Improvex", improvex)}}}}}
//
// A control's id is the object name of its widget. Controls that are bound to one option show one value, also
// across pages. A stored value that its control cannot show is kept unless the user changes the control.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "synthesis/options/option.h"
#include "synthesis/vhdl/entity_table.h"
#include "synthesis/vhdl/libraries.h"

namespace pexin::synthesis {

// ---- Controls ----

struct Caption {
  int id = 0;
  std::string text;
};

// On for any number but 0.
struct Check {
  int id = 0;
  std::string label;
  Option option;
};

struct RadioButton {
  int id = 0;
  std::string label;
};

// The position of the chosen button is the option's number.
struct Radios {
  Option option;
  std::vector<RadioButton> buttons;
  int columns = 1;
};

struct TextEdit {
  int id = 0;
  std::string label;
  Option option;
};

struct NumberRange {
  int32_t min = INT32_MIN;
  int32_t max = INT32_MAX;

  bool operator==(const NumberRange&) const = default;
};

struct NumberEdit {
  // What becomes of a text that is not a number in `range`.
  enum class IfBad {
    kRefuse,   // A message, and the page stays open.
    kKeep,     // The option keeps its value.
    kLeading,  // The number that it begins with, or 0. Such an edit shows 0 as an empty field.
  };
  // A pair of arrows beside the edit.
  struct Stepper {
    int id = 0;
    NumberRange range;
  };

  int id = 0;
  std::string label;
  Option option;
  IfBad if_bad = IfBad::kRefuse;
  NumberRange range;
  std::optional<Stepper> stepper;
};

// For a text option the chosen item is its text; for any other, the item's position is its number.
struct DropList {
  int id = 0;
  std::string label;
  Option option;
  std::vector<std::string> items;
};

// The combo boxes 1016 and 1061 for the entity and architecture keys of `section`, filled from
// SheetData::entities. Leaving its page with a pair that no source declares asks a question under `caption`.
struct EntityPicker {
  std::string section;
  std::string caption;
  std::string entity_label = "Entity";
  std::string architecture_label = "Architecture";
};

// Edits SheetData::libraries.
struct LibraryList {
  std::string directory;  // Where the file dialog starts.
  bool plain = false;     // The form for Win32s, in which libraries can be neither added nor removed.
};

using Condition = std::function<bool(const OptionValues&)>;

struct Control {
  using Form =
      std::variant<Caption, Check, Radios, TextEdit, NumberEdit, DropList, EntityPicker, LibraryList>;

  template <typename Kind>
  requires std::is_constructible_v<Form, Kind> Control(Kind kind) : form(std::move(kind)) {}

  Form form;
  Condition enabled;  // Asked again after every click. None: always.
  bool visible = true;
};

Control EnabledIf(Condition condition, Control control);
Control EnabledIf(bool enabled, Control control);
Control VisibleIf(bool visible, Control control);
Condition IsOn(const Option& option);

// ---- Pages ----

struct Group {
  std::string title;  // Without one the group has no frame.
  std::vector<Control> controls;
  int columns = 1;
  int id = 0;
};

struct Page {
  int id = 0;
  std::string title;
  std::vector<std::vector<Group>> rows;  // The groups of a row stand side by side.
  int help_id = 0;                       // When the help context is not that of `id`.
};

struct Sheet {
  enum class Help { kNoButton, kDisabled, kPageContext };

  std::string caption;
  std::vector<Page> pages;
  // What is read before, and written in this order after OK, whether a control shows it or not. An option
  // that only a control names starts as 0 and is not stored.
  std::vector<Option> options;
  Help help = Help::kNoButton;
  WindowHandle owner = 0;
};

// Groups that most sheets have. An empty `part` is hidden.
Group DeviceGroup(std::string family, std::string part);
// From the keys Family and Part in that section of the project.
Group VendorDeviceGroup(std::string_view section);
// From where an ACTEL, LATTICE or ORCA project keeps its device; for all others, the Xilinx one.
Group ProjectDeviceGroup();
Group CompileGroup(const Option& compile_mode, bool enabled = true);
// High, medium and low, with their remarks.
Group EffortGroup(const Option& effort);

// ---- Showing a sheet ----

// What a sheet edits.
struct SheetData {
  OptionValues values;
  EntityTable entities;
  std::vector<AliasItem> libraries;
  std::set<int> shown_pages;
};

// Runs the sheet modally on `data`, and tells whether it ended with OK. After Cancel `data` means nothing.
bool ShowSheet(const Sheet& sheet, SheetData& data);

// All that a sheet needs whose only data are its options: reads them, shows it, and after OK calls
// SaveOptions().
bool EditOptions(const Sheet& sheet, std::string_view option_file, std::string_view compiler_name,
                 EntityTable entities = {});

// Opens the help of a page.
void ShowPageHelp(const Page& page);

namespace ui {

// ShowSheet() on the screen. `window` stands for the sheet as the owner of its message boxes.
bool RunSheet(const Sheet& sheet, SheetData& data, WindowHandle window);

}  // namespace ui
}  // namespace pexin::synthesis
