// A PEXIN_HOME of its own for a test, fuzzer or benchmark, and files in it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "platform/process.h"

namespace pexin::testing {

inline constexpr char kProductIni[] = "C:\\WINDOWS\\pexin.ini";
inline constexpr char kProjectFile[] = "C:\\PEXIN\\PROJECTS\\current.pdf";
inline constexpr char kProjectDirectory[] = "C:\\PEXIN\\PROJECTS\\DEMO\\";

// Has the drives C: and D: and the directory C:\WINDOWS; the current directory is C:\.
class ScratchHome {
 public:
  ScratchHome();
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;
  ~ScratchHome();

  const std::string& host_path() const { return directory_.host_path(); }

 private:
  platform::TemporaryDirectory directory_;
  std::string previous_directory_;
  std::optional<std::string> previous_home_;
};

// Writes kProductIni (PROJECTS, LIBDIR=C:\PEXIN\LIBDIR, EXE) and kProjectFile (project "demo" in
// kProjectDirectory, no libraries), and makes those directories.
void LayOutProject();

// These throw when they fail. Paths are DOS texts, and contents are exact bytes.
void WriteFile(std::string_view path, std::string_view contents);  // makes the directory too
std::string ReadFile(std::string_view path);
std::string HostPath(std::string_view path);

// The full path of a file of the repository, from its host path relative to the root.
std::string SourceFile(std::string_view relative);
// The full path of a delivered program, and of one made with pexin_test_program().
std::string DeliveredProgram(std::string_view name);
std::string TestProgram(std::string_view name);

struct ProgramRun {
  platform::ExitStatus status;
  std::string output;
  std::string errors;
};
// Runs a program to its end, with no display at all, serving this process's windows meanwhile.
ProgramRun RunProgram(std::string_view program, std::vector<std::string> arguments = {});

// Those of the process numbers in the file `list` that still run.
std::vector<int> StillRunning(std::string_view list);

// A copy of this process that runs `body` and ends with its result, or is killed with this object.
class ForkedChild {
 public:
  explicit ForkedChild(const std::function<int()>& body);
  ForkedChild(const ForkedChild&) = delete;
  ForkedChild& operator=(const ForkedChild&) = delete;
  ~ForkedChild() { Kill(); }

  // Serves this process's windows meanwhile.
  platform::ExitStatus Wait();
  void Kill();

 private:
  int id_;
};

}  // namespace pexin::testing
