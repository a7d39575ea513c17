#pragma once

#include "platform/path.h"
#include "platform/system.h"
#include "platform/text.h"
#include "synthesis/tests/fixture.h"

namespace pexin::synthesis {

inline constexpr char kAbelSource[] = "D:\\w\\c.abl";
inline constexpr char kAbelOptions[] = "D:\\w\\c.opt";

// Has the source c.abl, and every generation of the ABEL tools installed in kToolDirectory. They do nothing
// yet.
class AbelTest : public SynthesisTest {
 protected:
  AbelTest() {
    testing::WriteFile(kAbelSource, "module c");
    platform::SetEnvironmentVariable("XACT", kToolDirectory);
    for (const char* program : {"abl2xnf.exe", "abl7000.bat", "ahdl2x.exe", "blifoptx.exe", "pla2eqnx.exe",
                                "readpld.exe", "abl2edif.exe"}) {
      ScriptedTool{program};
    }
    for (const char* product : {"SYNPLSI20", "XABELM1", "XABEL6"}) RegisterAbelTools(product, "C:\\TOOLS");
  }

  // The runs since the last call, a line each: the program's name and its arguments, with bars between them.
  std::string TakeRuns() {
    std::string lines;
    for (const std::vector<RecordedRun> runs = ToolRuns(); taken_ < runs.size(); ++taken_) {
      lines += platform::NamePart(runs[taken_].program);
      for (const std::string& argument : runs[taken_].arguments) lines += "|" + argument;
      lines += "\n";
    }
    return lines;
  }

 private:
  size_t taken_ = 0;
};

}  // namespace pexin::synthesis
