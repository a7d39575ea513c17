/*
 * Keeps SQLite connections open between uses, in a list ordered by last use, and finds them by
 * path or by the device and inode of the file. AcquireConnection reuses an entry only while its
 * noted stat still fits the file; otherwise it opens a new connection and trims the idle ones.
 * NoteFileState refreshes that stat when a user leaves, which is what lets the next
 * AcquireConnection reuse the entry. All access goes through Entries, which empties the list in a
 * forked child.
 */
#include "platform/records/connection_cache.h"

#include <unistd.h>

#include <algorithm>
#include <list>
#include <utility>

namespace pexin::records {
namespace {

constexpr ptrdiff_t kMaxIdleConnections = 64;

struct Entry {
  std::string path;
  struct stat file;
  std::shared_ptr<Connection> connection;

  bool Idle() const { return connection.use_count() == 1; }
};

// Most recently used first. At namespace scope, so that it outlasts the files in callers' local statics.
struct {
  std::list<Entry> entries;
  pid_t process = 0;
} cache;

std::list<Entry>& Entries() {
  // A connection must not be used on both sides of a fork.
  if (const pid_t process = getpid(); std::exchange(cache.process, process) != process) cache.entries.clear();
  return cache.entries;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool SameState(const struct stat& a, const struct stat& b) {
  return a.st_size == b.st_size && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
         a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

void TrimIdle(std::list<Entry>& entries) {
  ptrdiff_t idle = 0;
  // Counting runs from the front, so the least recently used go: of 70 idle entries the last 6 are
  // removed. Entries in use are neither counted nor removed.
  entries.remove_if([&idle](const Entry& entry) { return entry.Idle() && ++idle > kMaxIdleConnections; });
}

}  // namespace

Status AcquireConnection(const std::string& path, const struct stat& file,
                         std::shared_ptr<Connection>& connection) {
  std::list<Entry>& entries = Entries();
  const auto cached = std::ranges::find(entries, path, &Entry::path);
  if (cached != entries.end()) {
    // While the connection is in use, its own writes change the file, so only the identity is
    // compared.
    if (SameFile(cached->file, file) && (!cached->Idle() || SameState(cached->file, file))) {
      entries.splice(entries.begin(), entries, cached);
      connection = cached->connection;
      return Status::Ok;
    }
    entries.erase(cached);
  }

  struct stat named {};
  // SQLite opens by name, so the name must still lead to the file that the caller has open.
  if (stat(path.c_str(), &named) != 0 || !SameFile(named, file)) return Status::FileNotFound;
  const Status status = Connection::Open(path, connection);
  if (status != Status::Ok) return status;
  entries.push_front({path, file, connection});
  TrimIdle(entries);
  return Status::Ok;
}

std::shared_ptr<Connection> FindConnection(const struct stat& file) {
  for (const Entry& entry : Entries()) {
    if (SameFile(entry.file, file)) return entry.connection;
  }
  return nullptr;
}

void NoteFileState(const std::string& path, const struct stat& file) {
  std::list<Entry>& entries = Entries();
  const auto cached = std::ranges::find(entries, path, &Entry::path);
  if (cached != entries.end() && SameFile(cached->file, file)) cached->file = file;
}

void DropConnection(const std::string& path) {
  Entries().remove_if([&](const Entry& entry) { return entry.path == path; });
}

void DropIdleConnections() {
  Entries().remove_if([](const Entry& entry) { return entry.Idle(); });
}

void ForEachConnection(const std::function<void(Connection&)>& visit) {
  for (const Entry& entry : Entries()) visit(*entry.connection);
}

}  // namespace pexin::records
