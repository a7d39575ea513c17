#pragma once

// Internal to the record manager. A library write opens and closes ten record files, and connecting costs
// far more than the write, so connections outlive their users. A cached connection holds no lock.

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/records/connection.h"

namespace pexin::records {

// The process's connection to the file at `path`, whose current state is `file`.
Status AcquireConnection(const std::string& path, const struct stat& file,
                         std::shared_ptr<Connection>& connection);

// The cached connection to this file, if there is one.
std::shared_ptr<Connection> FindConnection(const struct stat& file);

// Notes the state in which a user left the file. A connection is not used again once the file has been
// changed behind its back, since an overwrite need not show in SQLite's change counter.
void NoteFileState(const std::string& path, const struct stat& file);

void DropConnection(const std::string& path);
void DropIdleConnections();
void ForEachConnection(const std::function<void(Connection&)>& visit);

}  // namespace pexin::records
