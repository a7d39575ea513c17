/*
 * Turns one step of a recipe into the command that runs it, by expanding the percent codes in its
 * templates. Expander walks the command template and gets the value of each code from the design,
 * the recipe or the step's files. ArgumentLine collects the result twice, as a text to show and as
 * separate arguments, so that a blank inside a file name does not split it. BuildCommandLine()
 * adds the program's directory, the route and the path of the log.
 */
#include "synthesis/abel/step_command.h"

#include <utility>
#include <vector>

#include "platform/ini.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/text.h"
#include "support/paths.h"
#include "support/profile.h"
#include "synthesis/abel/installation.h"
#include "synthesis/core/environment.h"

namespace pexin::synthesis {
namespace {

// A text and the arguments that it stands for, built together.
class ArgumentLine {
 public:
  // Goes on in the current argument.
  void Append(std::string_view text) {
    // An empty text starts no argument, so a code without a value leaves no empty argument behind.
    if (text.empty()) return;
    if (!std::exchange(in_argument_, true)) arguments_.emplace_back();
    arguments_.back() += text;
    text_ += text;
  }

  // Blanks and tabs end an argument.
  void AppendWords(std::string_view text) {
    // The blanks go into the text alone. After AppendWords("-i ") and Append("a b.blf") the
    // arguments are "-i" and "a b.blf", while the text reads "-i a b.blf".
    for (const char c : text) {
      if (c == ' ' || c == '\t') {
        in_argument_ = false;
        text_ += c;
      } else {
        Append({&c, 1});
      }
    }
  }

  const std::string& text() const { return text_; }
  const std::vector<std::string>& arguments() const { return arguments_; }

 private:
  std::string text_;
  std::vector<std::string> arguments_;
  bool in_argument_ = false;
};

// With a blank behind it, unless it is empty.
std::string OptionText(const StepOption& option, const std::string& stored) {
  // A stored value goes before the recipe's default. For a switch the default is used as it
  // stands, whereas a stored "on" gives the switch's name and any other stored word gives nothing.
  // For other options the name comes first: "-p" and "8" become "-p 8 ".
  std::string text = stored.empty() ? option.fallback : stored;
  if (option.is_switch) {
    if (!stored.empty()) text = platform::EqualsNoCase(stored, "on") ? option.name : "";
  } else if (!text.empty() && !option.name.empty()) {
    text = option.name + " " + text;
  }
  return text.empty() ? text : text + " ";
}

struct Expander {
  const Recipe& recipe;
  const BuildDesign& design;
  const BuildStep& step;
  const StepFiles& files;

  ArgumentLine Arguments() const {
    ArgumentLine line;
    const std::string_view pattern = step.command_template;
    for (size_t at = 0; at < pattern.size(); ++at) {
      if (pattern[at] != '%') {
        // A blank in the template ends the argument, but one from a file name does not: "-i%I"
        // stays one argument. A percent sign at the very end is dropped.
        line.AppendWords(pattern.substr(at, 1));
      } else if (++at < pattern.size()) {
        Expand(pattern[at], line);
      }
    }
    return line;
  }

  // Only the first code is expanded, and what stands before it is dropped.
  std::string LogPath() const {
    const std::string& pattern = step.log_template;
    const size_t mark = pattern.find('%');
    // Without a code the template is the path itself. With "%N.log" and the module c the result is
    // "c.log"; a second code would stay in the path as it is written.
    if (mark == std::string::npos) return pattern;
    if (mark + 1 == pattern.size()) return {};
    ArgumentLine start;
    Expand(pattern[mark + 1], start);
    return start.text() + pattern.substr(mark + 2);
  }

  void Expand(char code, ArgumentLine& line) const {
    if (code == 'S') {
      line.AppendWords(StepOptions());
    } else if (code == 'D') {
      line.AppendWords(Definitions());
    } else if (code != 'X') {
      line.Append(Name(code));
    } else if (const std::string device = design.Setting("device", "xilinx"); !device.empty()) {
      // The blank ends the argument, so the device becomes one of its own. Without a device both
      // are left out.
      line.AppendWords("-P ");
      line.Append(device);
    }
  }

  std::string Name(char code) const {
    switch (code) {
      case 'C':
        return Family();
      case 'F':
        return design.FileItemName();
      case 'I':
        return files.input;
      case 'M':
        return std::string(platform::SplitPath(design.TopSheetPath()).stem);
      case 'N':
        // Cuts at the first dot, so "c.blf" gives "c". Without a dot find() gives npos and the
        // whole name is kept.
        return step.per_module ? files.output.substr(0, files.output.find('.')) : design.TopModuleName();
      case 'O':
        return files.output;
      case 'P':
        return design.name();
      default:
        return {};
    }
  }

  std::string Family() const {
    const bool has_project = !support::ReadSuiteIni("Paths", "PROJECTS").empty();
    const std::string family =
        has_project ? support::ReadProjectSetting("xilinx", "xfam") : design.Setting("xilinx", "xfam");
    // The family has a fallback at each stage: no setting gives "XC7000", and a family that the
    // recipe does not rename is passed on as it is.
    if (family.empty()) return "XC7000";
    const std::string name = recipe.FamilyName(family);
    return name.empty() ? family : name;
  }

  std::string Definitions() const {
    const std::string family = design.Setting("xilinx", "xfam");
    // The third character decides: "XC7336" gives "_XC_7000_", and anything else, even a missing
    // family, gives "_XC_9500_". The check of the size keeps the index inside the string. The
    // user's own definitions are added only when a family is set.
    const std::string series = family.size() > 2 && family[2] == '7' ? "_XC_7000_" : "_XC_9500_";
    const std::string own = design.Setting(design.SectionOfInput(step, files.input), "comp_ctrl");
    return family.empty() || own.empty() ? series : series + " " + own;
  }

  std::string StepOptions() const {
    // A step that runs per module has a section for each source; any other has one section, named
    // by its key.
    const std::string section = step.per_module ? design.SectionOfInput(step, files.input) : step.key;
    std::string text;
    for (const StepOption& option : recipe.OptionsOf(step)) {
      text += OptionText(option, design.Setting(section, option.key));
    }
    return text;
  }
};

bool IsBesideLibrary(std::string_view program) {
  const auto path = platform::FindInstalledProgram(program);
  return path && support::SameDirectory(*path, LibraryDirectory());
}

}  // namespace

StepCommand BuildCommandLine(const Recipe& recipe, const BuildDesign& design, const BuildStep& step,
                             const StepFiles& files) {
  // A program that is delivered with us needs neither the vendor's directory nor its environment.
  const bool ours = IsBesideLibrary(step.program);
  // A DOS program of the vendor's gets no directory here, and a Windows one gets the registered
  // "Bin" directory, or none if there is no such value.
  const std::string directory = ours ? LibraryDirectory() : step.is_dos ? "" : FindAbelBinDir().value_or("");
  const Route dos_route = ours ? Route::kDos : Route::kDosWithXact;

  const Expander expander{recipe, design, step, files};
  const ArgumentLine line = expander.Arguments();
  Command command = Command::Installed(platform::JoinPath(directory, step.program));
  // The leading blank separates the shown arguments from the program's name.
  command.AddShownAs(" " + line.text(), line.arguments());
  return {std::move(command), step.is_dos ? dos_route : Route::kDirect, expander.LogPath()};
}

}  // namespace pexin::synthesis
