#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "synthesis/runner/command.h"
#include "synthesis/runner/output_tail.h"

namespace pexin::synthesis {

// Whether DOS tools print into a window of their own instead of the output log.
bool IsDosWindowMode();

// The files and surroundings of a DOS tool's run. The batch file and the PIF lie in the current directory
// while it lives, as a record for people and tools that look for them. Nothing interprets them: Start()
// itself does what the batch file says.
class DosRun {
 public:
  // `script_log_name` is the log of a script that writes its own.
  DosRun(const Command& command, bool xact_environment, std::string_view script_log_name);
  DosRun(const DosRun&) = delete;
  DosRun& operator=(const DosRun&) = delete;
  ~DosRun();

  // Writes the files; the PIF is a copy of the one in `pif_directory`. False after a status line.
  bool Prepare(const std::string& pif_directory);
  platform::Result<platform::Process> Start() const;
  // As OutputTail::Poll().
  bool ForwardOutput() { return tail_ && tail_->Poll(); }

 private:
  void CopyPif(const std::string& pif_directory);
  std::string BatchText() const;

  Command command_;
  std::string directory_;
  std::string xact_directory_;
  bool window_mode_;
  bool writes_own_log_;
  std::string output_log_;
  bool pif_copied_ = false;
  bool batch_written_ = false;
  std::optional<OutputTail> tail_;
};

}  // namespace pexin::synthesis
