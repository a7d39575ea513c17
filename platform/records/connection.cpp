#include "platform/records/connection.h"

#include <sqlite3.h>

#include <cerrno>

namespace pexin::records {
namespace {

constexpr int kBusyTimeoutMs = 30'000;

Status FromSqlite(sqlite3* database, int result) {
  switch (result & 0xFF) {
    case SQLITE_OK:
      return Status::Ok;
    case SQLITE_CONSTRAINT:
      return Status::DuplicateKey;
    case SQLITE_FULL:
      return Status::DiskFull;
    case SQLITE_NOTADB:
      return Status::NotARecordFile;
    case SQLITE_NOMEM:
      return Status::NoMemory;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return Status::NoRights;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Status::Busy;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
      return FromErrno(sqlite3_system_errno(database));
    default:
      return Status::IoError;
  }
}

std::string Column(size_t key) { return "k" + std::to_string(key); }

std::string SchemaSql(const Layout& layout) {
  std::string columns;
  std::string indexes;
  for (size_t key = 0; key < layout.keys.size(); ++key) {
    columns += Column(key) + " BLOB, ";
    indexes += std::string(layout.keys[key].duplicates ? "CREATE" : "CREATE UNIQUE") + " INDEX by_" +
               Column(key) + " ON records(" + Column(key) + ");";
  }
  return "PRAGMA application_id = " + std::to_string(kApplicationId) + "; CREATE TABLE layout(data BLOB);" +
         "CREATE TABLE records(id INTEGER PRIMARY KEY AUTOINCREMENT, version INTEGER, " + columns +
         "data BLOB);" + indexes;
}

std::string QuerySql(Query query, int key, size_t key_count) {
  std::string values;
  std::string assignments;
  for (size_t i = 0; i < key_count; ++i) {
    values += "?, ";
    assignments += Column(i) + " = ?, ";
  }
  const std::string select = "SELECT id, version, data FROM records ";
  const std::string k = Column(static_cast<size_t>(key));
  switch (query) {
    case Query::kBegin:
      return "BEGIN";
    case Query::kBeginWrite:
      return "BEGIN IMMEDIATE";
    case Query::kCommit:
      return "COMMIT";
    case Query::kRollback:
      return "ROLLBACK";
    case Query::kSavepoint:
      return "SAVEPOINT nested";
    case Query::kRelease:
      return "RELEASE nested";
    case Query::kRollbackToSavepoint:
      return "ROLLBACK TO nested";
    case Query::kInsert:
      return "INSERT INTO records VALUES(NULL, 0, " + values + "?)";
    case Query::kUpdate:
      return "UPDATE records SET version = version + 1, " + assignments +
             "data = ? WHERE id = ? AND version = ?";
    case Query::kDelete:
      return "DELETE FROM records WHERE id = ? AND version = ?";
    case Query::kCount:
      return "SELECT count(*) FROM records";
    case Query::kDirect:
      return select + "WHERE id = ?";
    case Query::kStepNext:
      return select + "WHERE id > ? ORDER BY id LIMIT 1";
    case Query::kStepLast:
      return select + "ORDER BY id DESC LIMIT 1";
    case Query::kEqual:
      return select + "WHERE " + k + " = ? ORDER BY id LIMIT 1";
    // Two queries, since SQLite 3.40 scans all duplicates for a comparison of (key, id) as one value.
    case Query::kNextDuplicate:
      return select + "WHERE " + k + " = ? AND id > ? ORDER BY id LIMIT 1";
    case Query::kNextValue:
      return select + "WHERE " + k + " > ? ORDER BY " + k + ", id LIMIT 1";
    case Query::kLast:
      return select + "ORDER BY " + k + " DESC, id DESC LIMIT 1";
  }
  return {};
}

}  // namespace

Status FromErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return Status::FileNotFound;
    case ENAMETOOLONG:
    case ELOOP:
      return Status::BadFileName;
    case EISDIR:
      return Status::NotARecordFile;
    case EEXIST:
      return Status::FileExists;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Status::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return Status::NoRights;
    case EMFILE:
    case ENFILE:
      return Status::TooManyFiles;
    default:
      return Status::IoError;
  }
}

Run::~Run() { sqlite3_reset(statement_); }

Run& Run::Bind(int64_t number) {
  if (status_ == Status::Ok) sqlite3_bind_int64(statement_, ++bound_, number);
  return *this;
}

Run& Run::Bind(ByteSpan bytes) {
  // A null pointer would bind NULL, not an empty blob.
  const void* data = bytes.empty() ? static_cast<const void*>("") : bytes.data();
  if (status_ == Status::Ok &&
      sqlite3_bind_blob64(statement_, ++bound_, data, bytes.size(), SQLITE_STATIC) != SQLITE_OK) {
    status_ = Status::IoError;
  }
  return *this;
}

Status Run::Row() {
  if (status_ != Status::Ok) return status_;
  const int result = sqlite3_step(statement_);
  if (result == SQLITE_ROW) return Status::Ok;
  return result == SQLITE_DONE ? Status::EndOfFile : FromSqlite(sqlite3_db_handle(statement_), result);
}

Status Run::Execute() {
  const Status status = Row();
  return status == Status::EndOfFile ? Status::Ok : status;
}

int64_t Run::Number(int column) const { return sqlite3_column_int64(statement_, column); }

ByteSpan Run::Blob(int column) const {
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
  return data ? ByteSpan(data, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : ByteSpan();
}

void Connection::Closer::operator()(sqlite3* database) const { sqlite3_close_v2(database); }
void Connection::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

Status Connection::EmptyImage(const Layout& layout, Bytes& image) {
  Connection memory;
  std::unique_ptr<sqlite3_stmt, Closer> insert;
  const Bytes stored = EncodeLayout(layout);
  Status status = memory.Connect(":memory:", SQLITE_OPEN_READWRITE);
  if (status == Status::Ok) status = memory.Execute(SchemaSql(layout));
  if (status == Status::Ok) status = memory.Prepare("INSERT INTO layout VALUES(?)", insert);
  status = Run(insert.get(), status).Bind(stored).Execute();
  if (status != Status::Ok) return status;

  sqlite3_int64 size = 0;
  const std::unique_ptr<uint8_t, decltype(&sqlite3_free)> bytes(
      sqlite3_serialize(memory.database_.get(), "main", &size, 0), sqlite3_free);
  if (!bytes) return Status::NoMemory;
  image.assign(bytes.get(), bytes.get() + size);
  return Status::Ok;
}

Status Connection::Open(const std::string& path, std::shared_ptr<Connection>& connection) {
  auto opened = std::make_shared<Connection>();
  // SQLite falls back to reading when the file cannot be written. Readers ask for more than they need
  // because only a connection that can write rolls a journal back.
  Status status = opened->Connect(path, SQLITE_OPEN_READWRITE);
  // EXTRA also syncs the removal of the journal, so that commits to different files keep their order.
  if (status == Status::Ok)
    status = opened->Execute("PRAGMA synchronous = EXTRA; PRAGMA cell_size_check = ON");
  if (status == Status::Ok) status = opened->ReadLayout();
  if (status == Status::Ok) connection = std::move(opened);
  return status;
}

Status Connection::Connect(const std::string& path, int flags) {
  sqlite3* database = nullptr;
  const int result = sqlite3_open_v2(path.c_str(), &database, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  database_.reset(database);
  if (result != SQLITE_OK) return FromSqlite(database, result);
  // Library files travel between people: nothing stored in one may run.
  sqlite3_db_config(database, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(database, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(database, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(database, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_busy_timeout(database, kBusyTimeoutMs);
  return Status::Ok;
}

Status Connection::ReadLayout() {
  std::unique_ptr<sqlite3_stmt, Closer> select;
  const Status prepared = Prepare("SELECT data FROM layout", select);
  Run run(select.get(), prepared);
  const Status status = run.Row();
  if (status != Status::Ok) return status == Status::EndOfFile ? Status::NotARecordFile : status;
  std::optional<Layout> layout = DecodeLayout(run.Blob(0));
  if (!layout) return Status::NotARecordFile;
  layout_ = std::move(*layout);
  return Status::Ok;
}

Status Connection::Prepare(const std::string& sql, std::unique_ptr<sqlite3_stmt, Closer>& statement) {
  sqlite3_stmt* prepared = nullptr;
  const int result =
      sqlite3_prepare_v3(database_.get(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  statement.reset(prepared);
  return FromSqlite(database_.get(), result);
}

Run Connection::Start(Query query, int key) {
  auto& statement = statements_[{query, key}];
  const Status status =
      statement ? Status::Ok : Prepare(QuerySql(query, key, layout_.keys.size()), statement);
  return {statement.get(), status};
}

Status Connection::Execute(const std::string& sql) {
  return FromSqlite(database_.get(), sqlite3_exec(database_.get(), sql.c_str(), nullptr, nullptr, nullptr));
}

int64_t Connection::LastPosition() const { return sqlite3_last_insert_rowid(database_.get()); }

bool Connection::ChangedARow() const { return sqlite3_changes(database_.get()) > 0; }

Status Connection::Begin(bool write) {
  if (TransactionLost()) return Status::TransactionLost;
  const Query outermost = write ? Query::kBeginWrite : Query::kBegin;
  const Status status = Start(InTransaction() ? Query::kSavepoint : outermost).Execute();
  if (status == Status::Ok) ++depth_;
  return status;
}

Status Connection::Commit() {
  const Status status = TransactionLost() ? Status::TransactionLost
                                          : Start(depth_ > 1 ? Query::kRelease : Query::kCommit).Execute();
  if (status == Status::Ok) {
    Leave();
  } else {
    Rollback();
  }
  return status;
}

void Connection::Rollback() {
  const bool undone = depth_ > 1 && !TransactionLost() &&
                      Start(Query::kRollbackToSavepoint).Execute() == Status::Ok &&
                      Start(Query::kRelease).Execute() == Status::Ok;
  if (!undone) AbandonTransaction();
  Leave();
}

void Connection::Leave() {
  if (--depth_ == 0) closing_.clear();
}

bool Connection::TransactionLost() const {
  return InTransaction() && sqlite3_get_autocommit(database_.get()) != 0;
}

void Connection::AbandonTransaction() {
  // Should this fail too, the journal stays and the next reader rolls it back.
  if (sqlite3_get_autocommit(database_.get()) == 0) Start(Query::kRollback).Execute();
}

}  // namespace pexin::records
