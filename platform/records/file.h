#pragma once

// Keyed record files, one SQLite database each (see docs/formats.md). Paths are host paths. Like its callers,
// the record manager serves one thread at a time; any number of processes may share a file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/descriptor.h"
#include "platform/records/layout.h"
#include "platform/records/status.h"

namespace pexin::records {

class Connection;
class Run;

// Names a record for its whole life: positive, ascending in order of insertion, never used again.
using Position = int32_t;

// The most that one call reads or writes. Longer records are made and read in chunks.
inline constexpr size_t kMaxTransfer = 65'535;

enum class Mode {
  kNormal,
  kReadOnly,
  kExclusive,  // Locked while the file is open anywhere else, and makes every other open answer Locked
};

// Makes an empty record file, whole or not at all. It never replaces a file.
Status Create(const std::string& path, const Layout& layout);

// An open record file with one cursor.
//
// A successful read, insert or update puts the cursor on its record. A read gives at most `limit` bytes; when
// the record has more, the answer is BufferLength, with those bytes given and the cursor set. Any other
// failure leaves the cursor and `record` as they were. Every write outside a Transaction is committed, and
// on the disk, when it returns.
class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { Close(); }

  // Never creates. `owner` is ignored when the file has none. Damage behind the file's header shows only
  // at the first operation.
  Status Open(const std::string& path, Mode mode, std::string_view owner = {});
  // The file is closed also after a failure.
  Status Close();
  bool is_open() const { return descriptor_.valid(); }

  // From now on the file opens only with this name.
  Status SetOwner(std::string_view owner);

  Status GetLayout(Layout& layout);
  Status Count(int32_t& count);

  // Key order; duplicates come in the order of insertion. `value` is cut or zero-padded to the key's length.
  // GetNext goes on from the cursor however it got there, also after a Delete.
  Status GetEqual(int key, ByteSpan value, Bytes& record, size_t limit = kMaxTransfer);
  Status GetFirst(int key, Bytes& record, size_t limit = kMaxTransfer);
  Status GetNext(int key, Bytes& record, size_t limit = kMaxTransfer);

  // The key's highest value, or EndOfFile. The cursor stays.
  Status HighestValue(int key, Bytes& value);

  // Order of insertion.
  Status StepFirst(Bytes& record, size_t limit = kMaxTransfer);
  Status StepNext(Bytes& record, size_t limit = kMaxTransfer);
  Status StepLast(Bytes& record, size_t limit = kMaxTransfer);

  Status GetDirect(Position position, Bytes& record, size_t limit = kMaxTransfer);

  // About the cursor's record.
  Status GetPosition(Position& position) const;
  Status GetKeyValue(int key, Bytes& value) const;

  // Update, Delete and WriteChunk answer Conflict when the record was changed through another File since
  // the cursor reached it.
  Status Insert(ByteSpan record);
  Status Update(ByteSpan record);
  Status Delete();

  // Fills `chunk` from that offset of the record; BadChunk when the record ends earlier.
  Status ReadChunk(Position position, uint32_t offset, std::span<uint8_t> chunk);
  // Overwrites or extends the cursor's record. The offset is at most the record's length.
  Status WriteChunk(uint32_t offset, ByteSpan chunk);

 private:
  friend class Transaction;

  struct Row {
    Position position = 0;
    int64_t version = 0;
    Bytes data;
  };

  Status Connect();
  Status ConnectForKey(int key);
  Status ConnectForWrite();
  Status RequireRecord() const;
  Status Fetch(Run& run, Row& row) const;
  Status FetchDirect(Position position, Row& row);
  Status Deliver(Row row, Bytes& record, size_t limit);
  Status StepAfter(Position position, Bytes& record, size_t limit);
  Status FetchAbove(int key, ByteSpan sortable, Row& row);
  Status NumberRecord(Bytes& record);
  Status Rewrite(Bytes record);
  Bytes Sortable(int key, ByteSpan record) const;
  std::vector<Bytes> SortableKeys(ByteSpan record) const;

  std::string path_;
  Mode mode_ = Mode::kReadOnly;
  platform::Descriptor descriptor_;  // holds the share lock
  std::shared_ptr<Connection> connection_;
  std::optional<Row> cursor_;
  bool deleted_ = false;  // the cursor stands where its record was
};

// Makes this process's writes to one file a single commit; without Commit they are undone. On a read-only
// File it gives a fixed view and saves the locking of each read. Transactions nest. Other processes may have
// to wait, so none should be open while the user is asked something.
class Transaction {
 public:
  Transaction() = default;
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction() { Rollback(); }

  Status Begin(File& file);
  // Ends the transaction whether or not it succeeds.
  Status Commit();
  void Rollback();

 private:
  std::shared_ptr<Connection> connection_;
};

}  // namespace pexin::records
