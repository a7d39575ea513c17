/*
 * Compiles the first source of a design with the XACT tools for ABEL and turns what they leave
 * behind into a result. After the checks for the environment and the programs, a parameter file is
 * written from the options and old outputs are deleted. The family then selects abl2xnf.exe, which
 * reads that file, or the script abl7000.bat, which takes its settings as arguments. Exit results
 * alone do not decide: a watch set before the run tells whether the netlist is new, and the
 * listing err.err supplies the errors. The two paths weigh netlist and listing in a different
 * order.
 */
#include "synthesis/abel/xact_run.h"

#include <algorithm>
#include <array>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "support/paths.h"
#include "support/profile.h"
#include "synthesis/core/device.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/library_state.h"
#include "synthesis/core/status.h"
#include "synthesis/core/texts.h"
#include "synthesis/core/tool_run.h"
#include "synthesis/logs/converters.h"
#include "synthesis/options/shared_options.h"

namespace pexin::synthesis {
namespace {

using platform::RemoveFile;
using platform::WithExtension;

constexpr std::string_view kFpgaProgram = "abl2xnf.exe";
constexpr std::string_view kCpldScript = "abl7000.bat";
// What that script calls.
constexpr std::array kCpldPrograms = {"ahdl2x.exe", "blifoptx.exe", "pla2eqnx.exe", "readpld.exe"};
// Tells the script that those programs are there. It is never run without them.
constexpr std::string_view kCpldVariant = "X6";

// The tools' words for the choices of the options.
constexpr std::array kEncodings = {"standard", "binary", "one_hot"};
// The number that an option reads as is the index into these arrays. Another order would silently
// send the tool a different word, and at() throws for a number beyond the end.
constexpr std::array kUnspecifiedStates = {"current_state", "initial_state", "dont_care"};
// These are whole lines because the last choice needs two of them: without a goal, both area and
// speed are set to FALSE.
constexpr std::array kGoalLines = {"speed=TRUE\n", "area=TRUE\n", "area=FALSE\nspeed=FALSE\n"};
constexpr std::array kReductions = {"bypin", "fixed", "none"};

bool HasCpldPrograms(std::string_view directories) {
  if (std::all_of(kCpldPrograms.begin(), kCpldPrograms.end(),
                  [&](const char* program) { return FindFileInPathList(program, directories); })) {
    return true;
  }
  // The search above stops at the first missing program, so it does not know the others; the
  // message therefore names all four.
  PostStatusToPcm(StatusCode::kError, text::kMissingOneOf);
  for (const char* program : kCpldPrograms) {
    PostStatusToPcm(StatusCode::kError, platform::Format(text::kMissingItem, program));
  }
  return false;
}

bool CheckXactAbelTools(std::string_view directories, std::string_view caption) {
  if (IsNonCpldFamily() ? FindFileInPathList(kFpgaProgram, directories) : HasCpldPrograms(directories)) {
    // Set on success and not cleared here on failure. The option sheet offers the choice of macro
    // or chip once the programs have been found.
    State().XactAbelToolsFound = true;
    return true;
  }
  ShowToolWarning(StatusCode::kError, text::kXabelNotInstalled, caption);
  return false;
}

// Serves a single compile. It keeps a reference to the job, which must outlive it, and works on
// the first source even if the design has several.
class XactRun {
 public:
  explicit XactRun(Job& job)
      : run_(job), job_(job), section_(job.compiler.key), source_(job.design.files.first_source()) {}

  ToolResult Compile() {
    if (!run_.Begin()) return ToolResult::kFailure;
    RemoveFile(run_.LogFile());
    run_.ListSources();
    // Takes the error file too, because a missing variable is reported there.
    const auto directories = GetEnvironmentPath("XACT", source_, job_.error_file);
    if (!directories) return run_.Fail();
    // The check has already shown its own message, so the result is returned without a further
    // one.
    if (!CheckXactAbelTools(*directories, section_)) return ToolResult::kFailure;
    if (!WriteXabelParFile()) return run_.Fail();
    // Old results go before the tool runs, so that they cannot be taken for its own. The two
    // netlist files here are named after the source; those named after the design are handled in
    // the CPLD path.
    RemoveFile(ListingPath());
    RemoveFile(WithExtension(source_, ".xnf"));
    RemoveFile(WithExtension(source_, ".xas"));
    return IsNonCpldFamily() ? CompileForFpga() : CompileForCpld();
  }

 private:
  // Reads the option file again at each call; nothing is cached.
  int32_t Read(const Option& option) const { return option.Read(job_.design.option_file).number; }
  bool IsChip() const { return Read(CompileModeOption(section_, job_.design.project)) == kChip; }
  bool UsesImprovex() const { return Read(ImprovexOption(section_)) != 0; }

  // The name is the same for every source, so a listing left by another compile would be read as
  // this one's if Compile did not delete it. The directory has to end with a separator.
  std::string ListingPath() const { return job_.design.files.directory + "err.err"; }

  // Named after the design, but beside the source.
  std::string OutputPath(std::string_view extension) const {
    // For the source D:\w\c.abl in the design demo, ".xnf" gives D:\w\demo.xnf.
    return std::string(platform::DirectoryPart(source_)) + job_.design.FileName(extension);
  }

  bool WriteXabelParFile() const {
    std::string lines;
    const auto add = [&](std::string_view key, std::string_view value) {
      lines += platform::Format("%s=%s\n", key, value);
    };
    // Puts the extension in lower case: D:\a b\C.1.ABL is written as D:\a b\C.1.abl.
    add("design", WithExtension(source_, platform::ToLower(platform::SplitPath(source_).extension)));
    add("family", GetXilinxFamily());
    add("output_xnf", job_.design.name);
    add("output_directory", std::string(platform::DirectoryPart(source_)));
    add("logfile", job_.design.FileName(".log"));
    add("parttype", GetDefaultDevicePart());
    add("encode", kEncodings.at(Read(EncodeOption(section_))));
    add("unspecified_state", kUnspecifiedStates.at(Read(UstateOption(section_))));
    add("addpins", IsChip() ? "TRUE" : "FALSE");
    // Bypasses add because these texts are complete lines with their own line feeds.
    lines += kGoalLines.at(Read(OptimizeOption(section_)));
    if (!UsesImprovex()) add("nooptimize", "TRUE");
    return WriteTextFile(OutputPath(".PAR"), lines);
  }

  // Whether the listing holds an error.
  bool ConvertListing() const {
    // Warnings are converted as well but do not count here, so a listing with nothing worse gives
    // false.
    const bool errors = ConvertAbelLog(ListingPath(), source_, job_.error_file);
    if (errors) run_.NoteFirstError();
    return errors;
  }

  ToolResult CompileForFpga() {
    Command command(kFpgaProgram);
    command.Add("paramfile=" + OutputPath(".PAR"));
    if (!run_.EnterDirectory()) return run_.Fail();
    const std::string report = WithExtension(source_, ".rep");
    // An old report would otherwise be appended to the log as if this run had made it.
    RemoveFile(report);

    // Created before the run, since it needs the earlier state to tell a new netlist from an old
    // one.
    const NetlistWatch netlist(OutputPath(".XNF"));
    if (const ToolResult result = run_.Execute(command, Route::kDos); Failed(result))
      return run_.Fail(result);
    // Comes before the checks below, so that a compile that fails on its listing or netlist still
    // has the report in its log.
    if (UsesImprovex()) AppendFileWithBanner(run_.LogFile(), report, "IMPROVEX LogFile");
    // The listing goes first: an error in it fails the compile even if a new netlist was written.
    if (ConvertListing()) return run_.Fail();
    return netlist.IsRenewed() ? run_.Succeed() : run_.FailWithErrorLine();
  }

  Command CpldCommand() const {
    Command command(FindSuiteExe(kCpldScript));
    // The script knows its arguments by position. For c.abl in the project demo they can be: c,
    // bypin, chip, X6, demo, 95108PC84.
    command.Add(platform::WithoutExtension(support::ProjectRelativeName(source_)))
        .Add(kReductions.at(Read(PolarityOption(section_))))
        .Add(IsChip() ? "chip" : "macro")
        .Add(kCpldVariant)
        .Add(job_.design.name)
        .Add(platform::ToUpper(GetDevicePart()));
    return command;
  }

  ToolResult CompileForCpld() {
    // Must come before CpldCommand, which looks the script up again and relies on its being there.
    if (!run_.FindProgram(kCpldScript)) return ToolResult::kFailure;
    const Command command = CpldCommand();
    if (!run_.EnterDirectory()) return run_.Fail();
    // A relative path, so it depends on EnterDirectory having succeeded.
    RemoveFile("clib\\" + job_.design.FileName(".vmh"));
    RemoveFile(OutputPath(".xnf"));

    // Set after the deletion, so that a netlist found later comes from this run.
    const NetlistWatch netlist(OutputPath(".xnf"));
    SetDosOutputLogName(job_.design.FileName(".log"));
    if (const ToolResult result = run_.Execute(command, Route::kDos); Failed(result))
      return run_.Fail(result);
    // A new netlist is enough on this path; the listing is then not read at all.
    if (netlist.IsRenewed()) return run_.Succeed();
    // Decides who explains the failure: if the listing gave an error, that stands in the error
    // list, otherwise the general line is added.
    const bool explained = ConvertListing();
    run_.Fail();
    return explained ? ToolResult::kFailure : run_.FailWithErrorLine();
  }

  ToolRun run_;
  const Job& job_;
  const std::string section_;
  const std::string source_;
};

}  // namespace

ToolResult CompileXabelXact(Job& job) { return XactRun(job).Compile(); }

}  // namespace pexin::synthesis
