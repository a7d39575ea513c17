#pragma once

#include <cstdint>
#include <string_view>

namespace pexin::records {

// The answer of every record operation. Hosts see these numbers, so they are fixed.
enum class Status : int16_t {
  Ok = 0,
  IoError = 2,  // also: the file is damaged
  NotOpen = 3,
  KeyNotFound = 4,
  DuplicateKey = 5,
  BadKeyNumber = 6,
  NoCurrentRecord = 8,
  EndOfFile = 9,
  KeyNotModifiable = 10,
  BadFileName = 11,
  FileNotFound = 12,
  DiskFull = 18,
  BufferLength = 22,  // a read was cut short, or a record has a length that the file does not take
  BadLayout = 28,
  NotARecordFile = 30,
  TransactionActive = 37,
  TransactionLost = 38,
  BadPosition = 43,
  ReadOnly = 46,
  OwnerAlreadySet = 50,
  WrongOwner = 51,
  CompressionBuffer = 58,  // never answered by this engine, which does not compress
  FileExists = 59,
  Conflict = 80,
  Locked = 81,
  Busy = 85,
  TooManyFiles = 86,
  NoRights = 94,
  NoMemory = 101,
  BadChunk = 103,
};

// A sentence for the user; empty for a number that is no status.
std::string_view Describe(Status status);

}  // namespace pexin::records
