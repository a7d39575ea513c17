// A recipe and an option file, with a form feed between them. Every step is refused with a message or gives
// commands whose arguments all stand in their text.
#include <cstdlib>

#include "platform/text.h"
#include "synthesis/abel/step_command.h"
#include "testing/scratch_home.h"

namespace pexin::synthesis {
namespace {

constexpr char kRecipeFile[] = "C:\\recipe.cfg";
constexpr char kOptionFile[] = "C:\\design.opt";

void ExpandStep(const Recipe& recipe, const BuildDesign& design, const BuildStep& step) {
  for (const StepFiles& files : design.StepFileNames(step)) {
    design.OptionsNewerThan(step, files, 0);
    const Command command = BuildCommandLine(recipe, design, step, files).command;
    for (const std::string& argument : command.arguments()) {
      if (argument.empty() || command.text().find(argument) == std::string::npos) std::abort();
    }
  }
}

void ExpandRecipe() {
  const Recipe recipe(kRecipeFile);
  const BuildDesign design("design", kOptionFile);
  try {
    for (const std::string& stage : recipe.Stages(/*project=*/true)) {
      for (const std::string& key : recipe.StepKeys(stage)) {
        if (const auto step = recipe.Step(stage, key)) ExpandStep(recipe, design, *step);
      }
    }
  } catch (const RecipeError& error) {
    if (*error.what() == '\0') std::abort();
  }
}

}  // namespace
}  // namespace pexin::synthesis

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pexin;
  static const testing::ScratchHome home;
  const std::vector<std::string_view> files = platform::Split(platform::AsText({data, size}), '\f');
  testing::WriteFile(synthesis::kRecipeFile, files.front());
  testing::WriteFile(synthesis::kOptionFile, files.back());
  synthesis::ExpandRecipe();
  return 0;
}
