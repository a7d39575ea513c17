#pragma once

// The record manager as a whole, and what must be done around a record file that is handled as a plain file.

#include <string>

#include "platform/records/status.h"

namespace pexin::records {

// The level of the record interface that the engine serves.
struct Version {
  int version = 0;
  int revision = 0;
  char kind = 0;
};
Version EngineVersion();

// Gives up the connections that no file uses; TransactionActive while one is under way. The engine needs no
// start, and keeps working after a stop.
Status Stop();

// Undoes every transaction under way. Their commits then fail.
void Reset();

// Call before a file is copied, renamed, replaced or deleted: rolls back what a killed writer left, so that
// the file stands alone, and drops the cached connection. Harmless for a file that is no record file.
Status Settle(const std::string& path);

// Call once a file has been deleted: a journal left behind would be applied to the next file of that name.
void Forget(const std::string& path);

}  // namespace pexin::records
