// Everything the symbol generator says. Hosts match some of these, so the spelling stays.
#pragma once

#include <string>
#include <vector>

namespace pexin::symbols {

// Lines for the user that a step has gathered; its caller decides when they are shown.
using Warnings = std::vector<std::string>;

namespace text {

// Port files.
inline constexpr char kBusRenamed[] = "Bus '%s' renamed to '%s'";
inline constexpr char kPinRenamed[] = "Pin '%s' renamed to '%s'";
inline constexpr char kDifferentNames[] = "Different pin names:";
// Takes the symbol's name first, then the old pin count, then the new one. Both counts are plain
// integers, so swapping them still formats without complaint and merely reports the change
// backwards.
inline constexpr char kDifferentCount[] =
    "Different number of pins for '%s': old symbol - %d, new symbol - %d";
inline constexpr char kRemovedPins[] = "Removed pins:";
inline constexpr char kAddedPins[] = "Added pins:";
// One pin to a line, indented by four spaces to set it apart from headings such as kRemovedPins,
// which start at the margin.
inline constexpr char kChangedPin[] = "    %s";

// Storing.
inline constexpr char kCannotDelete[] = "Cannot delete symbol '%s'";
inline constexpr char kCannotWrite[] = "Cannot write symbol '%s'";
// Complete as it stands: unlike kCannotWrite it has no placeholder, so it takes no argument.
inline constexpr char kEmptyName[] = "Cannot write symbol '': the name is empty";

// Netlists.
inline constexpr char kNoNetlistFile[] = "Net file %s not exist";
// The name comes before the library number here and in the other texts of this group that have
// both. The placeholders are %s and %d, so the arguments have to keep that order and those types.
inline constexpr char kNoObject[] = "Object %s from library %d not exist";
inline constexpr char kNoNetlistInfo[] = "Cannot get netlist info %s from library %d";
inline constexpr char kNoNetlist[] = "Cannot get netlist %s from library %d";
inline constexpr char kWrongHandle[] = "Wrong netlist handle: object %s, library %d";
inline constexpr char kWrongSeek[] = "Wrong netlist (seek): object %s, library %d";
inline constexpr char kNoPortFile[] = "Generate port file failed";
inline constexpr char kNoSymbol[] = "Create symbol %s failed";
// The object's name comes first, then the name under which its netlist was kept.
inline constexpr char kNetlistKept[] = "The netlist of %s is no longer in the library; it was kept as %s";

// LogiBLOX modules.
inline constexpr char kNameTooLong[] = "LogiBLOX modul name should not be longer than 24 characters";
inline constexpr char kNoShortPath[] = "Cannot create short path name";
inline constexpr char kCannotOpen[] = "Cannot open file: '%s'";
inline constexpr char kOverwriteTitle[] = "LogiBLOX generation";
inline constexpr char kOverwrite[] = "LogiBLOX symbol '%s' exist, overwrite ?";
inline constexpr char kCanceled[] = "Import from file %s canceled.";
inline constexpr char kMissingTemplate[] = "Missing symbol template '%s'";
// The symbol comes first and the template second. Both are strings, so nothing but the wording
// shows when they are swapped.
inline constexpr char kMissingPins[] = "Symbol '%s': missing pins in logiBLOX template '%s':";
inline constexpr char kMissingPin[] = "   %s";
inline constexpr char kCreated[] = "LogiBLOX symbol '%s' created successfully";
inline constexpr char kChooseTitle[] = "LogiBLOX";
inline constexpr char kModuleFilter[] = "Modfiles (*.mod)";
inline constexpr char kAllFilter[] = "All files (*.*)";

}  // namespace text
}  // namespace pexin::symbols
