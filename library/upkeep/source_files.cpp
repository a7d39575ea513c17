/*
 * Copies, moves and renames the source files that belong to library objects, and rewrites the
 * symbol line of a module file. A name has to pass IsInDirectory before a file call gets it.
 * Copies go through CopyOrReport, which also settles the case where both names mean one file; a
 * move is a copy followed by a removal. Reading and removing use the path that ShortPath builds,
 * copying and renaming the path as given.
 */
#include "library/upkeep/source_files.h"

#include <algorithm>
#include <array>
#include <optional>

#include "library/core/dos_file.h"
#include "platform/path.h"
#include "platform/text.h"
#include "shared/project.h"

namespace pexin::library {
namespace {

// Nothing for a file that is not there.
std::optional<std::string> ShortPath(const SourceFile& file) {
  std::array<char, kLmPathSize> name{};
  // The call fills in a name without its directory and returns 0 on failure.
  if (!file.IsInDirectory() || GETSHORTPATHNAME32(file.path().c_str(), name.data(), name.size()) == 0) {
    return std::nullopt;
  }
  return file.directory + name.data();
}

std::optional<std::string> MemoryFileName(const SourceFile& module) {
  std::array<char, kLmPathSize> name{};
  const std::optional<std::string> path = ShortPath(module);
  if (!path || GETMEMFROMMODFILE(path->c_str(), name.data()) == 0) return std::nullopt;
  return name.data();
}

// True means that the target has the source's content, also when both are one file. A name that is
// not plain gives false without a report; a failed copy is reported with the given kind.
bool CopyOrReport(const SourceFile& from, const SourceFile& to, Kind kind) {
  if (!from.IsInDirectory() || !to.IsInDirectory()) return false;
  if (platform::SameFile(from.path(), to.path())) return true;
  if (COPYFILE32(from.path().c_str(), to.path().c_str(), 0) != 0) return true;
  Lm_Report_Kind(kind, "Cannot find %s source file", from.path());
  return false;
}

// Separators before the word are skipped and case is ignored: " =Symbol OR2" counts, "symbols OR2"
// does not, nor does "symbol" with nothing after it.
bool IsSymbolLine(std::string_view line) {
  constexpr std::string_view kSeparators = " \t=";
  line = platform::TrimLeft(line, kSeparators);
  const size_t end = line.find_first_of(kSeparators);
  return end != std::string_view::npos && platform::EqualsNoCase(line.substr(0, end), "symbol") &&
         !platform::Trim(line.substr(end + 1)).empty();
}

}  // namespace

bool SourceFile::IsInDirectory() const { return platform::IsPlainName(name); }

bool SourceFile::Exists() const { return IsInDirectory() && File_Exists(path()); }

bool Copy_Source_File(const SourceFile& from, const SourceFile& to, MemoryFile memory) {
  if (memory == MemoryFile::kLeave) return CopyOrReport(from, to, Kind::kWarning);
  if (!CopyOrReport(from, to, Kind::kError)) return false;
  // A module that names no memory file counts as done. If the memory file cannot be copied the
  // answer is false, though the module itself is already in place.
  const std::optional<std::string> name = MemoryFileName(from);
  return !name || CopyOrReport({from.directory, *name}, {to.directory, *name}, Kind::kWarning);
}

void Move_Source_File(const SourceFile& from, const SourceFile& to) {
  // Copying a file onto itself succeeds, so without the second test the removal would delete the
  // only copy.
  if (!Copy_Source_File(from, to) || platform::SameFile(from.path(), to.path())) return;
  if (const std::optional<std::string> path = ShortPath(from)) Remove_File(*path);
}

bool RenameSourceFile(const SourceFile& from, const SourceFile& to) {
  if (!from.IsInDirectory() || !to.IsInDirectory()) return false;
  return platform::SameFile(from.path(), to.path()) || static_cast<bool>(Rename_File(to.path(), from.path()));
}

void Set_Symbol_Line(const SourceFile& module, std::string_view object_name) {
  const std::optional<std::string> path = ShortPath(module);
  Bytes bytes;
  if (!path || ReadWholeFile(*path, bytes) != Status::Ok) return;

  std::vector<std::string> lines;
  for (const std::string_view line : platform::Split(platform::AsText(bytes), '\n')) {
    // Splitting at the line feed leaves a carriage return on the line, and the new line gets it
    // back: "symbol OR2\r" becomes "symbol AND2\r" for AND2. Each line that matches is replaced,
    // not just the first.
    lines.push_back(IsSymbolLine(line)
                        ? platform::Format("symbol %s%s", object_name, line.ends_with('\r') ? "\r" : "")
                        : std::string(line));
  }
  const Result<> replaced = platform::ReplaceFile(*path, platform::Join(lines, "\n"));
  if (!replaced) File_Error(replaced.error(), *path);
}

void Copy_Matching_Files(Transfer transfer, const SourceFile& from, const SourceFile& to,
                         const std::vector<std::string>& spared) {
  if (!from.IsInDirectory() || !to.IsInDirectory()) return;
  for (const std::string& name : platform::ListFiles(from.directory)) {
    const platform::PathParts parts = platform::SplitPath(name);
    const SourceFile source{from.directory, name};
    const auto is_source = [&](const std::string& path) { return platform::SameFile(path, source.path()); };
    // The whole stem must match, in either case: for COUNTER, counter.vhd is taken and
    // COUNTER2.VHD is not.
    if (!platform::EqualsNoCase(parts.stem, from.name) || !source.IsInDirectory() ||
        std::ranges::any_of(spared, is_source)) {
      continue;
    }
    // The extension is kept: COUNTER.VHD becomes TIMER.VHD when to.name is TIMER.
    const SourceFile target{to.directory, to.name + std::string(parts.extension)};
    if (transfer == Transfer::kRename) {
      RenameSourceFile(source, target);
    } else {
      Copy_File(target.path(), source.path());
    }
  }
}

}  // namespace pexin::library
