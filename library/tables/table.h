// What the synonym files and the installation's tables have in common.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "library/core/messages.h"
#include "library/core/record_file.h"

namespace pexin::library {

// ---- Files ----

// Opens one of the installation's tables, such as "LIBDIR\PACKAGE.DAT". A failure is reported.
Status OpenGlobalTable(RecordFile& file, std::string_view name, records::Mode mode);

// A file that is there already is reported, and answers `if_exists`.
Status CreateGlobalTable(const std::string& path, const records::Layout& layout, Status if_exists);

// A whole load file. An empty one is BadFileSize, after its message.
Status ReadLoadFile(std::string_view path, Bytes& bytes);

// Runs `write` as one commit.
Status InOneCommit(RecordFile& file, const std::function<Status()>& write);

// ---- Records as bytes ----

// These visit records in the order of a key, within one transaction, until the visitor answers something
// other than Ok. The visitor may delete the record.
using RecordVisitor = std::function<Status(ByteSpan)>;
Status WalkAll(RecordFile& file, int key, const RecordVisitor& visit);
Status WalkEqual(RecordFile& file, int key, ByteSpan value, const RecordVisitor& visit);

Status DeleteEqual(RecordFile& file, int key, ByteSpan value);

// ---- Records that are stored as callers see them ----

template <typename Record>
ByteSpan BytesOf(const Record& record) {
  static_assert(std::has_unique_object_representations_v<Record>);
  return {reinterpret_cast<const uint8_t*>(&record), sizeof(Record)};
}

template <typename Record>
Status DecodeRecord(ByteSpan bytes, Record& record) {
  if (bytes.size() != sizeof(Record)) return Status::BufferLength;
  std::memcpy(&record, bytes.data(), sizeof(Record));
  return Status::Ok;
}

// Leaves the cursor on the record. Unlike a failure, a value that is not there only clears `found`.
template <typename Record>
Status FindRecord(RecordFile& file, int key, ByteSpan value, Record& record, bool& found) {
  Bytes bytes;
  const Status status = Btrv_Get_Equal(file, key, value, bytes);
  found = status == Status::Ok;
  if (found) return DecodeRecord(bytes, record);
  return status == Status::KeyNotFound ? Status::Ok : status;
}

template <typename Record>
RecordVisitor AppendTo(std::vector<Record>& records) {
  return [&records](ByteSpan bytes) { return DecodeRecord(bytes, records.emplace_back()); };
}

// Null for no records, and BufferLength for more than the count can tell. Callers may rely on a spare place
// at the array's end.
template <typename Record>
Status HandOutArray(const std::vector<Record>& records, Record*& array, int16_t& count) {
  if (records.empty()) return Status::Ok;
  if (!std::in_range<int16_t>(records.size())) return Status::BufferLength;
  array = AllocateBlock<Record>((records.size() + 1) * sizeof(Record)).release();
  if (!array) return Status::NoMemory;
  std::memcpy(array, records.data(), records.size() * sizeof(Record));
  count = static_cast<int16_t>(records.size());
  return Status::Ok;
}

// The body of an export that hands out such an array. `collect` fills a vector and returns a Status.
template <typename Record, typename Collect>
LM_STATUS ExportArray(Record** array, int16_t* count, Collect&& collect) noexcept {
  return Export([&] {
    if (!array || !count) return Status::BadParameter;
    *array = nullptr;
    *count = 0;
    std::vector<Record> records;
    LM_TRY(collect(records));
    return HandOutArray(records, *array, *count);
  });
}

}  // namespace pexin::library
