// Copying and renaming an object's source files in a project directory.
//
// The names come from objects, attributes and option files, and may hold anything: one that is not the plain
// name of a file in the directory makes an operation do nothing and answer false. Other failures are
// reported.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pexin::library {

struct SourceFile {
  std::string directory;  // ends in a backslash
  std::string name;

  std::string path() const { return directory + name; }
  bool IsInDirectory() const;
  bool Exists() const;
};

enum class MemoryFile { kLeave, kCopyAlong };

// Overwrites. With kCopyAlong the memory file that a module file names is copied too, under its own name.
bool Copy_Source_File(const SourceFile& from, const SourceFile& to, MemoryFile memory = MemoryFile::kLeave);

// Overwrites.
void Move_Source_File(const SourceFile& from, const SourceFile& to);

// Never overwrites.
bool RenameSourceFile(const SourceFile& from, const SourceFile& to);

// Makes a module file name another symbol. Its other lines stay as they are.
void Set_Symbol_Line(const SourceFile& module, std::string_view object_name);

enum class Transfer { kCopy, kRename };

// Gives every file whose stem is `from.name` the stem `to.name`, except the files at the `spared` paths.
void Copy_Matching_Files(Transfer transfer, const SourceFile& from, const SourceFile& to,
                         const std::vector<std::string>& spared = {});

}  // namespace pexin::library
