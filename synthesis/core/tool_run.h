// The steps that the runs of all tools have in common. An adapter is its script and its own order of these:
//
//   ToolRun run(job);
//   if (!run.Begin()) return ToolResult::kFailure;
//   run.ListSources();
//   auto command = run.FindProgram("tool.exe");
//   if (!command) return ToolResult::kFailure;
//   if (!WriteTextFile(job.design.Path(".PAR"), script) || !run.EnterDirectory()) return run.Fail();
//   const NetlistWatch netlist(job.design.Path(".xnf"));
//   if (const ToolResult result = run.Execute(*command); Failed(result)) return run.Fail(result);
//   return netlist.IsRenewed() ? run.Succeed() : run.FailWithErrorLine();
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "synthesis/core/files.h"
#include "synthesis/core/job.h"
#include "synthesis/runner/runner.h"

namespace pexin::synthesis {

// The log of a tool that works on `path`. ASYL+ gives every log of a directory the same name.
std::string ToolLogFileName(std::string_view path, CompilerId id);
std::string AsylLogName(std::string_view path);

struct TopEntity {
  std::string entity;
  std::string architecture;
  std::string source;  // That declares the pair; else the source that the user asked from.
};

class ToolRun {
 public:
  // Decides the words of the status lines.
  enum class Purpose { kSynthesis, kCheck };

  explicit ToolRun(Job& job, Purpose purpose = Purpose::kSynthesis);
  ToolRun(const ToolRun&) = delete;
  ToolRun& operator=(const ToolRun&) = delete;
  ~ToolRun() { LeaveDirectory(); }

  Job& job() const { return job_; }
  const Design& design() const { return job_.design; }
  // Where the tool of this job writes its log.
  std::string LogFile() const { return ToolLogFileName(job_.error_file, job_.compiler.id); }

  // Announces the start. For a design without sources also the failure, and then false.
  bool Begin();
  // Announces the start only.
  void Announce() const;
  void ListSources() const;

  // A command for the program, which is looked for now; nothing, after a warning, when it is not installed.
  std::optional<Command> FindProgram(std::string_view program) const;

  // Chooses the top by the keys of that option section, and warns when the sources do not declare it. Nothing
  // when there is no entity at all.
  std::optional<TopEntity> ChooseTop(std::string_view section) const;

  // Makes the design's directory the current one until the run ends. False after a status line.
  [[nodiscard]] bool EnterDirectory();

  ToolResult Execute(const Command& command, Route route = Route::kDirect) const;

  // Tells the caller which file the first message of the error list is about.
  void NoteFirstError() const;

  // The ends of a run: each goes back to the caller's directory, sends its status line and gives `result`.
  ToolResult Succeed(ToolResult result = ToolResult::kSuccess);
  ToolResult Fail(ToolResult result = ToolResult::kFailure);
  // For a failure that the tool's log does not explain: the error list gets that line too.
  ToolResult FailWithErrorLine();

 private:
  void LeaveDirectory();

  Job& job_;
  Purpose purpose_;
  std::optional<std::string> caller_directory_;
};

}  // namespace pexin::synthesis
