/*
 * Describes the options of the ABEL 6 and Synario tools as Option objects, each tied to a section
 * and a key of the option file, and stores the values of a sheet there. Small builders make the
 * groups, and ModuleOptions() and DesignOptions() pick from them by mode and flavour. Saving takes
 * two passes: the first writes the values with a stamp of 0, the second puts the file's own new
 * time into the same sections. The second pass depends on the first, because only a written file
 * has the time that it needs.
 */
#include "synthesis/abel/options.h"

#include <array>
#include <ctime>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/text.h"

namespace pexin::synthesis {
namespace {

using platform::IniDocument;

constexpr std::string_view kCompilerStep = "ahdl2blf";
constexpr std::string_view kModuleOptimizerStep = "blifoptC";
constexpr std::string_view kDesignOptimizerStep = "blifoptL";
constexpr std::string_view kRegisterStep = "diofft";
constexpr std::string_view kSimulatorStep = "blifsim";

constexpr int32_t kPtermLimit = 8;
constexpr int32_t kAbel6DesignPtermLimit = 4;

// None, basic, and synchronous reset and preset. Case matters in these codes.
constexpr std::array<std::string_view, 2> kNormalizationKeys = {"normalization_1", "normalization_2"};
// A row holds the values of the two keys above, in their order, and its index is the number of the
// choice: choice 1 is stored as "Q4q4" and "Da~b+e+".
constexpr std::array<std::array<std::string_view, 2>, 3> kNormalizations = {
    {{"none", ""}, {"Q4q4", "Da~b+e+"}, {"R1IaQ4q4", "Da~b+p~r~P~R+e+"}}};

// The first word is that of a missing key and of any other word.
Option Choice(std::string_view section, std::string_view key, const std::vector<std::string>& words) {
  // front() needs at least one word in the list.
  return ChoiceOption(section, key, words, words.front(), 0);
}

Option Switch(std::string_view section, std::string_view key) { return Choice(section, key, {"off", "on"}); }

// Serves both runs of the optimiser. Their keys are the same and the section keeps them apart;
// only the words for the reduction and the default limit differ.
OptimizerOptions OptimizerOptionsIn(std::string_view section, const std::vector<std::string>& reductions,
                                    int32_t pterm_limit) {
  return {.reduction = Choice(section, "red", reductions),
          .collapse = Choice(section, "collapse", {"", "all", "none"}),
          .quine_mccluskey = Switch(section, "red_qmccl"),
          .sweep = Switch(section, "sweep"),
          .merge_feedback = Switch(section, "mergefb"),
          .pterm_limit = NumberOption(section, "pterms", pterm_limit)};
}

// One option that is spread over two keys, so it brings its own reading and writing. Both values
// must match a row: "none" with a missing second key reads as choice 0, but "Q4q4" with a missing
// second key matches no row and gives a default OptionValue.
Option NormalizationOption() {
  Option option = NumberOption(kRegisterStep, kNormalizationKeys[0], 0);
  option.custom_read = [](const Option& self, const IniDocument& document) {
    const std::array stored = {document.Get(self.section, kNormalizationKeys[0]).value_or(""),
                               document.Get(self.section, kNormalizationKeys[1]).value_or("")};
    for (size_t choice = 0; choice < kNormalizations.size(); ++choice) {
      if (kNormalizations[choice] == stored) return OptionValue{.number = static_cast<int32_t>(choice)};
    }
    return OptionValue{};
  };
  option.custom_write = [](const Option& self, const OptionValue& value, IniDocument& document) {
    for (size_t key = 0; key < kNormalizationKeys.size(); ++key) {
      // at() throws std::out_of_range for a number outside 0 to 2; a negative one becomes a huge
      // index and throws as well.
      document.Set(self.section, kNormalizationKeys[key], kNormalizations.at(value.number)[key]);
    }
  };
  return option;
}

std::vector<Option> ListOf(const OptimizerOptions& optimizer) {
  return {optimizer.reduction, optimizer.collapse,       optimizer.quine_mccluskey,
          optimizer.sweep,     optimizer.merge_feedback, optimizer.pterm_limit};
}

// The number and order of the options depend on the mode alone, not on the module. Save() relies
// on this when it pairs the rows of two modules by index.
std::vector<Option> ModuleOptions(AbelOptionsMode mode, std::string_view module) {
  if (mode == AbelOptionsMode::kTestVectors) {
    const SimulationOptions all = SimulationOptionsOf(module);
    return {all.dont_care, all.high_impedance, all.power_up, all.vectors, all.watch, all.report, all.trace};
  }
  const CompilerOptions compiler = CompilerOptionsOf(module);
  std::vector<Option> options = ListOf(ModuleOptimizerOptions(module));
  options.insert(options.end(), {compiler.retain_redundant, compiler.arguments, compiler.definitions});
  return options;
}

// Test vectors have no options for the design. For one module the design optimiser's are left out,
// but those of the register step stay, and the flavour decides which of them are listed.
std::vector<Option> DesignOptions(AbelOptionsMode mode, AbelFlavour flavour) {
  if (mode == AbelOptionsMode::kTestVectors) return {};
  std::vector<Option> options;
  if (mode != AbelOptionsMode::kOneModule) options = ListOf(DesignOptimizerOptions(flavour));
  const RegisterOptions registers = DesignRegisterOptions();
  if (flavour == AbelFlavour::kSynario) {
    options.push_back(registers.normalization);
  } else {
    options.insert(options.end(), {registers.synthesis, registers.untouched});
  }
  return options;
}

// For the modules a and b and the whole design this gives six sections: "ahdl2blf.a",
// "blifoptC.a", "ahdl2blf.b", "blifoptC.b", "diofft" and "blifoptL". With test vectors nothing is
// stamped.
std::vector<std::string> StampedSections(AbelOptionsMode mode, std::span<const std::string> modules) {
  if (mode == AbelOptionsMode::kTestVectors) return {};
  std::vector<std::string> sections;
  for (const std::string& module : modules) {
    sections.push_back(ModuleSection(kCompilerStep, module));
    sections.push_back(ModuleSection(kModuleOptimizerStep, module));
  }
  if (mode != AbelOptionsMode::kOneModule) {
    sections.emplace_back(kRegisterStep);
    sections.emplace_back(kDesignOptimizerStep);
  }
  return sections;
}

// As "Sat Dec  5 08:30:00 2026".
std::string CalendarText(std::time_t seconds) {
  // ctime_r() fills up to 26 bytes, with a line feed and the closing zero at the end; Trim() takes
  // off the line feed.
  std::array<char, 26> buffer{};
  return std::string(platform::Trim(platform::TextOf(ctime_r(&seconds, buffer.data()))));
}

// The stamp is compared with file times, so it is one itself: a file server's clock need not be ours.
bool StampSections(std::span<const std::string> sections, std::string_view option_file) {
  // Taken before the file is saved again below, so the stamp is the time of the save that stored
  // the values.
  const int64_t seconds = platform::StatusOf(option_file).value_or({}).modified_seconds();
  const std::string calendar_text = CalendarText(seconds);
  return SaveOptions(option_file, "", [&](IniDocument& document) {
    for (const std::string& section : sections) {
      document.Set(section, "time", std::to_string(seconds));
      document.Set(section, "time1", calendar_text);
    }
  });
}

}  // namespace

// A closing bracket would end the section's heading. No DOS file name holds the character that stands for it.
std::string ModuleSection(std::string_view step, std::string_view module) {
  // For example, the step "blifoptC" and the source "a]b" give "blifoptC.a>b".
  return platform::Format("%s.%s", step, platform::ReplaceAll(module, "]", ">"));
}

CompilerOptions CompilerOptionsOf(std::string_view module) {
  const std::string section = ModuleSection(kCompilerStep, module);
  return {.retain_redundant = Switch(section, "red_log"),
          .arguments = TextOption(section, "mod_arg"),
          .definitions = TextOption(section, "comp_ctrl")};
}

OptimizerOptions ModuleOptimizerOptions(std::string_view module) {
  return OptimizerOptionsIn(ModuleSection(kModuleOptimizerStep, module),
                            {"bypin choose", "bypin fixed", "group fixed", "none"}, kPtermLimit);
}

OptimizerOptions DesignOptimizerOptions(AbelFlavour flavour) {
  // A missing "red" key reads as "default" here, but as "bypin choose" in a module's section.
  return OptimizerOptionsIn(kDesignOptimizerStep, {"default", "bypin choose", "bypin fixed", "none"},
                            flavour == AbelFlavour::kAbel6 ? kAbel6DesignPtermLimit : kPtermLimit);
}

RegisterOptions DesignRegisterOptions() {
  return {.synthesis = Choice(kRegisterStep, "reg_synth", {"CPLD_DTsynth", "CPLD_UserRegs"}),
          .untouched = TextOption(kRegisterStep, "register"),
          .normalization = NormalizationOption()};
}

SimulationOptions SimulationOptionsOf(std::string_view module) {
  const std::string section = ModuleSection(kSimulatorStep, module);
  Option report = Choice(section, "report", {"table", "pins", "macro", "none"});
  // A stored "Macro-cell" is read as word 2, "macro", counted from 0; otherwise it would count as
  // an unknown word and become "table". The number has to follow if the words above are reordered.
  report.synonyms = {{"Macro-cell", 2}};
  return {.dont_care = NumberOption(section, "dont_care", 0),
          .high_impedance = NumberOption(section, "Hi_Z", 1),
          .power_up = NumberOption(section, "power_up", 0),
          .vectors = TextOption(section, "vector"),
          .watch = TextOption(section, "watch"),
          .report = report,
          .trace = Choice(section, "trace", {"detail", "brief", "clock"})};
}

std::vector<Option> AbelOptionSet::Options() const {
  std::vector<Option> options = ModuleOptions(mode, module);
  for (Option& option : DesignOptions(mode, flavour)) options.push_back(std::move(option));
  return options;
}

bool AbelOptionSet::Save(const OptionValues& values, std::span<const std::string> modules,
                         std::string_view option_file) const {
  // The sheet's values are found by the options of `module`, the one that it showed. Each value
  // then goes to the same row of every module in the list: with a shown and a and b listed, the
  // "collapse" of "blifoptC.a" is also written to "blifoptC.b". The shown module gets its values
  // only if it is in the list itself.
  const std::vector<Option> shown = ModuleOptions(mode, module);
  const std::vector<std::string> stamped = StampedSections(mode, modules);
  const auto write = [&](IniDocument& document) {
    for (const std::string& other : modules) {
      const std::vector<Option> options = ModuleOptions(mode, other);
      for (size_t row = 0; row < options.size(); ++row) options[row].Write(values[shown[row]], document);
    }
    // Written once, since the sections of the design carry no module's name.
    values.Write(DesignOptions(mode, flavour), document);
    // Makes sure that the file changes, and so gets a new time.
    for (const std::string& section : stamped) document.Set(section, "time", "0");
  };
  return SaveOptions(option_file, "", write) && StampSections(stamped, option_file);
}

Option AbelM1CompileOption(bool whole_design) {
  // Both scopes have the same key and words; the section and the default word tell them apart.
  return ChoiceOption(whole_design ? "abel2edif_top" : "abel2edif", "compile", {"mod", "top"},
                      whole_design ? "top" : "mod", 0);
}

}  // namespace pexin::synthesis
