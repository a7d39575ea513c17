// A recipe is the ini file that tells a configuration build which programs to run, on which files and with
// which switches. docs/formats.md describes it.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_document.h"

namespace pexin::synthesis {

inline constexpr std::string_view kM1Recipe = "m1_abel6.cfg";
inline constexpr std::string_view kM1PldRecipe = "m1_pld.cfg";

// The path of the current project's recipe, which lies beside this library. It need not exist.
std::string FindConfigFile();

// What a step's input or output is named after.
enum class StepFileType { kModule, kTopLevel, kProject, kFile };

struct BuildStep {
  std::string key;  // Also names the step's sections in the recipe and in the option file.
  bool per_module = false;

  std::string program;
  bool is_dos = false;
  StepFileType input_type = StepFileType::kModule;  // Either both types are kModule, or neither is.
  StepFileType output_type = StepFileType::kModule;
  std::string input_extension;  // Without the dot.
  std::string output_extension;
  std::string command_template;
  std::string log_template;
};

// How an option of the user's reaches the command line.
struct StepOption {
  std::string key;
  std::string name;  // The switch; may be empty.
  std::string fallback;
  bool is_switch = false;
};

// what() is the message for the user.
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An empty value counts as a missing one throughout.
class Recipe {
 public:
  explicit Recipe(std::string path);

  // Throws RecipeError when there is no list of them.
  std::vector<std::string> Stages(bool project) const;
  std::vector<std::string> StepKeys(std::string_view stage) const;
  // Nothing for a key without a line. Throws RecipeError for a bad one.
  std::optional<BuildStep> Step(std::string_view stage, std::string_view key) const;
  std::vector<StepOption> OptionsOf(const BuildStep& step) const;

  // Both are empty when the recipe has none.
  std::string FamilyName(std::string_view xilinx_family) const { return Value("Family", xilinx_family); }
  std::string Description(std::string_view program) const { return Value("Programs_Desc", program); }

 private:
  std::string Value(std::string_view section, std::string_view key) const;
  std::vector<std::string> List(std::string_view section, std::string_view key) const;
  StepFileType FileType(std::string_view word, std::string_view complaint) const;

  std::string path_;
  std::shared_ptr<const platform::IniDocument> document_;
};

}  // namespace pexin::synthesis
