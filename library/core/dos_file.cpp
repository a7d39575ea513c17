/*
 * Opens, reads, writes, copies, renames and removes plain files. Results of the system's calls go
 * through Reported, which logs an error and hands it on unchanged. The range functions seek first
 * and then transfer in pieces. Copies, renames and links begin with PrepareTransfer, which settles
 * the record files involved before their bytes or names are taken.
 */
#include "library/core/dos_file.h"

#include <algorithm>
#include <array>

#include "platform/path.h"
#include "platform/records/engine.h"

namespace pexin::library {
namespace {

using platform::Error;
using platform::File;

template <typename T>
Result<T> Reported(Result<T> result, std::string_view name) {
  if (!result) File_Error(result.error(), name);
  return result;
}

// Makes a record file stand alone before its bytes are taken or its name changes.
Result<> Settle(std::string_view path) {
  const Result<std::string> host = platform::ToHostPath(path);
  // A missing file has nothing to settle, as is normal for a new path. If the old one is missing,
  // the operation that follows fails and reports it.
  if (!host || !File_Exists(path)) return {};
  const records::Status status = records::Settle(*host);
  if (status == records::Status::Ok) return {};
  return status == records::Status::DiskFull ? Error::kDiskFull : Error::kAccessDenied;
}

// Clears what an earlier record file of this name left behind.
void Forget(std::string_view path) {
  const Result<std::string> host = platform::ToHostPath(path);
  if (host && !File_Exists(path)) records::Forget(*host);
}

Result<> PrepareTransfer(std::string_view new_path, std::string_view old_path) {
  // For the new path either Forget or Settle acts, depending on whether a file is there. A failure
  // of either Settle is logged once, under the old path.
  Forget(new_path);
  const Result<> settled = Settle(old_path);
  return Reported(settled ? Settle(new_path) : settled, old_path);
}

}  // namespace

Status File_Error_Kind(Kind kind, Error error, std::string_view path) {
  const std::string name = path.empty() ? Load_Text(Text::kFileError) : std::string(path);
  Lm_Message(kind, BareStatus(error), platform::Format("%s - %s", name, platform::ErrorText(error)));
  return FileStatus(error);
}

Status File_Error(Error error, std::string_view path) { return File_Error_Kind(Kind::kError, error, path); }

Result<File> Open_Dos_Read(std::string_view path, platform::Mode mode) {
  return Reported(File::Open(path, platform::Access::kRead, platform::Creation::kOpenExisting, mode), path);
}

Result<File> Open_Dos_Update(std::string_view path) {
  return Reported(File::Open(path, platform::Access::kReadWrite, platform::Creation::kOpenOrCreate), path);
}

Result<File> Create_Dos_File(std::string_view path) {
  return Reported(File::Open(path, platform::Access::kReadWrite, platform::Creation::kCreateOrEmpty), path);
}

// In pieces, so that no single transfer grows with the block.
Result<size_t> Read_Block(File& file, std::span<uint8_t> buffer) {
  size_t done = 0;
  while (done < buffer.size()) {
    const std::span<uint8_t> piece = buffer.subspan(done, std::min(kBlockPieceSize, buffer.size() - done));
    const Result<size_t> count = Reported(file.Read(piece), "Read_Block");
    if (!count) return count;
    done += *count;
    // A short piece is taken as the end of the file. A buffer of 40,000 bytes is asked for as
    // 16,384, 16,384 and 7,232; callers compare the returned total with the size they wanted.
    if (*count < piece.size()) break;
  }
  return done;
}

Result<> Write_Block(File& file, ByteSpan bytes) {
  for (size_t done = 0; done < bytes.size(); done += kBlockPieceSize) {
    const Result<> written = Reported(
        file.Write(bytes.subspan(done, std::min(kBlockPieceSize, bytes.size() - done))), "Write_Block");
    if (!written) return written;
  }
  return {};
}

Result<int64_t> Set_File_Position(File& file, int64_t offset, platform::Origin origin) {
  return Reported(file.Seek(offset, origin), "Set_File_Position");
}

Status CheckRange(File& file, int64_t offset, int64_t length) {
  if (const Result<int64_t> moved = Set_File_Position(file, offset); !moved) return FileStatus(moved.error());
  // Subtracting avoids the overflow that offset + length could have with stored values. In a file
  // of 100 bytes, offset 90 admits a length of 10 but not 11. An unreadable size counts as 0.
  return length < 0 || length > file.Size().value_or(0) - offset ? Status::DiskError : Status::Ok;
}

Status ReadRange(File& file, int64_t offset, int64_t length, Bytes& bytes) {
  LM_TRY(CheckRange(file, offset, length));
  bytes.resize(static_cast<size_t>(length));
  const Result<size_t> count = Read_Block(file, bytes);
  return count && *count == bytes.size() ? Status::Ok : Status::DiskError;
}

Status ReadAt(File& file, int64_t offset, std::span<uint8_t> buffer) {
  if (const Result<int64_t> moved = Set_File_Position(file, offset); !moved) return FileStatus(moved.error());
  const Result<size_t> count = Read_Block(file, buffer);
  return count && *count == buffer.size() ? Status::Ok : Status::DiskError;
}

Status WriteRange(File& file, int64_t offset, ByteSpan bytes) {
  if (const Result<int64_t> moved = Set_File_Position(file, offset); !moved) return FileStatus(moved.error());
  return Write_Block(file, bytes) ? Status::Ok : Status::DiskError;
}

std::span<uint8_t> TransferBuffer() {
  constexpr size_t kTransferBufferSize = 4'009;
  // One buffer per thread, handed out again by every call: a `write` callback that used it too
  // would overwrite the piece it is given.
  thread_local std::array<uint8_t, kTransferBufferSize> buffer{};
  return buffer;
}

Result<> CopyThroughTransferBuffer(File& from, int64_t offset, int64_t length,
                                   const std::function<Result<>(ByteSpan)>& write) {
  const std::span<uint8_t> buffer = TransferBuffer();
  for (int64_t done = 0; done < length;) {
    // With 10,000 bytes the pieces are 4,009, 4,009 and 1,982. Each read seeks anew, so `write`
    // may move the position of the same file.
    const std::span<uint8_t> piece =
        buffer.first(static_cast<size_t>(std::min<int64_t>(std::ssize(buffer), length - done)));
    if (ReadAt(from, offset + done, piece) != Status::Ok) return Error::kInvalid;
    if (const Result<> written = write(piece); !written) return written;
    done += std::ssize(piece);
  }
  return {};
}

Status ReadWholeFile(std::string_view path, Bytes& bytes) {
  Result<File> file = Open_Dos_Read(path);
  // An unknown size becomes -1, which CheckRange refuses.
  return file ? ReadRange(*file, 0, file->Size().value_or(-1), bytes) : FileStatus(file.error());
}

Result<> Remove_File(std::string_view path) {
  const Result<std::string> host = platform::ToHostPath(path);
  const Result<> removed = Reported(platform::RemoveFile(path), path);
  // Runs only after a successful removal; a file that is still there keeps its state in the
  // engine.
  if (removed && host) records::Forget(*host);
  return removed;
}

Result<> Copy_File(std::string_view new_path, std::string_view old_path) {
  if (const Result<> prepared = PrepareTransfer(new_path, old_path); !prepared) return prepared;
  const Result<> copied = platform::CopyFile(old_path, new_path);
  // The message names the new path if the old file exists, and the old path if it is missing.
  return Reported(copied, copied || File_Exists(old_path) ? new_path : old_path);
}

Result<> Rename_File(std::string_view new_path, std::string_view old_path) {
  if (const Result<> prepared = PrepareTransfer(new_path, old_path); !prepared) return prepared;
  const Result<> renamed = platform::RenameFile(old_path, new_path);
  if (renamed.error() != Error::kOtherDevice) return Reported(renamed, old_path);
  // Reached only for paths on different devices. kFail is what keeps this copy from replacing a
  // file.
  return Reported(platform::CopyFile(old_path, new_path, platform::IfExists::kFail), new_path);
}

Result<> LinkOrCopyFile(std::string_view new_path, std::string_view old_path) {
  if (const Result<> prepared = PrepareTransfer(new_path, old_path); !prepared) return prepared;
  // A link that fails for whatever reason is not logged; the copy then decides the outcome, and
  // kFail leaves a file already at the new path alone.
  if (platform::LinkFile(old_path, new_path)) return {};
  return Reported(platform::CopyFile(old_path, new_path, platform::IfExists::kFail), old_path);
}

}  // namespace pexin::library
