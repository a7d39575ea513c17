/*
 * Lays out and starts a DOS tool's run in the directory that is current at construction. The
 * constructor settles the Xilinx directory, the window mode and the log. Prepare() must come
 * before Start(), because outside window mode it empties the log that the tool then prints into
 * and that ForwardOutput() follows. The destructor removes the batch file and the PIF that this
 * object wrote, but leaves the log.
 */
#include "synthesis/runner/dos_run.h"

#include "msglog/mailbox.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/system.h"
#include "platform/text.h"
#include "support/profile.h"
#include "synthesis/core/device.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/files.h"
#include "synthesis/core/status.h"
#include "synthesis/core/texts.h"
#include "synthesis/runner/runner.h"

namespace pexin::synthesis {
namespace {

constexpr char kBatchName[] = "kavro.bat";
constexpr char kPifName[] = "kavro.pif";
constexpr char kSelfLoggingScript[] = "abl7000.bat";
constexpr int64_t kMaxPifSize = 4998;

// An empty result means no Xilinx environment: no directory to prefer, and no PATH or XACT lines
// in the batch file. With the CPLD tools switched on, a missing CPLD_TOOLS_DIR gives that result
// before the series is looked at.
std::string GetXactEnvironmentDir() {
  const bool cpld_tools = platform::EqualsNoCase(support::ReadProjectSetting("xilinx", "XCPLD"), "on");
  if (cpld_tools && GetXactDir("CPLD_TOOLS_DIR").empty()) return {};
  switch (XilinxSeries()) {
    case '7':
      return GetXactDir("XACT7_DIR");
    case '9':
      return GetXactDir("XACT9_DIR");
    default:
      return GetXactDir("XACT_DIR");
  }
}

}  // namespace

bool IsDosWindowMode() { return platform::EqualsNoCase(support::ReadSuiteIni("PATHS", "DOS_EXE"), "Window"); }

// The initializers build on each other in the order of the members: output_log_ needs directory_
// and writes_own_log_, so those must stay declared before it.
DosRun::DosRun(const Command& command, bool xact_environment, std::string_view script_log_name)
    : command_(command),
      directory_(platform::WithBackslash(platform::CurrentDirectory())),
      xact_directory_(xact_environment ? GetXactEnvironmentDir() : ""),
      window_mode_(IsDosWindowMode()),
      writes_own_log_(platform::EqualsNoCase(command.program_name(), kSelfLoggingScript)),
      output_log_(directory_ + std::string(writes_own_log_ ? script_log_name : kDosOutputLog)) {
  if (!xact_directory_.empty()) command_.PreferDirectory(xact_directory_);
}

DosRun::~DosRun() {
  if (pif_copied_) platform::RemoveFile(directory_ + kPifName);
  if (batch_written_) platform::RemoveFile(directory_ + kBatchName);
}

bool DosRun::Prepare(const std::string& pif_directory) {
  CopyPif(pif_directory);
  batch_written_ = WriteTextFile(directory_ + kBatchName, BatchText());
  if (!batch_written_) {
    PostStatusToPcm(StatusCode::kError, text::kCannotWriteBatch);
    return false;
  }
  platform::BringToTop(mailbox::FindProjectManager());
  // In window mode there is no tail, so ForwardOutput() returns false at once.
  if (!window_mode_) {
    tail_.emplace(output_log_, [](std::string_view line) {
      PostStatusToPcmEx(StatusCode::kInformation, line, PCM_SENDER_TOOL_OUTPUT);
    });
  }
  return true;
}

void DosRun::CopyPif(const std::string& pif_directory) {
  const std::string pif = pif_directory + kPifName;
  const std::string copy = directory_ + kPifName;
  if (!platform::FileExists(pif)) {
    PostStatusToPcm(StatusCode::kWarning, platform::Format(text::kNoPif, kPifName));
    return;
  }
  // True only for a copy made here. If source and target are one file, the flag stays false and
  // the destructor does not delete the original.
  pif_copied_ =
      !platform::SameFile(pif, copy) && FileSizeOf(pif) <= kMaxPifSize && platform::CopyFile(pif, copy);
}

std::string DosRun::BatchText() const {
  std::string batch;
  if (!xact_directory_.empty())
    batch = platform::Format("PATH %s;\nset XACT=%s;\n", xact_directory_, xact_directory_);
  batch += command_.text();
  if (!window_mode_ && !writes_own_log_) batch += " > " + output_log_;
  return batch;
}

platform::Result<platform::Process> DosRun::Start() const {
  platform::ProcessRequest request;
  // The condition must match the redirection in BatchText(), since the batch file is the record of
  // this start.
  if (!window_mode_ && !writes_own_log_) request.output_file = output_log_;
  if (const auto host_directory = platform::ToHostPath(xact_directory_)) {
    // The host's own path stays behind it: a wrapper script needs the system's programs.
    request.environment = {
        {"PATH", *host_directory + ":" + platform::EnvironmentVariable("PATH").value_or("/bin")},
        {"XACT", xact_directory_ + ";"}};
  }
  return command_.Start(std::move(request));
}

}  // namespace pexin::synthesis
