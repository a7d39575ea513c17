// Files and directories. A file without write bits is read-only, also for root.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"
#include "platform/descriptor.h"
#include "platform/result.h"

namespace pexin::platform {

enum class Access { kRead, kWrite, kReadWrite, kAppend };

enum class Creation {
  kOpenExisting,
  kOpenOrCreate,
  kCreateOrEmpty,
  kCreateNew,  // Error::kExists when the file is there
};

// Text mode writes LF as CR LF; it reads CR LF as LF and takes Ctrl+Z for the end of the file.
enum class Mode { kBinary, kText };

enum class Origin { kStart, kCurrent, kEnd };

// An open file as it crosses library boundaries: positive, and the same for all libraries of the process.
using FileHandle = int16_t;

class File {
 public:
  // Only regular files open.
  static Result<File> Open(std::string_view path, Access access = Access::kRead,
                           Creation creation = Creation::kOpenExisting, Mode mode = Mode::kBinary);
  // A second, binary File for a handle that stays its owner's. The two share one position.
  static Result<File> FromHandle(FileHandle handle);

  File() = default;

  bool is_open() const { return descriptor_.valid(); }
  FileHandle handle() const { return static_cast<FileHandle>(descriptor_.get()); }

  // Fills the buffer unless the file ends first; gives the number of bytes.
  Result<size_t> Read(std::span<uint8_t> buffer);
  // Everything from the position on.
  Result<Bytes> ReadRest();
  // All bytes or a failure; after a failure some may have been written.
  Result<> Write(ByteSpan bytes);
  Result<> Write(std::string_view text) { return Write(AsBytes(text)); }

  // Gives the new position.
  Result<int64_t> Seek(int64_t offset, Origin origin = Origin::kStart);
  Result<int64_t> Position() { return Seek(0, Origin::kCurrent); }
  Result<int64_t> Size() const;
  Result<> Resize(int64_t size);
  // Returns when the contents are on the disk.
  Result<> Sync();
  Result<> Close();

 private:
  File(Descriptor descriptor, Mode mode);
  Result<size_t> TranslateRead(std::span<uint8_t> bytes);

  Descriptor descriptor_;
  Mode mode_ = Mode::kBinary;
};

// ---- Whole files ----

Result<Bytes> ReadFile(std::string_view path);
Result<std::string> ReadFileText(std::string_view path, Mode mode = Mode::kText);

// Creates or replaces the file in one step: after a crash at any point it is wholly old or wholly new. The
// old file's permissions are kept and a link is followed.
Result<> ReplaceFile(std::string_view path, ByteSpan bytes);
inline Result<> ReplaceFile(std::string_view path, std::string_view text) {
  return ReplaceFile(path, AsBytes(text));
}
// The same for a text that lies in pieces, one after the other.
Result<> ReplaceFile(std::string_view path, std::span<const std::string_view> pieces);

// Replacements that wait for the disk once for all their files, where each ReplaceFile waits once for its
// own. While a batch is open, ReplaceFile of a path that the batch takes writes the new file aside and leaves
// the old one in place; Commit syncs them all, puts each in its place and syncs each directory once. Any
// other file that ReplaceFile replaces meanwhile is synced and put in place at once, as always, but its
// directory is synced with the batch's. After a kill or a crash at any point, each file is still wholly old
// or wholly new. One batch at a time in a process.
class FileBatch {
 public:
  struct Unplaced {
    std::string path;
    Error error;
  };

  // `takes` chooses among the paths that ReplaceFile gets.
  explicit FileBatch(std::function<bool(std::string_view path)> takes);
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;
  // Throws away what was written aside and not put in place, and syncs the directories that wait for it.
  ~FileBatch();

  // The new file of the path, where the batch holds one that is not yet in place. The path is taken as it was
  // written.
  std::optional<std::string> Pending(std::string_view path) const;
  // The files that could not be put in place, each left as it was.
  std::vector<Unplaced> Commit();

  friend Result<> ReplaceFile(std::string_view path, ByteSpan bytes);
  friend Result<> ReplaceFile(std::string_view path, std::span<const std::string_view> pieces);

 private:
  struct Entry {
    std::string path;
    std::string host_path;  // with every link resolved
    std::string temporary;
  };

  static FileBatch* open_;

  Result<> Write(std::string_view path, const std::string& host_path,
                 const std::function<Result<>(int)>& fill);
  // For a path that the batch does not take.
  Result<> WriteThrough(const std::string& host_path, const std::function<Result<>(int)>& fill);
  void AddDirectory(std::string directory);
  void SyncDirectories();

  std::function<bool(std::string_view)> takes_;
  std::vector<Entry> entries_;
  std::vector<std::string> directories_;  // to be synced
};

// Copies in one step, as ReplaceFile writes. A file copied onto itself stays as it is, with success.
enum class IfExists { kReplace, kFail };
Result<> CopyFile(std::string_view from, std::string_view to, IfExists if_exists = IfExists::kReplace);

// Never replaces: Error::kExists. Between file systems: Error::kOtherDevice. A name may change only its case.
Result<> RenameFile(std::string_view from, std::string_view to);
// Puts one file in the place of another in one step.
Result<> RenameOver(std::string_view from, std::string_view to);
// A second name for the same file. Never replaces.
Result<> LinkFile(std::string_view from, std::string_view to);
// Refuses a read-only file.
Result<> RemoveFile(std::string_view path);

// ---- Facts about files ----

struct FileStatus {
  int64_t size = 0;
  int64_t modified_ns = 0;  // since 1970
  bool is_directory = false;
  bool read_only = false;
  uint64_t device = 0;
  uint64_t inode = 0;

  int64_t modified_seconds() const { return modified_ns / 1'000'000'000; }
};

Result<FileStatus> StatusOf(std::string_view path);
// False for a directory.
bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);
// Whether the file exists and could be opened for writing. Does not open it.
bool IsWritable(std::string_view path);
// Whether both names exist and are one file or directory.
bool SameFile(std::string_view a, std::string_view b);

Result<> SetReadOnly(std::string_view path, bool read_only);
Result<> SetModifiedTime(std::string_view path, int64_t modified_ns);

// ---- Directories ----

// Error::kExists when it is there.
Result<> MakeDirectory(std::string_view path);
// With its parents; it may be there already.
Result<> MakeDirectories(std::string_view path);
// Only an empty one.
Result<> RemoveDirectory(std::string_view path);
// Returns when the directory's entries are on the disk.
Result<> SyncDirectory(std::string_view path);

// The names of the files (not directories) that match the wildcard pattern, sorted without case.
std::vector<std::string> ListFiles(std::string_view directory, std::string_view pattern = "*");

// A fresh private directory that is removed with all it holds.
class TemporaryDirectory {
 public:
  static Result<TemporaryDirectory> Create();

  TemporaryDirectory(TemporaryDirectory&& other) noexcept;
  TemporaryDirectory& operator=(TemporaryDirectory&&) = delete;
  ~TemporaryDirectory();

  // With a trailing backslash.
  std::string path() const;
  const std::string& host_path() const { return host_path_; }
  // Leaves the directory in place.
  void Keep() { keep_ = true; }

 private:
  explicit TemporaryDirectory(std::string host_path);

  std::string host_path_;
  bool keep_ = false;
};

}  // namespace pexin::platform
