/*
 * Writes the design's sources to a project file, runs the compiler on it and judges the outcome by
 * the error file. A compiler that ends well but leaves data there has still failed the check. The
 * old error file is therefore deleted before the run, as its contents would count as a new
 * failure.
 */
#include "platform/file.h"
#include "shared/tieup32.h"
#include "synthesis/checks/checks.h"
#include "synthesis/core/environment.h"
#include "synthesis/core/tool_run.h"

namespace pexin::synthesis {

ToolResult VhdlCheckSyntax(Job& job) {
  GetCurrentSystemVersion();  // Its answer is not needed.
  const Design& design = job.design;
  const std::string project_file = design.Path(".epr");
  std::string project;
  // One line for each source, as "D:\w\top.vhd 0 0 0", and then a line with a dot.
  for (const std::string& source : design.files.sources) project += source + " 0 0 0\n";
  if (!WriteTextFile(project_file, project + ". 0 0 0\n")) return ToolResult::kFailure;

  ToolRun run(job, ToolRun::Purpose::kCheck);
  if (!run.Begin()) return ToolResult::kFailure;
  run.ListSources();
  const std::string data_directory = GetVhdlDatDir();
  job.error_file = design.Path(".erf");
  platform::RemoveFile(job.error_file);
  platform::RemoveFile(design.Path(".log"));

  Command command(data_directory + "comp48.exe");
  command.AddWords("-e -d").Add(data_directory).AddWords("-l work -p").Add(project_file);
  const ToolResult result =
      RunToolWithMessage(command, {job.owner, design.files.first_source(), job.error_file}, "EndCompilation");
  if (Failed(result)) return run.Fail(result);
  return FileHasData(job.error_file) ? run.Fail() : run.Succeed();
}

}  // namespace pexin::synthesis
