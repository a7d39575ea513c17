/*
 * Composes the parameter file of a synthesis, a macro run or a syntax check, and starts the
 * compiler on it. The class Parameters collects the text in the order of the calls: switches
 * first, then the sources through WithSources. Project type and device decide the extensions,
 * family codes and target, while the design's option file supplies the rest. File names from
 * FileName carry no directory, so the run has to take place in the design's directory.
 */
#include "synthesis/xvhdl/parameters.h"

#include "platform/format.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "synthesis/core/device.h"
#include "synthesis/options/shared_options.h"

namespace pexin::synthesis::xvhdl {
namespace {

using platform::Format;

// The series that the compiler has a family code of its own for; every other one is "4k".
constexpr std::string_view kSeriesWithCode = "23579";

// The lines that a synthesis and a check have in common.
class Parameters {
 public:
  // Keeps a reference, so the design must outlive this object.
  explicit Parameters(const Design& design) : design_(design) {}

  OptionValue Read(const Option& option) const { return option.Read(design_.option_file); }
  bool UsesXblox() const { return DefaultXblox() && Read(XbloxOption(kSection)).number != 0; }

  void Line(std::string_view line) { text_.append(line).push_back('\n'); }
  void LineIf(bool wanted, std::string_view line) {
    if (wanted) Line(line);
  }

  void DeviceAndLibraries() {
    const std::string part = GetDevicePart();
    // Without a part the line is still written, but empty.
    Line(part.empty() ? "" : " -d " + part);
    for (const std::string_view section : {kAliasSection, kCustomAliasSection}) {
      for (const auto& [alias, files] : platform::LoadIni(design_.option_file)->Entries(section)) {
        // The value goes in as the option file holds it, and a library without files gives no
        // line.
        LineIf(!files.empty(), Format(" -l %s %s", alias, files));
      }
    }
  }

  void Effort() { Line(" -z" + Read(OptimizationLevelOption(kSection)).text); }
  void MacroSwitch() { LineIf(Read(CompileModeOption(kSection, design_.project)).number == kMacro, " -h"); }

  std::string WithSources() {
    // The switches already end in a line break, so the break before the first source leaves a
    // blank line between the two parts. Nothing follows the last source.
    for (const std::string& source : design_.files.sources) text_.append("\n").append(source);
    return text_;
  }

 private:
  const Design& design_;
  std::string text_;
};

std::string SeriesCode() {
  const char series = XilinxSeries();
  return kSeriesWithCode.find(series) == std::string_view::npos ? "4k" : Format("%ck", series);
}

std::string FamilyCode() {
  const std::string family = platform::ToUpper(GetXilinxFamily());
  // XC4000E gives "4ke" and XC4000XL "4kex"; a family not listed here falls back to its series, so
  // XC9500 gives "9k".
  if (family == "XC4000E" || family == "XC4000L") return "4ke";
  return family == "XC4000EX" || family == "XC4000XL" ? "4kex" : SeriesCode();
}

std::string CheckFamilyCode() {
  return platform::EqualsNoCase(GetXilinxFamily(), "XC4000E") ? "4ke" : SeriesCode();
}

std::string_view Target() {
  if (IsXilinx7Project()) return "xilinx";
  if (IsOrcaProject()) return "lucent";
  if (IsActelProject()) return "actel";
  if (IsLatticeProject()) return "lattice";
  return IsAlteraProject() ? "altera" : "xnf";
}

std::string TopLine(const TopEntity& top) {
  if (top.entity.empty()) return "";
  // Entity sub with architecture beh gives " -e sub(beh)"; without an architecture the brackets go
  // too.
  return " -e " + top.entity + (top.architecture.empty() ? "" : "(" + top.architecture + ")");
}

}  // namespace

std::string_view ChipNetlistExtension() {
  if (!IsNonXactProject()) return ".xnf";
  return IsAlteraProject() ? ".edf" : ".edn";
}

// The extension .edf is the chip netlist of an Altera project but the macro netlist of the others.
std::string_view MacroNetlistExtension() { return IsAlteraProject() ? ".edi" : ".edf"; }

std::string BuildMetamorParams(const Design& design, const TopEntity& top, Output output) {
  const bool chip = output == Output::kChipNetlist;
  Parameters text(design);
  text.Line(" -o " + design.FileName(chip ? ChipNetlistExtension() : MacroNetlistExtension()));
  text.DeviceAndLibraries();
  text.LineIf(chip && text.UsesXblox(), " -m");
  text.Line(" -x 2");
  // The macro run logs to .lg, which keeps the chip run's .log for the user.
  text.Line(" -g " + design.FileName(chip ? ".log" : ".lg"));
  text.Line(" -v");
  text.Effort();
  // The stored number counts from 0 and the switch from 1: opt=2 gives -s3.
  text.LineIf(IsXilinx7Project(), Format(" -s%d", int64_t{text.Read(OptKeyOption(kSection)).number} + 1));
  text.MacroSwitch();
  // For Altera the macro run leaves -m out, so that the modules stay unresolved.
  const bool has_macro_cells = IsLatticeProject() || (IsAlteraProject() && chip);
  text.LineIf(has_macro_cells && text.Read(MacroCellsOption(kSection)).number != 0, " -m");
  text.Line(TopLine(top));
  text.LineIf(IsXilinx567Project(), " -p " + FamilyCode());
  text.Line(Format(" -f %s", Target()));
  return text.WithSources();
}

std::string BuildCheckParams(const Design& design, const TopEntity& top) {
  Parameters text(design);
  text.Line(" -o " + design.FileName(".xnf"));
  text.Line(" -a");
  text.DeviceAndLibraries();
  text.LineIf(text.UsesXblox(), " -m");
  text.Line(Format(" -x 2 -g %s -v", design.FileName(".log")));
  text.Effort();
  text.MacroSwitch();
  // A check names the entity alone, without its architecture.
  text.LineIf(!top.entity.empty(), " -e " + top.entity);
  text.LineIf(!IsOrcaProject() && !IsActelProject() && !IsLatticeProject(), " -p " + CheckFamilyCode());
  text.Line(Format(" -f %s", IsAlteraProject() ? "xnf" : Target()));
  return text.WithSources();
}

ToolResult WriteParamFileAndRun(const ToolRun& run, Command command, std::string_view parameters) {
  const std::string file = run.design().Path(".PAR");
  // A parameter file of an earlier run must not be used, so a failed write ends here.
  if (!WriteTextFile(file, parameters)) return ToolResult::kFailure;
  return run.Execute(command.Add("@" + file));
}

}  // namespace pexin::synthesis::xvhdl
