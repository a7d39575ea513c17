/*
 * Turns the numbers that callers pass into section names, key names and file extensions. A number
 * is simply an index into one of the tables, so the order of their entries is part of the
 * interface and must not change. Numbers from outside go through the Find functions, which check
 * the range, while NameOf indexes directly with enumerators from the code. SettingsOf goes one
 * step further and gives the list of keys that belongs to a configuration group. All results are
 * views of constant tables and stay valid for the whole run.
 */
#include "project/description/tables.h"

namespace pexin::project {
namespace {

// clang-format off
constexpr std::string_view PCM_GROUPS[] = {
    "project", "libraries", "vhdl_sources", "scr_sources", "timings", "designs", "sheets", "sc_macros",
    "sim_macros", "vds_config", "vhdl_config", "sc_config", "sim_config", "pcm_config", "conv_config",
    "lm_config", "ascii_timings", "pld_contents", "mem_contents", "LibraryManager", "ProjectManager",
    "Schematic", "Simulator", "Vds", "Paths", "selective_preset", "fault_timings", "breakpoints",
    "set signal", "",
};

// Indexed by ProjectKey, so 0 gives "name", 1 gives "directory" and 13, the last, gives "Type".
constexpr std::string_view PROJECT_KEYS[] = {
    "name", "directory", "date", "time", "netlist", "contents", "owner", "info", "lib_order", "pdf_dir",
    "hierarchy", "library_net", "generics", "Type",
};

// The header's kExtensionNetlist and kExtensionContents point into this table: 2 is ".klb" and 10
// is ".prj". An entry inserted before them would shift both, along with every later number that
// callers use.
constexpr std::string_view PCM_EXTENSIONS[] = {
    ".cnf", ".pdf", ".klb", ".lib", ".hdl", ".tve", ".des", ".sch", ".msc", ".scr", ".prj", ".asc", ".hex",
    ".jed", ".cmd", ".blk", ".atm", ".bom", ".spc", ".tgn", ".ftv", ".brk", ".sig", ".tmp", ".obf", ".7li",
    ".lst", ".mbc", ".syn", ".aht", ".tim", ".msi", ".gen", ".klr",
};

// The work file checks in integrity.cpp spell "vds_work_file" and "vds_work_file_type" for
// themselves, so a change to either name has to be made in both places.
constexpr std::string_view kVdsSettings[] = {
    "vds_work_file", "vds_error", "vds_line", "vds_column", "vds_put_to_lib", "vds_auto_edit", "vds_error_nr",
    "vds_ext_editor", "vds_ext_editor_path", "vds_work_file_type",
};

// Unlike the group and project key tables, the settings lists are handed out whole and not looked
// up by number in this code.
constexpr std::string_view kVhdlSettings[] = {
    "At_Len", "St_Len", "Debugger", "Alignment", "Listing", "Tabulation", "Header", "Index_Check",
    "Type_Check", "Paper_Width", "Paper_Height", "Syntax_Check_Only", "Address_Length", "Put_To_Library",
    "List_Addresses", "Convert_Outputs", "Optimization", "Symbolic_Code", "Signal_Init", "Init_Signal_Low",
};

// The schematic editor stores its settings under these spellings.
constexpr std::string_view kSchematicSettings[] = {
    "Status Line", "Command Line", "Coordinates", "Button Menu", "Mark Scale", "Axis Point", "Cursor Color",
    "Scale", "Grid Step", "Grid Color", "Grid Visible", "Step Snap", "Sheet Format", "Sheet Position",
    "Cursor Orto", "Zoom Loop", "Update", "Update Time", "Line Style", "Line Ccolor", "Text Font",
    "Text Color", "Text Size", "Text Rotation", "Text Direction", "Pin Name Color", "Pin Name Font",
    "Pin Name Size", "Pin Number Color", "Pin Number Font", "Pin Number Size", "Symbol Name Color",
    "Symbol Name Font", "Symbol Name Size", "Symbol Reference Color", "Symbol Reference Font",
    "Symbol Reference Size", "Symbol Add Text Color", "Symbol Add Text Font", "Symbol Add Text Size",
    "Symbol Comment Color", "Symbol Comment Font", "Symbol Comment Size", "Symbol Color", "Connect Color",
    "Connect Style Line", "Bus Color", "Bus Style Line", "Label Color", "Label Font", "Label Text Size",
    "Terminal Name Color", "Terminal Name Font", "Terminal Name Size", "Terminal Color",
    "Check Matrix Pin Input", "Check Matrix Input/Output", "Output", "Open Collector", "Pasive Pin",
    "High Impedance Pin", "Open Emitter Pin", "Power Pin or Object", "Input Module Port",
    "Output Module Port", "Bidirectional Module P", "Unspecific Module P", "Input Sheet Net",
    "Output Sheet Net", "Bidirectional Sheet N", "Unspecifid Sheet Net", "Unconnected",
    "Check KAVRO Matrix Pin Input", "Check KAVRO Matrix Input/Output", "Output KAVRO", "Open Collector KAVRO",
    "Pasive Pin KAVRO", "High Impedance Pin KAVRO", "Open Emitter Pin KAVRO", "Different Pin KAVRO",
    "High_Control Pin KAVRO", "Pull Up Pin KAVRO", "Pull_Down Pin KAVRO", "Weak Pin KAVRO", "TRSW Pin KAVRO",
    "TTL Level KAVRO", "ECL Level KAVRO", "MOS Level KAVRO", "Power Pin KAVRO", "Others (analog...) KAVRO",
    "PWR2 - others KAVRO", "Blok Pin KAVRO", "Project Name", "Object", "Firm Name", "Firm Date 1",
    "Firm Date 2", "Firm Date 3", "Autor 1", "Autor 2", "Autor 3", "Library", "Table Name", "wisibtab",
    "docnumbcolor", "docnumbfont", "docnumbsize", "sheetnumbcolor", "sheetnumbfont", "sheetnumbsize",
    "timecreatecolor", "timecreatefont", "timecreatesize", "timeupdatecolor", "timeupdatefont",
    "timeupdatesize", "sheetquantycolor", "sheetquantyfont", "sheetquantysize", "versioncolor",
    "rversionfont", "rversionsize", "sheetformatcolor", "sheetformatfont", "sheetformatsize", "docnumcolor",
    "docnumfont", "docnumsize", "sheetnamecolor", "sheetnamefont", "sheetnamesize", "prjnamecolor",
    "prjnamefont", "prjnamesize", "objectcolor", "objectfont", "objectsize", "firmnamecolor", "firmnamefont",
    "firmnamesize", "firmdatecolor", "firmdatefont", "firmdatesize", "autorcolor", "autorfont", "autorsize",
    "commentcolor", "commentfont", "commentsize", "pinnamecolorsimsel", "pinnamefontsimsel",
    "pinnamesizesimsel", "pinnumbecolorsimsel", "pinnumbefontsimsel", "pinnumbesizesimsel",
    "symbnamecolorsimsel", "symbnamefontsimsel", "symbnamesizesimsel", "symbrefcolorsimsel",
    "symbreffontsimsel", "symbrefsizesimsel", "symbstandtextcolorsimsel", "symbstandtextfontsimsel",
    "symbstandtextsizesimsel", "symbcolorsimsel",
};

constexpr std::string_view kSimulatorSettings[] = {
    "Lower Bound", "Upper Bound", "Precision Unit", "External Editor",
};
// clang-format on

constexpr std::string_view kPlaceholderSettings[] = {"jakis"};

// Ties the length of the table to the last enumerator, so an entry added on one side only stops
// the build. It compares counts, not order: two swapped names would still compile and send callers
// to the wrong section.
static_assert(std::size(PCM_GROUPS) == kGroupUnnamed + 1);
static_assert(std::size(PROJECT_KEYS) == kKeyType + 1);

// Valid numbers run from 0 to one less than the table's size. With the 14 project keys, 13 finds
// "Type", while 14 and -1 find nothing.
std::optional<std::string_view> Entry(std::span<const std::string_view> table, int number) {
  if (number < 0 || static_cast<size_t>(number) >= table.size()) return std::nullopt;
  return table[number];
}

}  // namespace

// The parameter is an int, so a negative 16-bit number from a caller arrives here still negative
// and is refused by Entry. Number 2 gives "vhdl_sources" and 30 gives nothing.
std::optional<std::string_view> FindGroup(int number) { return Entry(PCM_GROUPS, number); }
std::optional<std::string_view> FindProjectKey(int number) { return Entry(PROJECT_KEYS, number); }
std::optional<std::string_view> FindExtension(int number) { return Entry(PCM_EXTENSIONS, number); }

// There is no range check, so the group must be one of the enumerators that the table covers. A
// number received from a caller belongs in FindGroup instead.
std::string_view NameOf(Group group) { return PCM_GROUPS[group]; }
std::string_view NameOf(ProjectKey key) { return PROJECT_KEYS[key]; }

// Takes a plain int so that a caller's number can be passed without checking it first. Groups that
// hold file lists or project data have no settings here.
std::span<const std::string_view> SettingsOf(int group) {
  switch (group) {
    case kGroupVdsConfig:
      return kVdsSettings;
    case kGroupVhdlConfig:
      return kVhdlSettings;
    case kGroupScConfig:
      return kSchematicSettings;
    case kGroupSimConfig:
      return kSimulatorSettings;
    // These three groups share a list with the single entry "jakis", so their answer is not empty
    // as it is for the default case.
    case kGroupPcmConfig:
    case kGroupConvConfig:
    case kGroupLmConfig:
      return kPlaceholderSettings;
    default:
      // An empty span lets a caller loop over the result without testing the number.
      return {};
  }
}

}  // namespace pexin::project
