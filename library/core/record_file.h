// Record operations. Every one passes the gate, which refuses a call while another is under way and logs a
// failure; the operation then logs it again with the file's path. KeyNotFound, EndOfFile and BufferLength are
// ordinary answers and are never logged. platform/records/file.h tells how the cursor behaves.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "library/core/status.h"
#include "platform/records/engine.h"
#include "platform/records/file.h"

namespace pexin::library {

using platform::Bytes;
using platform::ByteSpan;
using records::kMaxTransfer;
using records::Position;

class LibraryUse;

// A record file with its cursor. It closes itself at the end of its life.
struct RecordFile {
  std::string path;                 // for messages
  std::shared_ptr<LibraryUse> use;  // set while a library's file is open
  records::File file;
};

// Create a file that does not exist yet.
Status BB_CREATE(const records::Layout& layout, std::string_view path);
Status BB_CREATE_SynFile(const records::Layout& layout, std::string_view path);

// One open through the gate, with no further message. Library files are opened as lib_files.h tells.
Status OpenRecords(RecordFile& file, std::string_view path, records::Mode mode, std::string_view owner);
// For the global tables: no owner name; a failure is reported.
Status Open_Btrv_Path(RecordFile& file, std::string_view path, records::Mode mode);
// A file that is not open counts as closed.
Status Btrv_Close(RecordFile& file);

Status Set_Btrv_Owner(RecordFile& file);

// Reads give at most `limit` bytes, and BufferLength when the record has more.
Status Btrv_Get_Equal(RecordFile& file, int key, ByteSpan value, Bytes& record, size_t limit = kMaxTransfer);
Status Btrv_Get_First(RecordFile& file, int key, Bytes& record, size_t limit = kMaxTransfer);
Status Btrv_Get_Next(RecordFile& file, int key, Bytes& record, size_t limit = kMaxTransfer);
Status Btrv_Step_First(RecordFile& file, Bytes& record, size_t limit = kMaxTransfer);
Status Btrv_Step_Next(RecordFile& file, Bytes& record, size_t limit = kMaxTransfer);
Status Btrv_Step_Last(RecordFile& file, Bytes& record, size_t limit = kMaxTransfer);
Status Btrv_Get_Direct(RecordFile& file, Position position, Bytes& record, size_t limit = kMaxTransfer);
Status Btrv_Get_Position(RecordFile& file, Position& position);
// EndOfFile for an empty file. The cursor stays.
Status Btrv_Highest_Key(RecordFile& file, int key, Bytes& value);

// A record of more than kMaxTransfer bytes is BufferLength.
Status Btrv_Insert(RecordFile& file, ByteSpan record);
// DuplicateKey is an expected answer, logged only by the gate.
Status Btrv_Insert_New(RecordFile& file, ByteSpan record);
// Also gives the stored record's value of that key, which is how an automatic number is learnt.
Status Btrv_Insert_Keyed(RecordFile& file, ByteSpan record, int key, Bytes& value);
Status Insert_With_Position(RecordFile& file, ByteSpan record, Position& position);
// These two work on the cursor's record.
Status Btrv_Update(RecordFile& file, ByteSpan record);
Status Btrv_Delete(RecordFile& file);

// Fills `chunk`, which the record must hold.
Status Btrv_Get_Chunk(RecordFile& file, Position position, uint32_t offset, std::span<uint8_t> chunk);
// Overwrites or extends the cursor's record.
Status Btrv_Update_Chunk(RecordFile& file, uint32_t offset, ByteSpan chunk);

Status Btrv_Get_Layout(RecordFile& file, records::Layout& layout);
Status Btrv_Count(RecordFile& file, int32_t& count);

Status Btrv_Version(records::Version& version);

// The advice that follows Status::CompressionBuffer.
void Btrv_Status_58_Advice(int32_t record_length);

// Makes the writes to one file a single commit; without Commit they are undone. On a file that is open for
// reading it gives a fixed view and makes many reads cheaper. Transactions nest. Other processes may be kept
// waiting, so ask the user before Begin.
class Transaction {
 public:
  Status Begin(RecordFile& file);
  Status Commit();

 private:
  records::Transaction transaction_;
  std::string path_;
};

}  // namespace pexin::library
