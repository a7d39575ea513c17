// Plain files. Each function reports its own failure in the message log; FileStatus() turns the error into
// the status to return.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "library/core/messages.h"
#include "platform/bytes.h"
#include "platform/file.h"

namespace pexin::library {

using platform::Bytes;
using platform::ByteSpan;
using platform::Result;

// Log the path (or a general word) with the error's text, and return FileStatus(error).
Status File_Error(platform::Error error, std::string_view path = {});
Status File_Error_Kind(Kind kind, platform::Error error, std::string_view path = {});

Result<platform::File> Open_Dos_Read(std::string_view path, platform::Mode mode = platform::Mode::kBinary);
// Reading and writing; created when missing.
Result<platform::File> Open_Dos_Update(std::string_view path);
// Reading and writing; created or emptied.
Result<platform::File> Create_Dos_File(std::string_view path);

// The most that one call of the system reads or writes for Read_Block and Write_Block.
inline constexpr size_t kBlockPieceSize = 16'384;

// Fills the buffer unless the file ends first.
Result<size_t> Read_Block(platform::File& file, std::span<uint8_t> buffer);
// A short write is a failure.
Result<> Write_Block(platform::File& file, ByteSpan bytes);
Result<int64_t> Set_File_Position(platform::File& file, int64_t offset,
                                  platform::Origin origin = platform::Origin::kStart);

// Exactly that range, which may come from stored data: one that the file does not hold is DiskError, without
// a message and before anything is allocated.
Status ReadRange(platform::File& file, int64_t offset, int64_t length, Bytes& bytes);
// The same check without reading, for a range that is read a piece at a time; the file is left at `offset`.
Status CheckRange(platform::File& file, int64_t offset, int64_t length);
// Fills the buffer from that offset; DiskError when the file ends first.
Status ReadAt(platform::File& file, int64_t offset, std::span<uint8_t> buffer);
// A failed write is DiskError.
Status WriteRange(platform::File& file, int64_t offset, ByteSpan bytes);

// The buffer that file-to-file copies share, so that they take no memory of their own.
std::span<uint8_t> TransferBuffer();
// Copies a range that the caller has checked through TransferBuffer(), handing each piece to `write`; the
// first failure of `write` is answered, and a range that cannot be read all the same is Error::kInvalid.
Result<> CopyThroughTransferBuffer(platform::File& from, int64_t offset, int64_t length,
                                   const std::function<Result<>(ByteSpan)>& write);

// An input file, whole; FileStatus() when it cannot be opened and DiskError when it cannot be read.
Status ReadWholeFile(std::string_view path, Bytes& bytes);

// These two report nothing.
inline bool File_Exists(std::string_view path) { return platform::FileExists(path); }
inline bool File_Writable(std::string_view path) { return platform::IsWritable(path); }

// The next three also serve record files: they see to the journal of a writer that was killed.

Result<> Remove_File(std::string_view path);
// Never replaces. To another device the file is copied, and the old one stays.
Result<> Rename_File(std::string_view new_path, std::string_view old_path);
// The new file appears whole or not at all. A file copied onto itself stays as it is.
Result<> Copy_File(std::string_view new_path, std::string_view old_path);

// A second name for a file, or a copy where there are no links. Never replaces.
Result<> LinkOrCopyFile(std::string_view new_path, std::string_view old_path);

}  // namespace pexin::library
