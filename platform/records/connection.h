#pragma once

// Internal to the record manager: one SQLite connection with its prepared statements.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/descriptor.h"
#include "platform/records/layout.h"
#include "platform/records/status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pexin::records {

// Marks a SQLite database as a record file ("PXRF").
inline constexpr uint32_t kApplicationId = 0x50585246;

Status FromErrno(int error);

// The statements that a record file needs; those from kEqual on exist once per key.
enum class Query {
  kBegin,
  kBeginWrite,
  kCommit,
  kRollback,
  kSavepoint,
  kRelease,
  kRollbackToSavepoint,
  kInsert,
  kUpdate,
  kDelete,
  kCount,
  kDirect,
  kStepNext,
  kStepLast,
  kEqual,
  kNextDuplicate,
  kNextValue,
  kLast,
};

// One execution of a prepared statement. It is reset at the end of the scope, so that no statement, and so
// no lock, outlives a record operation.
class Run {
 public:
  Run(sqlite3_stmt* statement, Status prepared) : statement_(statement), status_(prepared) {}
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  ~Run();

  // Bind the next parameter. Bytes are not copied and must outlive the run.
  Run& Bind(int64_t number);
  Run& Bind(ByteSpan bytes);

  // Ok with a row, EndOfFile without one.
  Status Row();
  // For statements that give no row.
  Status Execute();

  int64_t Number(int column) const;
  ByteSpan Blob(int column) const;

 private:
  sqlite3_stmt* statement_;
  Status status_;
  int bound_ = 0;
};

class Connection {
 public:
  // The bytes of a new, empty record file.
  static Status EmptyImage(const Layout& layout, Bytes& image);

  // Connects to an existing record file; a journal left by a killed writer is rolled back.
  static Status Open(const std::string& path, std::shared_ptr<Connection>& connection);

  const Layout& layout() const { return layout_; }

  // Rows of the reading queries are (position, version, data).
  Run Start(Query query, int key = 0);
  Status Execute(const std::string& sql);
  int64_t LastPosition() const;
  bool ChangedARow() const;

  // Transactions nest. Every successful Begin is paired with one Commit or Rollback.
  Status Begin(bool write);
  Status Commit();
  void Rollback();
  bool InTransaction() const { return depth_ > 0; }

  // SQLite ends a transaction by itself after some failures. Writes must not go on without it.
  bool TransactionLost() const;
  void AbandonTransaction();

  // Closing any descriptor of the file would drop the locks of a transaction under way, so the descriptor
  // is kept until that has ended.
  void CloseAfterTransaction(platform::Descriptor descriptor) { closing_.push_back(std::move(descriptor)); }

 private:
  struct Closer {
    void operator()(sqlite3* database) const;
    void operator()(sqlite3_stmt* statement) const;
  };

  Status Connect(const std::string& path, int flags);
  Status ReadLayout();
  Status Prepare(const std::string& sql, std::unique_ptr<sqlite3_stmt, Closer>& statement);
  void Leave();

  std::unique_ptr<sqlite3, Closer> database_;
  std::map<std::pair<Query, int>, std::unique_ptr<sqlite3_stmt, Closer>> statements_;
  Layout layout_;
  int depth_ = 0;
  std::vector<platform::Descriptor> closing_;
};

}  // namespace pexin::records
