// The functions of file.h that take a file by its name.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/file.h"
#include "platform/internal/host_file.h"
#include "platform/path.h"
#include "platform/text.h"

namespace pexin::platform {
namespace {

using internal::Check;
using internal::LastError;
using internal::WithHostPath;

constexpr size_t kCopyBufferSize = 256 * 1024;

// The operation runs only when both names have a host path; otherwise the failure is returned and
// nothing is touched.
template <typename Operation>
Result<> WithHostPaths(std::string_view from, std::string_view to, Operation operation) {
  return WithHostPath(from, [&](const std::string& host_from) {
    return WithHostPath(to, [&](const std::string& host_to) { return operation(host_from, host_to); });
  });
}

// Works in pieces, so that a file of any size needs only one buffer. Both the end of the source
// and a failed read leave through count.error(), which relies on the error of a successful Result
// standing for success.
Result<> CopyContents(File& source, int destination) {
  Bytes buffer(kCopyBufferSize);
  for (;;) {
    const Result<size_t> count = source.Read(buffer);
    if (!count || *count == 0) return count.error();
    if (const Result<> written = internal::WriteFully(destination, {buffer.data(), *count}); !written) {
      return written;
    }
  }
}

// A file that is missing or cannot be examined counts as not read-only. The operation that follows
// then reports the real error, and RenameOver can move to a name that is not there yet.
bool IsReadOnlyFile(const std::string& host_path) {
  struct stat status = {};
  return stat(host_path.c_str(), &status) == 0 && internal::IsReadOnly(status);
}

}  // namespace

Result<Bytes> ReadFile(std::string_view path) {
  Result<File> file = File::Open(path);
  return file ? file->ReadRest() : file.error();
}

Result<std::string> ReadFileText(std::string_view path, Mode mode) {
  Result<File> file = File::Open(path, Access::kRead, Creation::kOpenExisting, mode);
  const Result<Bytes> bytes = file ? file->ReadRest() : file.error();
  if (!bytes) return bytes.error();
  return std::string(AsText(*bytes));
}

Result<> ReplaceFile(std::string_view path, ByteSpan bytes) {
  return WithHostPath(path, [&](const std::string& host_path) {
    const auto fill = [&](int file) { return internal::WriteFully(file, bytes); };
    // An open batch gets every replacement. `takes_` is asked with the path as the caller wrote
    // it, not the host path, and decides whether the file waits for Commit or goes into place now.
    if (FileBatch* batch = FileBatch::open_) {
      return batch->takes_(path) ? batch->Write(path, host_path, fill) : batch->WriteThrough(host_path, fill);
    }
    return internal::WriteAtomically(host_path, IfExists::kReplace, fill);
  });
}

Result<> ReplaceFile(std::string_view path, std::span<const std::string_view> pieces) {
  return WithHostPath(path, [&](const std::string& host_path) {
    // May be called after this line by any of the three writers below, but always before the
    // function returns, so the captured pieces are still there. The first piece that fails ends
    // the filling with its error.
    const auto fill = [&](int file) -> Result<> {
      for (const std::string_view piece : pieces) {
        if (const Result<> written = internal::WriteFully(file, AsBytes(piece)); !written) return written;
      }
      return {};
    };
    if (FileBatch* batch = FileBatch::open_) {
      return batch->takes_(path) ? batch->Write(path, host_path, fill) : batch->WriteThrough(host_path, fill);
    }
    return internal::WriteAtomically(host_path, IfExists::kReplace, fill);
  });
}

// The batch that ReplaceFile consults, or null. It is not owned: the constructor sets it and the
// destructor clears it. A second batch would take the first one's place here, and the end of
// either would clear it for both.
FileBatch* FileBatch::open_ = nullptr;

FileBatch::FileBatch(std::function<bool(std::string_view path)> takes) : takes_(std::move(takes)) {
  open_ = this;
}

// Commit leaves both lists empty, so straight after it there is nothing to do here but close the
// batch. Without a Commit, the entries still name files written aside, and the old files stay as
// they were.
FileBatch::~FileBatch() {
  open_ = nullptr;
  for (const Entry& entry : entries_) unlink(entry.temporary.c_str());
  SyncDirectories();
}

Result<> FileBatch::WriteThrough(const std::string& host_path, const std::function<Result<>(int)>& fill) {
  if (const Result<> written = internal::WriteAndRename(host_path, IfExists::kReplace, fill); !written)
    return written;
  // Resolved, so that for a link this is the directory of the file itself, whose entry has
  // changed, and not the one that holds the link.
  AddDirectory(internal::ParentOf(internal::RealPath(host_path)));
  return {};
}

// Each directory is kept once: ten files replaced in one directory cost a single sync of it.
void FileBatch::AddDirectory(std::string directory) {
  if (std::find(directories_.begin(), directories_.end(), directory) == directories_.end())
    directories_.push_back(std::move(directory));
}

// The files are in place and others may have read them: a failure from here on cannot be told as "not done".
void FileBatch::SyncDirectories() {
  for (const std::string& directory : directories_) internal::SyncHostDirectory(directory);
  directories_.clear();
}

Result<> FileBatch::Write(std::string_view path, const std::string& host_path,
                          const std::function<Result<>(int)>& fill) {
  // Links are resolved now because Commit uses a plain rename, which would replace the link and
  // not the file behind it.
  std::string target = internal::RealPath(host_path);
  Result<std::string> temporary =
      internal::WriteAside(target, IfExists::kReplace, fill, internal::Sync::kLater);
  if (!temporary) return temporary.error();
  // A second write of the same file takes the place of the first. Entries are compared by resolved
  // path, so two spellings or a link still meet. The earlier temporary goes only after the new one
  // has been written, so a failed write leaves the earlier version pending.
  const auto same = [&](const Entry& entry) { return entry.host_path == target; };
  if (const auto earlier = std::find_if(entries_.begin(), entries_.end(), same); earlier != entries_.end()) {
    unlink(earlier->temporary.c_str());
    entries_.erase(earlier);
  }
  entries_.push_back({std::string(path), std::move(target), std::move(*temporary)});
  return {};
}

// By the text alone: finding a file that is not there yet would read all of a crowded folder.
std::optional<std::string> FileBatch::Pending(std::string_view path) const {
  const std::string full = FullPath(path);
  for (const Entry& entry : entries_) {
    // Both names are made full, so a relative and an absolute spelling agree, but a link and its
    // target do not. The path given back is that of the temporary, which is gone after a Commit or
    // another write of the file.
    if (EqualsNoCase(FullPath(entry.path), full)) return FromHostPath(entry.temporary);
  }
  return std::nullopt;
}

// Goes in three passes: sync the contents, rename what was synced, sync the directories. Renaming
// a file before its contents are on the disk could leave the name on an incomplete file after a
// crash. A file that fails is reported and its temporary removed, while the rest carry on.
std::vector<FileBatch::Unplaced> FileBatch::Commit() {
  std::vector<Unplaced> unplaced;
  std::vector<Entry> synced;
  // The disk has had each file since it was written, so that the first of these syncs waits for most of them.
  for (Entry& entry : entries_) {
    const Descriptor file(open(entry.temporary.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid() || fsync(file.get()) != 0) {
      // The error is taken before unlink, which may change errno.
      unplaced.push_back({entry.path, LastError()});
      unlink(entry.temporary.c_str());
    } else {
      synced.push_back(std::move(entry));
    }
  }
  // Each temporary has by now either moved to `synced` or been removed, so the destructor must not
  // find it here.
  entries_.clear();
  for (const Entry& entry : synced) {
    if (rename(entry.temporary.c_str(), entry.host_path.c_str()) != 0) {
      unplaced.push_back({entry.path, LastError()});
      unlink(entry.temporary.c_str());
    } else {
      AddDirectory(internal::ParentOf(entry.host_path));
    }
  }
  SyncDirectories();
  return unplaced;
}

Result<> CopyFile(std::string_view from, std::string_view to, IfExists if_exists) {
  // Two names of one file need no copy. With kFail this is passed over, so that an existing target
  // counts as a failure even when it is the source.
  if (if_exists == IfExists::kReplace && FileExists(from) && SameFile(from, to)) return {};
  // Opened before the target is touched, so a missing source leaves the target as it was.
  Result<File> source = File::Open(from);
  if (!source) return source.error();
  return WithHostPath(to, [&](const std::string& host_path) {
    return internal::WriteAtomically(host_path, if_exists,
                                     [&](int file) { return CopyContents(*source, file); });
  });
}

Result<> RenameFile(std::string_view from, std::string_view to) {
  return WithHostPaths(from, to, [&](const std::string& host_from, const std::string& host_to) -> Result<> {
    if (host_from != host_to) return internal::RenameWithoutReplacing(host_from, host_to);
    // The new name has found the file itself, so it differs at most in case.
    const std::string respelt = internal::ParentOf(host_from).append("/").append(NamePart(FullPath(to)));
    // With readme.txt on the disk and README.TXT asked for, both host paths end in readme.txt. The
    // directory therefore comes from the file found and the spelling from `to`.
    return Check(rename(host_from.c_str(), respelt.c_str()));
  });
}

Result<> RenameOver(std::string_view from, std::string_view to) {
  return WithHostPaths(from, to, [](const std::string& host_from, const std::string& host_to) -> Result<> {
    // rename needs write permission for the directories, not for the file it replaces, so the host
    // would not refuse a read-only target.
    if (IsReadOnlyFile(host_to)) return Error::kAccessDenied;
    return Check(rename(host_from.c_str(), host_to.c_str()));
  });
}

Result<> LinkFile(std::string_view from, std::string_view to) {
  return WithHostPaths(from, to, [](const std::string& host_from, const std::string& host_to) {
    // link fails by itself when the new name is taken, so no check comes before it.
    return Check(link(host_from.c_str(), host_to.c_str()));
  });
}

Result<> RemoveFile(std::string_view path) {
  return WithHostPath(path, [](const std::string& host_path) -> Result<> {
    // As with rename, unlink goes by the directory's permissions and would remove a read-only
    // file.
    if (IsReadOnlyFile(host_path)) return Error::kAccessDenied;
    return Check(unlink(host_path.c_str()));
  });
}

Result<FileStatus> StatusOf(std::string_view path) {
  const Result<std::string> host_path = ToHostPath(path);
  if (!host_path) return host_path.error();
  struct stat status = {};
  // Follows links, so the facts are those of the file behind a link, and a dangling link is an
  // error.
  if (stat(host_path->c_str(), &status) != 0) return LastError();
  return FileStatus{.size = status.st_size,
                    .modified_ns = internal::Nanoseconds(status.st_mtim),
                    .is_directory = S_ISDIR(status.st_mode),
                    .read_only = internal::IsReadOnly(status),
                    .device = status.st_dev,
                    .inode = status.st_ino};
}

// Also true for a pipe or a device, which File::Open refuses.
bool FileExists(std::string_view path) {
  const Result<FileStatus> status = StatusOf(path);
  return status && !status->is_directory;
}

bool DirectoryExists(std::string_view path) {
  const Result<FileStatus> status = StatusOf(path);
  return status && status->is_directory;
}

bool IsWritable(std::string_view path) {
  const Result<std::string> host_path = ToHostPath(path);
  struct stat status = {};
  // Both tests are needed: for root, access can allow writing where no write bit is set, while the
  // bits alone do not show a file system mounted read-only or a file that belongs to someone else.
  return host_path && stat(host_path->c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         !internal::IsReadOnly(status) && access(host_path->c_str(), W_OK) == 0;
}

// Inode numbers repeat between file systems, so the device has to match too. Two missing names are
// not the same file.
bool SameFile(std::string_view a, std::string_view b) {
  const Result<FileStatus> first = StatusOf(a);
  const Result<FileStatus> second = StatusOf(b);
  return first && second && first->device == second->device && first->inode == second->inode;
}

Result<> SetReadOnly(std::string_view path, bool read_only) {
  return WithHostPath(path, [&](const std::string& host_path) -> Result<> {
    struct stat status = {};
    if (stat(host_path.c_str(), &status) != 0) return LastError();
    // Drops the file type, which st_mode also carries. Write bits are taken from everyone but
    // given back to the owner alone: 0664 becomes 0444, and then 0644.
    const mode_t mode = status.st_mode & ALLPERMS;
    return Check(chmod(host_path.c_str(), read_only ? mode & ~internal::kWriteBits : mode | S_IWUSR));
  });
}

Result<> SetModifiedTime(std::string_view path, int64_t modified_ns) {
  // The first entry is the access time, which UTIME_OMIT leaves unchanged. The second splits the
  // nanoseconds: 1'500'000'000 is 1 second and 500'000'000 nanoseconds.
  const timespec times[] = {{.tv_sec = 0, .tv_nsec = UTIME_OMIT},
                            {.tv_sec = modified_ns / 1'000'000'000, .tv_nsec = modified_ns % 1'000'000'000}};
  return WithHostPath(path, [&](const std::string& host_path) {
    return Check(utimensat(AT_FDCWD, host_path.c_str(), times, 0));
  });
}

}  // namespace pexin::platform
