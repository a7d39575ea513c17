/*
 * Ends or drops the cached connections as a group, and clears away the journal that SQLite keeps
 * beside a record file, either by letting SQLite roll it back or by deleting it.
 */
#include "platform/records/engine.h"

#include <unistd.h>

#include "platform/records/connection_cache.h"

namespace pexin::records {
namespace {

std::string JournalOf(const std::string& path) { return path + "-journal"; }

}  // namespace

Version EngineVersion() { return {6, 15, 'L'}; }

Status Stop() {
  bool active = false;
  ForEachConnection([&active](Connection& connection) {
    active = active || (connection.InTransaction() && !connection.TransactionLost());
  });
  if (active) return Status::TransactionActive;
  DropIdleConnections();
  return Status::Ok;
}

void Reset() {
  ForEachConnection([](Connection& connection) { connection.AbandonTransaction(); });
}

Status Settle(const std::string& path) {
  DropConnection(path);
  const std::string journal = JournalOf(path);
  if (access(journal.c_str(), F_OK) != 0) return Status::Ok;

  std::shared_ptr<Connection> connection;
  Status status = Connection::Open(path, connection);
  // With the exclusive lock held, no other connection can be in the middle of a write, so the
  // journal unlinked below belongs to no live transaction. The lock is given up only after that.
  if (status == Status::Ok) status = connection->Execute("BEGIN EXCLUSIVE");
  if (status != Status::Ok) return status;
  // A journal that is still there was never completed, so nothing has been written under it.
  unlink(journal.c_str());
  return connection->Execute("ROLLBACK");
}

void Forget(const std::string& path) {
  DropConnection(path);
  unlink(JournalOf(path).c_str());
}

}  // namespace pexin::records
