#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_document.h"
#include "synthesis/abel/recipe.h"

namespace pexin::synthesis {

// What one run of a step's program reads and writes. Relative names are those of the current directory.
struct StepFiles {
  std::string input;
  std::string output;
};

// The design in the current directory as its option file describes it at one moment: the sheets and modules
// that the project manager has listed there, and the user's options.
class BuildDesign {
 public:
  BuildDesign(std::string name, std::string_view option_file);

  const std::string& name() const { return name_; }
  // Both fall back on the design's name.
  const std::string& TopSheetPath() const { return top_sheet_; }
  const std::string& TopModuleName() const { return top_module_; }
  // Without directory and extension; empty when there is no file item.
  std::string FileItemName() const;

  // Empty when the key is missing.
  std::string Setting(std::string_view section, std::string_view key) const;

  // One entry for each run. Empty when the design lacks what the step works on.
  std::vector<StepFiles> StepFileNames(const BuildStep& step) const;
  // The full path of the source that a run's messages are about.
  std::string StepSourcePath(const BuildStep& step, const StepFiles& files) const;

  // The section of the step's options for the sheet that `input` was made from.
  std::string SectionOfInput(const BuildStep& step, std::string_view input) const;
  // Whether the options of a run were saved after its output was written.
  bool OptionsNewerThan(const BuildStep& step, const StepFiles& files, int64_t output_seconds) const;

 private:
  std::vector<StepFiles> ModuleFileNames(const BuildStep& step) const;
  std::vector<std::string> ModulesOfSheet(const std::string& sheet) const;
  std::string FileItem() const { return Setting("FileItem", "file"); }
  std::string FileItemInput(std::string_view extension) const;
  std::string DesignFileName(StepFileType type, std::string_view extension) const;
  std::string InDirectory(std::string_view file) const;

  std::string name_;
  std::string directory_;
  std::shared_ptr<const platform::IniDocument> options_;
  std::string top_sheet_;
  std::string top_module_;
};

}  // namespace pexin::synthesis
