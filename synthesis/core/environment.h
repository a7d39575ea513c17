// Where programs and their data are installed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pexin::synthesis {

// The directory of this library and its configuration files, with a trailing backslash.
std::string LibraryDirectory();
// With a trailing backslash; that alone, after a warning, when the product ini does not say.
std::string GetVhdlDatDir();
std::string GetHelpDir();
// The directory under that key of [Paths]; empty when there is none.
std::string GetXactDir(std::string_view key);
bool IsXabelPlusasm();

// The program in [Paths] EXE, or in GetVhdlDatDir(); else beside this library; else its bare name.
std::string FindSuiteExe(std::string_view program);
std::string FindVhdlToolExe(std::string_view program);

// The directories of a list are separated by semicolons, blanks or tabs.
// Whether one of them holds the program.
bool FindFileInPathList(std::string_view program, std::string_view directories);
// Whether the program that the search path gives lies in one of them.
bool IsFileInPathList(std::string_view program, std::string_view directories);

// The variable's value without a final semicolon. A missing one is reported as an error about `file`.
std::optional<std::string> GetEnvironmentPath(std::string_view variable, std::string_view file,
                                              std::string_view error_file);

// ---- The registry. A key is its whole path, with backslashes. ----

inline constexpr std::string_view kClassesRoot = "HKEY_CLASSES_ROOT";

// The key at a path of names separated by "/". It is created when missing, which installers have come to
// expect.
std::optional<std::string> OpenRegistryPath(std::string_view root, std::string_view path);
// A key exists when it, or a key below it, is in the registry.
bool RegistryKeyExists(std::string_view key);
std::optional<std::string> ReadRegistryValue(std::string_view key, std::string_view name = {});

}  // namespace pexin::synthesis
