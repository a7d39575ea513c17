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

Result<> WriteCounter(File& file, int64_t count) {
  platform::ByteWriter out;
  out.I32(static_cast<int32_t>(std::clamp<int64_t>(count, 0, kMaxInt32)));
  const Result<int64_t> moved = Set_File_Position(file, 0);
  return moved ? Write_Block(file, out.bytes()) : moved.error();
}

// How far an append has come.
enum class Stage { kData, kCounter };

Result<int32_t> Append(File& file, ByteSpan bytes, Stage& stage) {
  stage = Stage::kData;
  const Result<int64_t> size = file.Size();
  if (!size) return size.error();
  const Result<int32_t> counter = *size < kLiveCounterSize ? 0 : Read_Live_Counter(file);
  if (!counter) return counter.error();
  const int64_t offset = std::max<int64_t>(*size, kLiveCounterSize);
  const int64_t length = std::ssize(bytes);
  if (length > kMaxInt32 - offset) return Error::kDiskFull;
  if (const Result<int64_t> moved = Set_File_Position(file, offset); !moved) return moved.error();

  Result<> result = Write_Block(file, bytes);
  if (result) {
    stage = Stage::kCounter;
    result = WriteCounter(file, *counter + length);
  }
  if (result) result = file.Sync();
  if (result) return static_cast<int32_t>(offset);
  file.Resize(*size);
  return result.error();
}

Status HighestObjectKey(Lib_Descr& descr, int64_t& key) {
  RecordFile own;
  RecordFile* dir = Open_Block_Of(descr.id, LibFile::kDir);
  if (!dir) {
    LM_TRY(Open_Btrv_File(own, descr, LibFile::kDir, records::Mode::kReadOnly));
    dir = &own;
  }
  Bytes value;
  const Status status = Btrv_Highest_Key(*dir, static_cast<int>(DirKey::kObjectKey), value);
  key = platform::ByteReader(value).U32();
  return status == Status::EndOfFile ? Status::Ok : status;
}

// Junk, and a number that cannot be a key, count as 0.
int64_t ParseKey(std::string_view text) {
  int32_t key = 0;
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

Status Append_To_MOD(lib_handle& lib, ByteSpan bytes, int32_t& offset) {
  Stage stage{};
  if (const Result<int32_t> appended = Append(lib.mod(), bytes, stage)) {
    offset = *appended;
    return Status::Ok;
  }
  Trace_Print(stage == Stage::kData ? "Append_To_MOD_3" : "Append_To_MOD_2 %ld", -1);
  return Lm_Error(Status::DiskError);
}

Status Append_To_NET(lib_handle& lib, ByteSpan bytes, int32_t& offset) {
  Stage stage{};
  if (const Result<int32_t> appended = Append(lib.net(), bytes, stage)) {
    offset = *appended;
    return Status::Ok;
  }
  Trace_Print(stage == Stage::kData ? "Append_To_NET2 %ld, %ld" : "Append_To_NET3 %ld, %ld", -1,
              bytes.size());
  return Lm_Error(Status::DiskError);
}

Result<PartRef> Append_File_To_NET(lib_handle& lib, std::string_view path) {
  Result<File> source = Open_Dos_Read(path);
  if (!source) return source.error();
  const int64_t size = source->Size().value_or(-1);
  Bytes bytes;
  Stage stage{};
  const bool read = size <= kMaxInt32 && ReadRange(*source, 0, size, bytes) == Status::Ok;
  const Result<int32_t> offset = read ? Append(lib.net(), bytes, stage) : Error::kInvalid;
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
  const int64_t next = std::max(ParseKey(platform::AsText(text)), highest + 1);
  if (next >= kMaxInt32) return File_Error(Error::kInvalid, path);

  // Not synced: should the write be lost, the directory still bounds the next key.
  const std::string following = std::to_string(next + 1);
  const Result<int64_t> moved = Set_File_Position(*file, 0);
  Result<> result = moved ? Write_Block(*file, platform::AsBytes(following)) : moved.error();
  if (result && size > std::ssize(following)) result = file->Resize(std::ssize(following));
  if (result) result = file->Close();
  if (!result) return File_Error(result.error(), path);
  key = static_cast<int32_t>(next);
  return Status::Ok;
}

}  // namespace pexin::library
