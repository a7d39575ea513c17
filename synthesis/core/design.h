// What is synthesised: one source with the option file beside it, or the current project with "current.pdf".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "synthesis/core/types.h"

namespace pexin::synthesis {

struct ToolFileList {
  std::string directory;  // The source's, or the project's. Ends in its separator, or is empty.
  std::vector<std::string> sources;

  // The file that messages without a file of their own are about.
  std::string first_source() const { return sources.empty() ? std::string() : sources.front(); }
};

struct Design {
  ToolFileList files;
  std::string name;  // Of the source without its extension, or of the project. It may hold dots.
  std::string option_file;
  bool project = false;

  // Names of the design's own files; the extension is given with its dot.
  std::string FileName(std::string_view extension) const { return name + std::string(extension); }
  std::string Path(std::string_view extension) const { return files.directory + FileName(extension); }
};

Design DesignOfSource(std::string_view source);
// The sources are the sheets as the project lists them, each with its directory.
Design DesignOfProject();

// ---- Sources ----

Language GetSourceLanguage(std::string_view source);
std::string GetOptFileName(std::string_view source);
// "current.pdf" for a sheet of the project, else GetOptFileName().
std::string OptionFileInUse(std::string_view source);

// ---- The current project ----

enum class TopLevel { kVhdl, kAbel, kFsm, kVerilog, kOther };
TopLevel ProjectTopLevel();
std::string ProjectName(std::string_view if_missing = "unknown");

inline constexpr std::string_view kTestVectorGroup = "ABEL6_test_vectors";
// "FSM_SHEETS" or "HDL_SHEETS", by the top level.
std::string_view ProjectSheetGroup();
// The file names of a group. Those without a directory of their own get `directory`.
std::vector<std::string> ReadProjectFileList(std::string_view group, std::string_view directory = {});
bool HasSeveralSchematicSheets();

// Never true in a Verilog project, whose sources are synthesised one by one.
bool IsProjectHdlFile(std::string_view source);
bool IsAbelTestVectorFile(std::string_view source);

// The VHDL or ABEL source that was generated from a state-machine sheet.
std::string FsmSourceOf(std::string_view sheet);

}  // namespace pexin::synthesis
