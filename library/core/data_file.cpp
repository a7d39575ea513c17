/*
 * Appends parts to a library's model and netlist files, keeps the count at their start and hands
 * out object keys. An append runs through DataAppend in a fixed order: Begin() works out the
 * offset and the new count, Write() puts the bytes at the end, and Finish() writes the count and
 * syncs. Until Finish() has succeeded, the destructor cuts the file back to its old size. The
 * append functions differ mainly in where their bytes come from and how they report a failure.
 */
#include "library/core/data_file.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "library/core/lib_files.h"
#include "library/core/library_list.h"

namespace pexin::library {
namespace {

using platform::Error;
using platform::File;

constexpr int64_t kMaxInt32 = std::numeric_limits<int32_t>::max();
// The data goes to the disk in pieces of at most this size; a failed one is named in the trace.
constexpr int64_t kAppendPieceSize = 32'000;

Result<> WriteCounter(File& file, int64_t count) {
  platform::ByteWriter out;
  // Held within 0 and the largest int32: a count of 100 lowered by 150 is stored as 0.
  out.I32(static_cast<int32_t>(std::clamp<int64_t>(count, 0, kMaxInt32)));
  const Result<int64_t> moved = Set_File_Position(file, 0);
  return moved ? Write_Block(file, out.bytes()) : moved.error();
}

Status HighestObjectKey(Lib_Descr& descr, int64_t& key) {
  RecordFile own;
  // Uses the directory when it is already open, and otherwise opens one of its own, read-only, for
  // this call.
  RecordFile* dir = Open_Block_Of(descr.id, LibFile::kDir);
  if (!dir) {
    LM_TRY(Open_Btrv_File(own, descr, LibFile::kDir, records::Mode::kReadOnly));
    dir = &own;
  }
  Bytes value;
  const Status status = Btrv_Highest_Key(*dir, static_cast<int>(DirKey::kObjectKey), value);
  key = platform::ByteReader(value).U32();
  // A directory without a highest key is no failure, so that a first key can be given out.
  return status == Status::EndOfFile ? Status::Ok : status;
}

// Junk, and a number that cannot be a key, count as 0.
int64_t ParseKey(std::string_view text) {
  int32_t key = 0;
  // from_chars leaves the 0 alone when the text does not begin with a number or the number
  // overflows. Digits before junk still count: "12x" gives 12.
  std::from_chars(text.data(), text.data() + text.size(), key);
  return key;
}

}  // namespace

Result<int32_t> Read_Live_Counter(File& file) {
  Bytes bytes;
  if (ReadRange(file, 0, kLiveCounterSize, bytes) != Status::Ok) return Error::kInvalid;
  return platform::ByteReader(bytes).I32();
}

Result<> Live_Counter_Add(File& file, int64_t delta) {
  const Result<int32_t> counter = Read_Live_Counter(file);
  return counter ? WriteCounter(file, *counter + delta) : counter.error();
}

DataAppend::~DataAppend() {
  // Begin() sets the old size as its last step, so an append that it refused leaves the file
  // untouched.
  if (old_size_ && !finished_) file_.Resize(*old_size_);
}

Result<> DataAppend::Begin(int64_t length) {
  const Result<int64_t> size = file_.Size();
  if (!size) return size.error();
  // A file shorter than the counter starts with a count of 0, and its data goes behind the
  // counter's place: 10 bytes added to an empty file get offset 4 and a count of 10.
  const Result<int32_t> counter = *size < kLiveCounterSize ? 0 : Read_Live_Counter(file_);
  if (!counter) return counter.error();
  offset_ = std::max<int64_t>(*size, kLiveCounterSize);
  // Set before the check, so that Failed() can also trace a length that is refused here.
  asked_ = std::min(length, kAppendPieceSize);
  // Offsets are handed out as int32, so the end of the part must stay within that range too.
  if (length < 0 || length > kMaxInt32 - offset_) return Error::kDiskFull;
  counter_ = std::clamp<int64_t>(*counter + length, 0, kMaxInt32);
  length_ = length;
  old_size_ = *size;
  return {};
}

Result<> DataAppend::Write(ByteSpan piece) {
  // A piece of 70000 bytes goes out as 32000, 32000 and 6000.
  for (size_t done = 0; done < piece.size();) {
    const ByteSpan part = piece.subspan(done, std::min<size_t>(kAppendPieceSize, piece.size() - done));
    asked_ = std::ssize(part);
    // Set again for every part, since Append_Range() may have read from this same file in between.
    const Result<int64_t> moved = Set_File_Position(file_, offset_ + written_);
    if (!moved) return moved.error();
    if (const Result<> result = Write_Block(file_, part); !result) return result;
    written_ += asked_;
    done += part.size();
  }
  return {};
}

Result<int32_t> DataAppend::Finish() {
  // Refuses an append that was not begun, or whose pieces do not add up to the announced length.
  if (!old_size_ || written_ != length_) return Error::kInvalid;
  // From here on a failure concerns the counter and not the data, which Failed() shows in its
  // trace.
  counting_ = true;
  Result<> result = WriteCounter(file_, counter_);
  if (result) result = file_.Sync();
  if (!result) return result.error();
  finished_ = true;
  return static_cast<int32_t>(offset_);
}

// A failed write moved nothing that counts.
Status DataAppend::Failed(LibFile file) const {
  constexpr int32_t kFailed = -1;
  if (file == LibFile::kMod) {
    Trace_Print(counting_ ? "Append_To_MOD_2 %ld" : "Append_To_MOD_3", kFailed);
  } else {
    Trace_Print(counting_ ? "Append_To_NET3 %ld, %ld" : "Append_To_NET2 %ld, %ld", kFailed,
                counting_ ? counter_ : asked_);
  }
  return Lm_Error(Status::DiskError);
}

namespace {

Status Append(lib_handle& lib, LibFile file, ByteSpan bytes, int32_t& offset) {
  DataAppend append(lib.data(file));
  Result<> result = append.Begin(std::ssize(bytes));
  if (result) result = append.Write(bytes);
  const Result<int32_t> appended = result ? append.Finish() : result.error();
  if (!appended) return append.Failed(file);
  offset = *appended;
  return Status::Ok;
}

}  // namespace

Status Append_To_MOD(lib_handle& lib, ByteSpan bytes, int32_t& offset) {
  return Append(lib, LibFile::kMod, bytes, offset);
}

Status Append_To_NET(lib_handle& lib, ByteSpan bytes, int32_t& offset) {
  return Append(lib, LibFile::kNet, bytes, offset);
}

Status Append_Range(lib_handle& lib, LibFile to, File& from, int64_t offset, int64_t length, Pieces pieces,
                    std::string_view read_trace, int32_t& new_offset) {
  DataAppend append(lib.data(to));
  // A negative length gets an empty buffer here and is then refused by Begin().
  Bytes buffer(static_cast<size_t>(std::clamp<int64_t>(length, 0, kCopyPieceSize)));
  Result<> appended = append.Begin(length);
  for (int64_t done = 0; appended && done < length;) {
    // For a length of 70000 the remainder is 4466: the pieces are 4466, 32767, 32767 with the
    // remainder first, and 32767, 32767, 4466 with it last.
    const int64_t rest = length % kCopyPieceSize;
    const int64_t piece = done == 0 && rest != 0 && pieces == Pieces::kRemainderFirst
                              ? rest
                              : std::min(length - done, kCopyPieceSize);
    const std::span<uint8_t> bytes = std::span(buffer).first(static_cast<size_t>(piece));
    if (ReadAt(from, offset + done, bytes) != Status::Ok) {
      // On this return the destructor of append takes back the pieces already written.
      Trace_Print(read_trace);
      return Lm_Error(Status::DiskError);
    }
    appended = append.Write(bytes);
    done += piece;
  }
  const Result<int32_t> at = appended ? append.Finish() : appended.error();
  if (!at) return append.Failed(to);
  new_offset = *at;
  return Status::Ok;
}

Result<PartRef> Append_File_To_NET(lib_handle& lib, std::string_view path) {
  Result<File> source = Open_Dos_Read(path);
  if (!source) return source.error();
  // An unknown size becomes -1, which skips Begin() and ends as kInvalid with the netlist file
  // unchanged.
  const int64_t size = source->Size().value_or(-1);
  DataAppend append(lib.net());
  Result<> result = size >= 0 && size <= kMaxInt32 ? append.Begin(size) : Error::kInvalid;
  if (result)
    result = CopyThroughTransferBuffer(*source, 0, size, [&](ByteSpan piece) { return append.Write(piece); });
  const Result<int32_t> offset = result ? append.Finish() : result.error();
  if (offset) return PartRef{*offset, static_cast<int32_t>(size)};
  ShowFormatted(Kind::kError, Status::CopyError, path, platform::ErrorText(offset.error()));
  return offset.error();
}

Status Get_Object_ID(int16_t library_id, int32_t& key) {
  constexpr int64_t kMaxTextLength = 11;
  Trace_Print("Get_Object_ID, library - %d", library_id);
  Lib_Descr* descr = Get_Lib_Descr(library_id);
  if (!descr) return Status::LibraryNotFound;
  const std::string path = Lib_File_Path(*descr, LibFile::kId);
  Result<File> file = Open_Dos_Update(path);
  if (!file) return FileStatus(file.error());
  const int64_t size = file->Size().value_or(0);
  if (size == 0) return File_Error(Error::kInvalid, path);
  Bytes text;
  if (ReadRange(*file, 0, std::min(size, kMaxTextLength), text) != Status::Ok) {
    Trace_Print("Get_Object_ID - read_block");
    return File_Error(Error::kInvalid, path);
  }

  int64_t highest = 0;
  LM_TRY(HighestObjectKey(*descr, highest));
  // With "57" in the file and 60 as the highest key in the directory, the next key is 61 and the
  // file gets "62". With "80" in the file it is 80, and "81" is stored.
  const int64_t next = std::max(ParseKey(platform::AsText(text)), highest + 1);
  // The largest int32 is refused as a key, so that the following number still fits.
  if (next >= kMaxInt32) return File_Error(Error::kInvalid, path);

  // Not synced: should the write be lost, the directory still bounds the next key.
  const std::string following = std::to_string(next + 1);
  const Result<int64_t> moved = Set_File_Position(*file, 0);
  Result<> result = moved ? Write_Block(*file, platform::AsBytes(following)) : moved.error();
  // Leftover digits would be read as part of the number: "00057" overwritten with "58" alone would
  // become "58057".
  if (result && size > std::ssize(following)) result = file->Resize(std::ssize(following));
  if (result) result = file->Close();
  if (!result) return File_Error(result.error(), path);
  // Given out only after the new number has been written and the file closed.
  key = static_cast<int32_t>(next);
  return Status::Ok;
}

}  // namespace pexin::library
