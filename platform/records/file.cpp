// Reading and writing records. Opening and closing is in file_open.cpp.

#include "platform/records/file.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/records/connection.h"

// Leaves the enclosing function with the failure. Destructors clean up on the way out: a Run
// resets its statement and a Transaction rolls back.
#define RETURN_IF_FAILED(call)                                                \
  do {                                                                        \
    if (const Status failure = (call); failure != Status::Ok) return failure; \
  } while (false)

namespace pexin::records {
namespace {

constexpr int64_t kMaxPosition = std::numeric_limits<Position>::max();

Status NotFoundAs(Status status, Status not_found) {
  return status == Status::EndOfFile ? not_found : status;
}

// Adds one to a little-endian number; false when it wraps.
bool Increment(Bytes& number) {
  // The search stops at the first byte that did not wrap, which is where the carry ends: FF 00
  // becomes 00 01. FF FF becomes 00 00 and gives false.
  return std::ranges::any_of(number, [](uint8_t& byte) { return ++byte != 0; });
}

}  // namespace

// The number of keys is known only from the layout, so the connection comes first. After Ok,
// callers index `keys` with `key` unchecked.
Status File::ConnectForKey(int key) {
  RETURN_IF_FAILED(Connect());
  return key >= 0 && std::cmp_less(key, connection_->layout().keys.size()) ? Status::Ok
                                                                           : Status::BadKeyNumber;
}

Status File::ConnectForWrite() {
  RETURN_IF_FAILED(Connect());
  if (mode_ == Mode::kReadOnly) return Status::ReadOnly;
  // Once SQLite has ended the transaction by itself, a further write would be committed on its own
  // while the earlier ones are undone.
  return connection_->TransactionLost() ? Status::TransactionLost : Status::Ok;
}

// A cursor is set only after a successful Connect, and Close clears both, so Ok also means that
// `connection_` may be used.
Status File::RequireRecord() const {
  if (!is_open()) return Status::NotOpen;
  return cursor_ && !deleted_ ? Status::Ok : Status::NoCurrentRecord;
}

Bytes File::Sortable(int key, ByteSpan record) const {
  const Key& description = connection_->layout().keys[static_cast<size_t>(key)];
  return SortableValue(description, KeyValue(description, record));
}

// The values stand in the layout's key order, in which Insert and Rewrite bind them. The caller
// must keep the vector until its Run has ended.
std::vector<Bytes> File::SortableKeys(ByteSpan record) const {
  std::vector<Bytes> values;
  values.reserve(connection_->layout().keys.size());
  for (const Key& key : connection_->layout().keys)
    values.push_back(SortableValue(key, KeyValue(key, record)));
  return values;
}

Status File::Fetch(Run& run, Row& row) const {
  RETURN_IF_FAILED(run.Row());
  const int64_t position = run.Number(0);
  const ByteSpan data = run.Blob(2);
  // A damaged file may hold a position that does not fit the type or a record that does not fit
  // the layout. Neither gets as far as the cursor, and `row` stays as it was.
  if (position < 1 || position > kMaxPosition || !Accepts(connection_->layout(), data.size())) {
    return Status::IoError;
  }
  // The data is copied because the blob's memory belongs to the statement and is gone once the run
  // is reset.
  row = {static_cast<Position>(position), run.Number(1), Bytes(data.begin(), data.end())};
  return Status::Ok;
}

// The cursor keeps the whole row even when the caller gets only part of it. For a row of 70,000
// bytes and the default limit, `record` receives 65,535 and the answer is BufferLength, yet
// GetKeyValue and WriteChunk still work on all 70,000.
Status File::Deliver(Row row, Bytes& record, size_t limit) {
  const size_t length = std::min({row.data.size(), limit, kMaxTransfer});
  const bool whole = length == row.data.size();
  record.assign(row.data.begin(), row.data.begin() + static_cast<ptrdiff_t>(length));
  cursor_ = std::move(row);
  deleted_ = false;
  return whole ? Status::Ok : Status::BufferLength;
}

Status File::GetLayout(Layout& layout) {
  RETURN_IF_FAILED(Connect());
  layout = connection_->layout();
  return Status::Ok;
}

Status File::Count(int32_t& count) {
  RETURN_IF_FAILED(Connect());
  Run run = connection_->Start(Query::kCount);
  RETURN_IF_FAILED(run.Row());
  count = static_cast<int32_t>(run.Number(0));
  return Status::Ok;
}

// The reads check each row against what was asked. A damaged index could otherwise give a wrong record or
// send a walk in circles.

Status File::GetEqual(int key, ByteSpan value, Bytes& record, size_t limit) {
  RETURN_IF_FAILED(ConnectForKey(key));
  const Bytes wanted = SortableValue(connection_->layout().keys[static_cast<size_t>(key)], value);
  Row row;
  RETURN_IF_FAILED(
      NotFoundAs(Fetch(connection_->Start(Query::kEqual, key).Bind(wanted), row), Status::KeyNotFound));
  return Sortable(key, row.data) == wanted ? Deliver(std::move(row), record, limit) : Status::IoError;
}

// Finds the first row whose value is strictly above `sortable`. An empty `sortable` lies below
// every value that has bytes, so GetFirst passes one to start at the lowest.
Status File::FetchAbove(int key, ByteSpan sortable, Row& row) {
  RETURN_IF_FAILED(Fetch(connection_->Start(Query::kNextValue, key).Bind(sortable), row));
  return std::ranges::lexicographical_compare(sortable, Sortable(key, row.data)) ? Status::Ok
                                                                                 : Status::IoError;
}

Status File::GetFirst(int key, Bytes& record, size_t limit) {
  RETURN_IF_FAILED(ConnectForKey(key));
  Row row;
  RETURN_IF_FAILED(FetchAbove(key, {}, row));
  return Deliver(std::move(row), record, limit);
}

// Duplicates of the cursor's value come first, by position, then the next higher value. If
// positions 3 and 7 hold value A and position 5 holds B, the walk goes 3, 7, 5.
Status File::GetNext(int key, Bytes& record, size_t limit) {
  RETURN_IF_FAILED(ConnectForKey(key));
  if (!cursor_) return Status::NoCurrentRecord;
  const Bytes value = Sortable(key, cursor_->data);
  const Position after = cursor_->position;
  Row row;
  // A key without duplicates keeps this status and so goes straight on to FetchAbove.
  Status status = Status::EndOfFile;
  if (connection_->layout().keys[static_cast<size_t>(key)].duplicates) {
    status = Fetch(connection_->Start(Query::kNextDuplicate, key).Bind(value).Bind(after), row);
    if (status == Status::Ok && (row.position <= after || Sortable(key, row.data) != value))
      return Status::IoError;
  }
  // Only a missing row leads on to the next value; any other failure is returned, as going on
  // would skip duplicates.
  RETURN_IF_FAILED(status == Status::EndOfFile ? FetchAbove(key, value, row) : status);
  return Deliver(std::move(row), record, limit);
}

Status File::HighestValue(int key, Bytes& value) {
  RETURN_IF_FAILED(ConnectForKey(key));
  Row row;
  Run run = connection_->Start(Query::kLast, key);
  RETURN_IF_FAILED(Fetch(run, row));
  value = KeyValue(connection_->layout().keys[static_cast<size_t>(key)], row.data);
  return Status::Ok;
}

// Positions start at 1, so 0 asks for the first record. StepFirst passes it, and so does StepNext
// while there is no cursor.
Status File::StepAfter(Position position, Bytes& record, size_t limit) {
  RETURN_IF_FAILED(Connect());
  Row row;
  RETURN_IF_FAILED(Fetch(connection_->Start(Query::kStepNext).Bind(position), row));
  return row.position > position ? Deliver(std::move(row), record, limit) : Status::IoError;
}

Status File::StepFirst(Bytes& record, size_t limit) { return StepAfter(0, record, limit); }

Status File::StepNext(Bytes& record, size_t limit) {
  return StepAfter(cursor_ ? cursor_->position : 0, record, limit);
}

Status File::StepLast(Bytes& record, size_t limit) {
  RETURN_IF_FAILED(Connect());
  Row row;
  Run run = connection_->Start(Query::kStepLast);
  RETURN_IF_FAILED(Fetch(run, row));
  return Deliver(std::move(row), record, limit);
}

Status File::FetchDirect(Position position, Row& row) {
  RETURN_IF_FAILED(Connect());
  return NotFoundAs(Fetch(connection_->Start(Query::kDirect).Bind(position), row), Status::BadPosition);
}

Status File::GetDirect(Position position, Bytes& record, size_t limit) {
  Row row;
  RETURN_IF_FAILED(FetchDirect(position, row));
  return Deliver(std::move(row), record, limit);
}

Status File::GetPosition(Position& position) const {
  RETURN_IF_FAILED(RequireRecord());
  position = cursor_->position;
  return Status::Ok;
}

Status File::GetKeyValue(int key, Bytes& value) const {
  RETURN_IF_FAILED(RequireRecord());
  const std::vector<Key>& keys = connection_->layout().keys;
  if (key < 0 || std::cmp_greater_equal(key, keys.size())) return Status::BadKeyNumber;
  value = KeyValue(keys[static_cast<size_t>(key)], cursor_->data);
  return Status::Ok;
}

// Fills in the autoincrement keys that are all zero and keeps a number that the caller has set. It
// needs a connection, and a transaction around it and the insert, or two processes could pick the
// same number.
Status File::NumberRecord(Bytes& record) {
  const std::vector<Key>& keys = connection_->layout().keys;
  for (size_t key = 0; key < keys.size(); ++key) {
    const Segment& segment = keys[key].segments.front();
    if (segment.type != SegmentType::kAutoincrement) continue;
    Bytes number = KeyValue(keys[key], record);
    if (std::ranges::any_of(number, [](uint8_t byte) { return byte != 0; })) continue;
    // HighestValue writes `number` only when it succeeds. In an empty file it therefore stays
    // zero, and the first record gets 1.
    RETURN_IF_FAILED(NotFoundAs(HighestValue(static_cast<int>(key), number), Status::Ok));
    // The highest number is already taken, so there is no free one above it.
    if (!Increment(number)) return Status::DuplicateKey;
    std::ranges::copy(number, record.begin() + segment.offset);
  }
  return Status::Ok;
}

Status File::Insert(ByteSpan record) {
  RETURN_IF_FAILED(ConnectForWrite());
  if (record.size() > kMaxTransfer || !Accepts(connection_->layout(), record.size()))
    return Status::BufferLength;

  Transaction own;  // finding the next number and storing it must be one step
  // Inside a caller's transaction the insert joins that one, and `own` stays empty.
  const bool alone = !connection_->InTransaction();
  if (alone) RETURN_IF_FAILED(own.Begin(*this));
  Bytes data(record.begin(), record.end());
  RETURN_IF_FAILED(NumberRecord(data));
  {
    // Bound bytes are not copied, so `keys` is declared before `run` and outlives it. The block
    // ends the run, and with it the statement, before the commit.
    const std::vector<Bytes> keys = SortableKeys(data);
    Run run = connection_->Start(Query::kInsert);
    for (const Bytes& value : keys) run.Bind(value);
    RETURN_IF_FAILED(run.Bind(data).Execute());
  }
  const int64_t position = connection_->LastPosition();
  // The row is already in the table here. `own` may be empty, so the connection's whole
  // transaction is given up to keep the row out.
  if (position < 1 || position > kMaxPosition) {
    connection_->AbandonTransaction();
    return Status::DiskFull;
  }
  if (alone) RETURN_IF_FAILED(own.Commit());
  // Set only after the commit, so that a failure leaves the old cursor. The version must equal the
  // one a new row is stored with, or the next Update would answer Conflict.
  cursor_ = {static_cast<Position>(position), 0, std::move(data)};
  deleted_ = false;
  return Status::Ok;
}

// Replaces the cursor's record and serves both Update and WriteChunk, which have checked that
// there is one. The limit of kMaxTransfer is left to Update, so that WriteChunk can build longer
// records.
Status File::Rewrite(Bytes record) {
  const Layout& layout = connection_->layout();
  if (!Accepts(layout, record.size())) return Status::BufferLength;
  for (const Key& key : layout.keys) {
    if (!key.modifiable && KeyValue(key, record) != KeyValue(key, cursor_->data))
      return Status::KeyNotModifiable;
  }
  {
    const std::vector<Bytes> keys = SortableKeys(record);
    Run run = connection_->Start(Query::kUpdate);
    for (const Bytes& value : keys) run.Bind(value);
    RETURN_IF_FAILED(run.Bind(record).Bind(cursor_->position).Bind(cursor_->version).Execute());
  }
  // The statement matches position and version together. If two Files have read version 4 and one
  // updates the record, the other still asks for 4, changes no row and gets Conflict. Its cursor
  // stays on the old data.
  if (!connection_->ChangedARow()) return Status::Conflict;
  // Added as unsigned, since the version comes from the file and a signed overflow would be
  // undefined.
  cursor_->version = static_cast<int64_t>(static_cast<uint64_t>(cursor_->version) + 1);
  cursor_->data = std::move(record);
  return Status::Ok;
}

Status File::Update(ByteSpan record) {
  RETURN_IF_FAILED(ConnectForWrite());
  RETURN_IF_FAILED(RequireRecord());
  return record.size() > kMaxTransfer ? Status::BufferLength : Rewrite(Bytes(record.begin(), record.end()));
}

Status File::Delete() {
  RETURN_IF_FAILED(ConnectForWrite());
  RETURN_IF_FAILED(RequireRecord());
  RETURN_IF_FAILED(
      connection_->Start(Query::kDelete).Bind(cursor_->position).Bind(cursor_->version).Execute());
  if (!connection_->ChangedARow()) return Status::Conflict;
  // The cursor is kept, so that GetNext and StepNext can go on from the old value and position,
  // while RequireRecord now refuses everything that needs the record itself.
  deleted_ = true;
  return Status::Ok;
}

Status File::ReadChunk(Position position, uint32_t offset, std::span<uint8_t> chunk) {
  Row row;
  RETURN_IF_FAILED(FetchDirect(position, row));
  // A chunk may end exactly at the record's end: of 100 bytes, offset 90 gives up to 10.
  if (offset + chunk.size() > row.data.size()) return Status::BadChunk;
  std::copy_n(row.data.begin() + offset, chunk.size(), chunk.begin());
  cursor_ = std::move(row);
  deleted_ = false;
  return Status::Ok;
}

Status File::WriteChunk(uint32_t offset, ByteSpan chunk) {
  RETURN_IF_FAILED(ConnectForWrite());
  RETURN_IF_FAILED(RequireRecord());
  if (offset > cursor_->data.size()) return Status::BadChunk;
  Bytes record = cursor_->data;
  // Never shortens the record: 20 bytes at offset 90 turn 100 bytes into 110, while 5 bytes there
  // leave it at 100. An offset equal to the length appends.
  record.resize(std::max(record.size(), offset + chunk.size()));
  std::ranges::copy(chunk, record.begin() + offset);
  return Rewrite(std::move(record));
}

Status Transaction::Begin(File& file) {
  if (connection_) return Status::TransactionActive;
  RETURN_IF_FAILED(file.Connect());
  RETURN_IF_FAILED(file.connection_->Begin(file.mode_ != Mode::kReadOnly));
  // Kept only once Begin has succeeded, so that the destructor does not roll back a transaction
  // that was never begun.
  connection_ = file.connection_;
  return Status::Ok;
}

Status Transaction::Commit() {
  // The pointer is cleared before the commit runs, so the destructor does not end the transaction
  // a second time, even when the commit fails.
  return connection_ ? std::exchange(connection_, nullptr)->Commit() : Status::TransactionLost;
}

void Transaction::Rollback() {
  if (connection_) std::exchange(connection_, nullptr)->Rollback();
}

}  // namespace pexin::records
