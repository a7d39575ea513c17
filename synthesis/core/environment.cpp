/*
 * Finds the directories, programs and registry entries that the tools depend on, from the suite's
 * settings, environment variables and a registry kept as an ini file. Program searches accept a
 * file only if it resolves, and report a miss as a bare name, false or an empty optional. Some
 * lookups also post a message when a setting is missing, so calling them can have a visible
 * effect.
 */
#include "synthesis/core/environment.h"

#include <algorithm>
#include <vector>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/text.h"
#include "support/profile.h"
#include "synthesis/core/error_file.h"
#include "synthesis/core/files.h"
#include "synthesis/core/texts.h"

namespace pexin::synthesis {
namespace {

// Tries the given directory first and the library's second, and skips an empty one. Any directory
// in the program's name is dropped. An empty file counts as missing. When neither place has the
// program, the bare name comes back, so the result alone does not prove that the program exists.
std::string FindInDirectoryOrBeside(const std::string& directory, std::string_view program) {
  const std::string_view name = platform::NamePart(program);
  for (const std::string& place : {directory, LibraryDirectory()}) {
    if (place.empty()) continue;
    std::string path = platform::JoinPath(place, name);
    if (const auto file = platform::ResolveProgram(path); file && FileHasData(*file)) return path;
  }
  return std::string(name);
}

// The lists come from environment variables, where people write host paths.
std::vector<std::string> ProgramsInPathList(std::string_view program, std::string_view directories) {
  // Keeps every match in list order, not just the first, because IsFileInPathList() has to compare
  // them all. A blank separates entries just as a semicolon does.
  std::vector<std::string> found;
  for (const std::string_view directory : platform::Tokens(directories, "; \t")) {
    if (auto file =
            platform::ResolveProgram(platform::JoinPath(platform::FromUserPath(directory), program))) {
      found.push_back(*std::move(file));
    }
  }
  return found;
}

}  // namespace

std::string LibraryDirectory() { return platform::SystemDirectory(); }

// The result ends in a backslash, so callers can append a program name directly. Each call with a
// blank setting posts the warning again.
std::string GetVhdlDatDir() {
  const std::string value = support::ReadSuiteIni("Paths", "VHDLDAT");
  const std::string_view directory = platform::Trim(value);
  if (directory.empty()) PostStatusToPcm(StatusCode::kWarning, text::kNoVhdlDat);
  return platform::WithBackslash(directory);
}

std::string GetHelpDir() {
  const std::string directory = support::ReadSuiteIni("Paths", "EXE");
  return directory.empty() ? LibraryDirectory() : directory;
}

std::string GetXactDir(std::string_view key) { return support::ReadSuiteIni("Paths", key); }

bool IsXabelPlusasm() {
  return platform::EqualsNoCase(support::ReadSuiteIni("Extensions", "XabelNetlist"), "Plusasm");
}

std::string FindSuiteExe(std::string_view program) {
  return FindInDirectoryOrBeside(support::ReadSuiteIni("Paths", "EXE"), program);
}

std::string FindVhdlToolExe(std::string_view program) {
  return FindInDirectoryOrBeside(GetVhdlDatDir(), program);
}

bool FindFileInPathList(std::string_view program, std::string_view directories) {
  return !ProgramsInPathList(program, directories).empty();
}

// Asks whether the program that a normal search finds is one of those in the list. If the search
// finds another copy first, the answer is false even though the list has one too.
bool IsFileInPathList(std::string_view program, std::string_view directories) {
  const auto searched = platform::FindProgram(program);
  const std::vector<std::string> listed = ProgramsInPathList(program, directories);
  return searched && std::any_of(listed.begin(), listed.end(), [&](const std::string& file) {
           return platform::SameFile(file, *searched);
         });
}

std::optional<std::string> GetEnvironmentPath(std::string_view variable, std::string_view file,
                                              std::string_view error_file) {
  auto value = platform::EnvironmentVariable(variable);
  if (!value) {
    ReportToolError(StatusCode::kError, platform::Format(text::kVariableNotSet, variable), file, error_file);
  } else if (value->ends_with(';')) {
    value->pop_back();
  }
  return value;
}

// Turns a path such as DIOEDA/Products into root\DIOEDA\Products and creates that key if it is
// missing, so merely asking can change the registry file. A path without names gives nothing,
// which keeps the root itself from being opened.
std::optional<std::string> OpenRegistryPath(std::string_view root, std::string_view path) {
  std::string key(root);
  for (const std::string_view name : platform::Tokens(path, "/")) key.append("\\").append(name);
  if (key == root) return std::nullopt;
  if (RegistryKeyExists(key)) return key;

  const bool created = platform::UpdateIni(platform::kRegistryFile, [&](platform::IniDocument& registry) {
    // Looked up again inside the update, because the section may have been added since the test
    // above.
    if (registry.HasSection(key)) return true;
    const bool added = registry.Set(key, "", "");
    registry.Remove(key, "");  // Leaves the section.
    return added;
  });
  return created ? std::optional(key) : std::nullopt;
}

// A key also exists when only a key below it has a section. The backslash added to both sides
// keeps A\B from matching A\BC, while A\B\C still counts for A\B.
bool RegistryKeyExists(std::string_view key) {
  const std::string prefix = platform::WithBackslash(key);
  const std::vector<std::string> keys = platform::LoadIni(platform::kRegistryFile)->Sections();
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& other) {
    return platform::StartsWithNoCase(platform::WithBackslash(other), prefix);
  });
}

std::optional<std::string> ReadRegistryValue(std::string_view key, std::string_view name) {
  return platform::ReadIni(platform::kRegistryFile, key, name);
}

}  // namespace pexin::synthesis
