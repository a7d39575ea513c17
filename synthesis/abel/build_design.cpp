/*
 * Works out which files each run of a build step reads and writes, from the sheets and modules
 * listed in the design's option file. StepFileNames gives the runs of a step, and the other
 * queries take one of these runs to find its source, its option section or whether its options
 * have changed since. The answers rest on the option document and the current directory as the
 * constructor found them, so a later change calls for a new object.
 */
#include "synthesis/abel/build_design.h"

#include <cstdlib>
#include <utility>

#include "platform/format.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/text.h"
#include "support/paths.h"
#include "synthesis/abel/options.h"

namespace pexin::synthesis {
namespace {

// The source file of each module.
constexpr std::string_view kModuleSources = "abel6_modules";

std::string Dotted(std::string_view first, std::string_view second) {
  return platform::Format("%s.%s", first, second);
}

std::string_view StemOf(std::string_view path) { return platform::SplitPath(path).stem; }

bool IsSourceExtension(std::string_view extension) { return platform::EqualsNoCase(extension, "abl"); }

}  // namespace

// The members are initialised in the order of their declaration, and top_sheet_ and top_module_
// copy name_, so name_ has to stay declared before them.
BuildDesign::BuildDesign(std::string name, std::string_view option_file)
    : name_(std::move(name)),
      directory_(platform::CurrentDirectory()),
      options_(platform::LoadIni(option_file)),
      top_sheet_(name_ + ".abl"),
      top_module_(name_) {
  const std::vector<platform::IniEntry> sheets = options_->Entries("abel6_sheets");
  if (sheets.empty()) return;
  // Only the first entry counts: its key is the sheet and its value the module. With
  // "main.abl=ctl" the top sheet is main.abl and the top module ctl; with an empty value the
  // module keeps the design's name.
  top_sheet_ = sheets.front().key;
  if (!sheets.front().value.empty()) top_module_ = sheets.front().value;
}

// The result has to be a copy, since FileItem() returns a temporary and StemOf merely gives a view
// into it.
std::string BuildDesign::FileItemName() const { return std::string(StemOf(FileItem())); }

std::string BuildDesign::Setting(std::string_view section, std::string_view key) const {
  return std::string(options_->Get(section, key).value_or(""));
}

std::vector<StepFiles> BuildDesign::StepFileNames(const BuildStep& step) const {
  if (step.input_type == StepFileType::kModule) return ModuleFileNames(step);

  const bool from_file_item = step.input_type == StepFileType::kFile;
  // A file item is needed if either end of the step is named after it. The empty list makes
  // RunBuildStep report a failure instead of skipping the step.
  if ((from_file_item || step.output_type == StepFileType::kFile) && FileItem().empty()) return {};
  return {{from_file_item ? FileItemInput(step.input_extension)
                          : DesignFileName(step.input_type, step.input_extension),
           DesignFileName(step.output_type, step.output_extension)}};
}

std::vector<StepFiles> BuildDesign::ModuleFileNames(const BuildStep& step) const {
  const std::vector<platform::IniEntry> sheets = options_->Entries("hdl_sheets");
  // Without listed sheets the design counts as one module that bears its own name.
  if (sheets.empty()) return {{Dotted(name_, step.input_extension), Dotted(name_, step.output_extension)}};

  // A sheet may hold several modules, each with intermediate files of its own.
  const bool reads_sheet = IsSourceExtension(step.input_extension);
  std::vector<StepFiles> runs;
  for (const platform::IniEntry& sheet : sheets) {
    for (const std::string& module : ModulesOfSheet(sheet.key)) {
      // For a sheet ctl.abl with modules a and b, a step that reads the source runs twice on
      // ctl.abl and writes one file for a and one for b. A later step reads the file of a or b
      // instead, so its input is named after the module.
      const std::string_view input = reads_sheet ? platform::WithoutExtension(sheet.key) : module;
      runs.push_back({Dotted(input, step.input_extension), Dotted(module, step.output_extension)});
    }
  }
  return runs;
}

std::vector<std::string> BuildDesign::ModulesOfSheet(const std::string& sheet) const {
  // The modules are listed under the sheet's full path, so a relative name or one without
  // extension has to be completed before the lookup.
  std::string path = InDirectory(sheet);
  if (path.find('.') == std::string::npos) path += ".abl";
  const std::string list = Setting("abel6_files", path);
  // A sheet with no list still gets one run, under the design's name.
  if (list.empty()) return {name_};

  std::vector<std::string> modules;
  for (const std::string_view module : platform::Tokens(list, ","))
    modules.emplace_back(platform::Trim(module));
  return modules;
}

// The file item keeps its own extension, in capitals when that is not the expected one.
std::string BuildDesign::FileItemInput(std::string_view extension) const {
  std::string item = FileItem();
  // If "abl" is expected, ctl.abl stays as it is and ctl.txt becomes ctl.TXT.
  const std::string own = support::ExtensionOf(item);
  return platform::EqualsNoCase(own, extension) ? item
                                                : support::ChangeExtension(item, platform::ToUpper(own));
}

std::string BuildDesign::DesignFileName(StepFileType type, std::string_view extension) const {
  if (type == StepFileType::kFile) return Dotted(FileItemName(), extension);
  return Dotted(type == StepFileType::kTopLevel ? top_module_ : name_, extension);
}

std::string BuildDesign::InDirectory(std::string_view file) const {
  // A name counts as complete only if it has a drive; any other is taken relative to the design's
  // directory.
  return platform::SplitPath(file).drive.empty() ? platform::JoinPath(directory_, file) : std::string(file);
}

std::string BuildDesign::StepSourcePath(const BuildStep& step, const StepFiles& files) const {
  if (!step.per_module) return InDirectory(top_sheet_);
  if (IsSourceExtension(support::ExtensionOf(files.input))) return InDirectory(files.input);
  // Intermediate files bear the module's name, so the output without its extension is the key. The
  // entry is returned unchanged and therefore has to hold a full path.
  const std::string source = Setting(kModuleSources, platform::WithoutExtension(files.output));
  return source.empty() ? InDirectory(name_ + ".abl") : source;
}

std::string BuildDesign::SectionOfInput(const BuildStep& step, std::string_view input) const {
  const std::string source = Setting(kModuleSources, platform::WithoutExtension(input));
  // If module a comes from ctl.abl, an input named after a leads to the section for ctl, so
  // modules of one sheet share their options. An input without an entry is its own source.
  return ModuleSection(step.key, StemOf(source.empty() ? input : source));
}

// The stamp has whole seconds only, so one of the output's own second counts as later.
bool BuildDesign::OptionsNewerThan(const BuildStep& step, const StepFiles& files,
                                   int64_t output_seconds) const {
  const std::string section =
      step.per_module ? ModuleSection(step.key, StemOf(StepSourcePath(step, files))) : step.key;
  const std::string stamp = Setting(section, "time");
  // An output written in second 100 is outdated by a stamp of 100 but not by one of 99. Without a
  // stamp the options never count as newer.
  return !stamp.empty() && output_seconds <= std::atoll(stamp.c_str());
}

}  // namespace pexin::synthesis
