/*
 * Chooses the recipe for the current project and turns its text into stages, steps and options.
 * The file is loaded once, in the constructor, and each query reads that document through Value()
 * or List(). A caller goes from Stages() to StepKeys() to Step(), each taking names that the one
 * before returned, and then to OptionsOf(). A recipe that cannot be followed ends in a RecipeError
 * whose message names the file.
 */
#include "synthesis/abel/recipe.h"

#include <utility>

#include "platform/format.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "synthesis/core/device.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/texts.h"
#include "synthesis/logs/log_reader.h"

namespace pexin::synthesis {
namespace {

using platform::EqualsNoCase;
using platform::Format;

constexpr std::string_view kSeparators = " \t,";
constexpr std::string_view kListKey = "list";
constexpr std::string_view kPerModuleStage = "Compile";

constexpr std::pair<std::string_view, StepFileType> kFileTypes[] = {{"module", StepFileType::kModule},
                                                                    {"top_level", StepFileType::kTopLevel},
                                                                    {"project", StepFileType::kProject},
                                                                    {"file", StepFileType::kFile}};

bool IsM1PldFlow() { return IsXabelPlusasm() && !IsNonCpldFamily(); }

std::string_view RecipeName() {
  if (IsLatticeProject()) return "synplsi.cfg";
  if (!EqualsNoCase(ProjectType(), "XILINX7")) return "dioeda.cfg";
  return IsM1PldFlow() ? kM1PldRecipe : kM1Recipe;
}

}  // namespace

// The name is appended without a separator, so LibraryDirectory() has to end in one.
std::string FindConfigFile() { return LibraryDirectory().append(RecipeName()); }

Recipe::Recipe(std::string path) : path_(std::move(path)), document_(platform::LoadIni(path_)) {}

std::vector<std::string> Recipe::Stages(bool project) const {
  const std::string_view section = project ? "Process" : "Macro_compile";
  if (Value(section, kListKey).empty())
    throw RecipeError(Format(text::kNoStageList, section, kListKey, path_));
  return List(section, kListKey);
}

std::vector<std::string> Recipe::StepKeys(std::string_view stage) const { return List(stage, kListKey); }

std::optional<BuildStep> Recipe::Step(std::string_view stage, std::string_view key) const {
  const std::string line = Value(stage, key);
  if (line.empty()) return std::nullopt;

  TokenReader fields(line);
  const auto required = [&] {
    const std::string_view field = fields.Next(kSeparators);
    if (field.empty()) throw RecipeError(Format(text::kBadStepLine, path_, stage, key));
    return field;
  };
  BuildStep step{.key = std::string(key), .per_module = EqualsNoCase(stage, kPerModuleStage)};
  // Each call of required() takes the next field of the line, so these statements must stay in the
  // order of the fields.
  step.program = required();
  // Any word other than "WINDOWS" makes it a DOS program.
  step.is_dos = !EqualsNoCase(required(), "WINDOWS");
  step.input_type = FileType(required(), text::kUnknownInputType);
  step.output_type = FileType(required(), text::kUnknownOutputType);
  step.input_extension = required();
  step.output_extension = required();
  // Only a comma ends the command template, so it can hold blanks: a line that ends in "-i
  // %I,%N.log" gives the template "-i %I" and the log "%N.log". Neither field is required.
  step.command_template = fields.Next(",");
  step.log_template = fields.Next(kSeparators);

  // From "project" to "top_level" is accepted, from "module" to "top_level" is not.
  if ((step.input_type == StepFileType::kModule) != (step.output_type == StepFileType::kModule)) {
    throw RecipeError(Format(text::kWrongOutputType, path_, stage, key));
  }
  return step;
}

std::vector<StepOption> Recipe::OptionsOf(const BuildStep& step) const {
  std::vector<StepOption> options;
  // The step's key is the section, and each listed name is the stem of three more keys: "sweep" is
  // described by "sweep.name", "sweep.default" and "sweep.value_type".
  for (const std::string& key : List(step.key, "options")) {
    options.push_back({.key = key,
                       .name = Value(step.key, key + ".name"),
                       .fallback = Value(step.key, key + ".default"),
                       .is_switch = EqualsNoCase(Value(step.key, key + ".value_type"), "switch")});
  }
  return options;
}

std::string Recipe::Value(std::string_view section, std::string_view key) const {
  return std::string(document_->Get(section, key).value_or(""));
}

std::vector<std::string> Recipe::List(std::string_view section, std::string_view key) const {
  const std::vector<std::string_view> names =
      platform::Tokens(document_->Get(section, key).value_or(""), kSeparators);
  return {names.begin(), names.end()};
}

StepFileType Recipe::FileType(std::string_view word, std::string_view complaint) const {
  // Case does not matter. The caller passes the complaint, so that the message tells an input type
  // from an output type.
  for (const auto& [name, type] : kFileTypes) {
    if (EqualsNoCase(word, name)) return type;
  }
  throw RecipeError(Format(complaint, path_, word));
}

}  // namespace pexin::synthesis
