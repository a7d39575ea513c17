/*
 * Turns a job's device, language and stored options into the text of the tool's command file.
 * Build lets four steps append their switches to one string, in the order device, formats,
 * optimization, top, and then adds the passes. The option values are read from the design's option
 * file as each switch is written, so nothing is cached between steps.
 */
#include "synthesis/galileo/command_file.h"

#include <utility>

#include "platform/text.h"
#include "support/profile.h"
#include "synthesis/core/device.h"
#include "synthesis/galileo/options.h"

namespace pexin::synthesis::galileo {
namespace {

// Several families may share one target: ATT2C00 and ATT2T00 both give orca2c. Names match in
// either case, so `or2t00a` finds orca2a.
constexpr std::pair<std::string_view, std::string_view> kTargets[] = {
    {"XC3000", "xi3"},     {"XC3000A", "xi3a"},   {"XC3000L", "xi3l"},   {"XC3100", "xi31"},
    {"XC3100A", "xi31a"},  {"XC4000", "xi4"},     {"XC4000A", "xi4a"},   {"XC4000E", "xi4e"},
    {"XC4000H", "xi4h"},   {"XC5200", "xi5"},     {"XC7200", "xi72a"},   {"XC7300", "xi73"},
    {"ATT1C00", "orca1c"}, {"ATT2C00", "orca2c"}, {"ATT2T00", "orca2c"}, {"OR2C00A", "orca2a"},
    {"OR2T00A", "orca2a"}, {"ATT3000", "att3"},   {"act1", "act1"},      {"act2", "act2"},
    {"act3", "act3"},
};

// Empty for a family that the tool does not know.
std::string GalileoTarget(std::string_view family) {
  for (const auto& [name, target] : kTargets) {
    if (platform::EqualsNoCase(name, family)) return std::string(target);
  }
  return {};
}

class CommandFile {
 public:
  // The design and the top are held by reference, so both must outlive the object;
  // BuildCommandFile uses it up within one expression.
  CommandFile(const Job& job, const TopEntity& top)
      : design_(job.design),
        top_(top),
        vhdl_(job.language == Language::kVhdl),
        options_(job.design.project) {}

  // Callable only on a temporary, because the text is moved out at the end.
  std::string Build(ToolRun::Purpose purpose) && {
    AddDevice();
    AddFormats();
    AddOptimization();
    AddTop();
    // A check writes pass 0 as its last switch, without a line end, and ignores the stored passes.
    if (purpose == ToolRun::Purpose::kCheck) return text_ + "-pass=0";
    for (int pass = 1; pass <= kPassCount; ++pass) {
      if (IsSet(PassOption(pass))) Add("pass=" + std::to_string(pass));
    }
    return std::move(text_);
  }

 private:
  OptionValue Read(const Option& option) const { return option.Read(design_.option_file); }
  bool IsSet(const Option& option) const { return Read(option).number != 0; }
  void Add(std::string_view line) { text_.append("-").append(line).append("\n"); }

  // Lattice and Actel projects get no part. An act3 design with boolean mapping gets
  // check_complex_ios, boolean and target=act3b, in that order.
  void AddDevice() {
    using support::ReadProjectSetting;
    if (IsLatticeProject()) {
      Add("target=lattic");
    } else if (IsActelProject()) {
      const std::string target = GalileoTarget(ActelFamilyName());
      const bool boolean = IsSet(options_.boolean_mapping);
      if (target == "act3") Add("check_complex_ios");
      if (boolean) Add("boolean");
      Add("target=" + target + (boolean ? "b" : ""));
    } else {
      const bool orca = IsOrcaProject();
      const std::string part = ReadProjectSetting(orca ? "ORCA" : "device", "Part");
      // The part ends before its first hyphen: 4003PC84-4 becomes 4003PC84. Without a hyphen, find
      // gives npos and the whole part stays.
      Add("part=" + part.substr(0, part.find('-')));
      Add("target=" + GalileoTarget(orca ? ReadProjectSetting("ORCA", "Family") : GetXilinxFamily()));
    }
  }

  // The choice must stay in step with the netlist's extension in WriteGalileoCommandFile, which
  // tests the same language and project type.
  void AddFormats() {
    // An ALTERA project gets XNF, although its netlist is named as EDIF.
    const bool edif = !vhdl_ || (IsNonXactProject() && !IsAlteraProject());
    Add(vhdl_ ? "input_format=VHDL" : "input_format=Verilog");
    Add(edif ? "output_format=EDIF" : "output_format=XNF");
  }

  void AddOptimization() {
    if (vhdl_) Add("encoding=" + Read(options_.encoding).text);
    if (!vhdl_ && IsSet(options_.full_case)) Add("full_case");
    if (!vhdl_ && IsSet(options_.parallel_case)) Add("parallel");
    Add("effort=" + Read(options_.effort).text);
    Add(Read(options_.compile).number == kChip ? "chip" : "macro");
    Add(Read(options_.goal).number == kSpeed ? "delay" : "area");
    // A limit of zero means no limit, so its switch is left out.
    if (IsSet(options_.max_area)) Add("maxarea=" + Read(options_.max_area).text);
    if (IsSet(options_.max_delay)) Add("maxdly=" + Read(options_.max_delay).text);
    // The option's text is itself the switch, such as vhdl_93. It is written for Verilog too.
    Add(Read(options_.vhdl_standard).text);
  }

  void AddTop() {
    if (!vhdl_) {
      if (const std::string name = Read(options_.module_name).text; !name.empty()) Add("module=" + name);
      return;
    }
    if (!top_.entity.empty()) Add("entity=" + top_.entity);
    if (!top_.architecture.empty()) Add("architecture=" + top_.architecture);
    // The top's source is on the command line.
    bool top_seen = false;
    // Only the first source that matches the top is left out; the others keep their order. With a,
    // b and c and the top in b, the switches name a and c.
    for (const std::string& source : design_.files.sources) {
      if (!top_seen && platform::EqualsNoCase(source, top_.source)) {
        top_seen = true;
      } else {
        Add("vhdl_file=" + source);
      }
    }
  }

  const Design& design_;
  const TopEntity& top_;
  bool vhdl_;
  Options options_;
  std::string text_;
};

}  // namespace

std::string BuildCommandFile(const Job& job, const TopEntity& top, ToolRun::Purpose purpose) {
  return CommandFile(job, top).Build(purpose);
}

}  // namespace pexin::synthesis::galileo
