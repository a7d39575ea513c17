/*
 * Describes what is to be synthesised, either a single source or the whole current project, and
 * answers questions about the project's file lists. Both kinds end up as the same Design, so the
 * tools need not tell them apart to name their files. The top level decides which group of sheets
 * counts as the project's sources, and through that which option file a source uses. Settings are
 * read from the project on each call.
 */
#include "synthesis/core/design.h"

#include <algorithm>

#include "platform/path.h"
#include "platform/text.h"
#include "support/paths.h"
#include "support/profile.h"
#include "synthesis/core/library_state.h"

namespace pexin::synthesis {
namespace {

bool ContainsNoCase(const std::vector<std::string>& names, std::string_view wanted) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& name) { return platform::EqualsNoCase(name, wanted); });
}

}  // namespace

Design DesignOfSource(std::string_view source) {
  // Tools run in the source's directory, from where a relative path would lead elsewhere.
  const std::string path =
      platform::DirectoryPart(source).empty() ? std::string(source) : platform::FullPath(source);
  // For D:\w\top.vhd the directory is D:\w\, the name is top and the option file is D:\w\top.opt.
  return {.files = {.directory = std::string(platform::DirectoryPart(path)), .sources = {path}},
          .name = std::string(platform::SplitPath(path).stem),
          .option_file = GetOptFileName(path)};
}

Design DesignOfProject() {
  const std::string directory = support::GetProjectDir();
  return {.files = {.directory = directory, .sources = ReadProjectFileList(ProjectSheetGroup(), directory)},
          .name = ProjectName(),
          .option_file = support::GetCurrentProjectFile(),
          .project = true};
}

// Anything but abl, abv and v counts as VHDL, a source without an extension included.
Language GetSourceLanguage(std::string_view source) {
  const std::string extension = platform::ToLower(support::ExtensionOf(source));
  if (extension == "abl" || extension == "abv") return Language::kAbel;
  return extension == "v" ? Language::kVerilog : Language::kVhdl;
}

std::string GetOptFileName(std::string_view source) {
  // An ini file without a directory would be one of the Windows directory.
  return platform::WithExtension(
      platform::DirectoryPart(source).empty() ? platform::FullPath(source) : std::string(source), ".opt");
}

std::string OptionFileInUse(std::string_view source) {
  return IsProjectHdlFile(source) ? support::GetCurrentProjectFile() : GetOptFileName(source);
}

// A missing or unknown word gives kOther, for which IsProjectHdlFile() answers false.
TopLevel ProjectTopLevel() {
  const std::string word = platform::ToLower(support::ReadProjectSetting("project", "top_level"));
  if (word == "vhdl") return TopLevel::kVhdl;
  if (word == "abel") return TopLevel::kAbel;
  if (word == "fsm") return TopLevel::kFsm;
  return word == "verilog" ? TopLevel::kVerilog : TopLevel::kOther;
}

std::string ProjectName(std::string_view if_missing) {
  return support::ReadProjectSetting("project", "name", if_missing);
}

std::string_view ProjectSheetGroup() {
  return ProjectTopLevel() == TopLevel::kFsm ? "FSM_SHEETS" : "HDL_SHEETS";
}

std::vector<std::string> ReadProjectFileList(std::string_view group, std::string_view directory) {
  std::vector<std::string> files = support::ReadProfileKeys(group, support::GetCurrentProjectFile());
  for (std::string& file : files) {
    // Only bare names are completed, so a file kept outside the project directory retains its own
    // path.
    if (platform::DirectoryPart(file).empty()) file = platform::JoinPath(directory, file);
  }
  return files;
}

bool HasSeveralSchematicSheets() { return ReadProjectFileList("SHEETS").size() > 1; }

// The comparison is with whole paths, ignoring case, so the source must be given with the
// directory that the project list has for it.
bool IsProjectHdlFile(std::string_view source) {
  const TopLevel top_level = ProjectTopLevel();
  if (top_level == TopLevel::kVerilog || top_level == TopLevel::kOther) return false;
  // A state-machine project lists its sheets, not the sources generated from them. D:\w\m.vhd is
  // therefore looked up as D:\w\m.ASF.
  return ContainsNoCase(DesignOfProject().files.sources, top_level == TopLevel::kFsm
                                                             ? support::ChangeExtension(source, "ASF")
                                                             : std::string(source));
}

// Only the name part is looked up, so the directory of the source makes no difference.
bool IsAbelTestVectorFile(std::string_view source) {
  return ContainsNoCase(ReadProjectFileList(kTestVectorGroup), std::string(platform::NamePart(source)));
}

// The reverse of the step in IsProjectHdlFile(): m.asf gives m.vhd or m.abl, depending on the
// library's current setting.
std::string FsmSourceOf(std::string_view sheet) {
  return support::ChangeExtension(sheet, State().FsmCompilesToVhdl ? "vhd" : "abl");
}

}  // namespace pexin::synthesis
