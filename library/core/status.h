// The library manager's statuses, and the guard around its exports.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/export_guard.h"
#include "platform/result.h"
#include "shared/library/records.h"

namespace pexin::library {

// A status is also the number of its message (see texts.cpp). Besides those named here it can be any status
// of the record manager, or that of a failed file operation.
enum class Status : int16_t {
  Ok = 0,

  // From the record manager.
  Damaged = 2,
  NotOpen = 3,
  KeyNotFound = 4,
  DuplicateKey = 5,
  EndOfFile = 9,
  BufferLength = 22,
  BadPosition = 43,
  CompressionBuffer = 58,
  Conflict = 80,
  Locked = 81,
  NoRights = 94,

  NoMemory = 500,
  LibraryNotFound = 1000,
  ObjectNotFound = 1001,
  WriteRefused = 1002,
  BadFile = 1003,
  NoCode = 1004,
  UnknownPackage = 1005,
  NoPackage = 1006,
  NoLibraryDirectory = 1007,
  CopyFailed = 1008,
  UnknownLibraryId = 1009,
  ListedTwice = 1010,
  CannotOpenLibrary = 1011,
  NoSchematicFile = 1012,
  UnknownBlockFile = 1013,
  UnknownFormat = 1014,
  NewerFormat = 1015,
  RecordTooLong = 1016,
  NewerLibrary = 1017,
  Reentered = 1018,
  NoProjectFile = 1100,
  NoLibraryGroup = 1101,
  InconsistentPart = 1102,
  NoSystemPath = 1103,
  BadSystemPath = 1104,
  BadLibId = 1105,
  EmptyLibraryPath = 1106,
  DiskError = 1200,
  BadFileSize = 1201,
  FileMissing = 1202,
  CannotOpenFile = 1203,
  CannotRename = 1204,
  CannotClose = 1205,
  CopyError = 1206,
  FileError = 1207,
  ChipHasContents = 1300,
  NetlistOnCodeModel = 1301,
  InvalidModel = 1302,
  InvalidHandle = 1304,
  IllegalEntry = 1400,
  CannotWriteComponentList = 1506,
  LibraryExists = 2001,
  ObjectExists = 2002,
  FileExists = 2003,
  SynonymExists = 2004,
  AlreadyAttached = 2005,
  NoPrivilege = 2006,
  LibraryReadOnly = 2007,
  LibraryInaccessible = 2008,
  CannotOptimiseNetwork = 2009,
  LayoutClash = 2010,
  LayoutChangeFailed = 2011,
  NetworkLibrary = 2012,
  RecordLengthAdvice = 2013,
  SettingsAdvice = 2014,
  BufferSizeAdvice = 2015,
  OldBlockFormat = 2016,
  OptimiseAdvice = 2017,
  IllegalLibraryId = 2018,
  PortOffsetsFailed = 2019,
  FileInUse = 2020,
  VersionUnknown = 2021,
  WrongVersion = 2022,
  StopFailed = 2023,
  NotReadWrite = 2024,
  ConvertingList = 3000,
  ListConverted = 3001,
  PathCacheMiss = 3002,
  IdAlreadyUsed = 3003,
  ObjectLostSources = 3004,
  ObjectsLostSources = 3005,
  RefusedForCaller = 3401,
  BadParameter = 3405,
  PartAbsent = 3412,
  NoHandle = 3903,
  NoNames = 4000,
  MissingSheet = 4001,
  PinCountMismatch = 4003,
  CopyNameExists = 4006,
};

// The status of a failed file operation: 700 plus the error number.
constexpr Status FileStatus(platform::Error error) {
  return static_cast<Status>(700 + static_cast<int>(error));
}

// Some exports answer the bare error number instead.
constexpr Status BareStatus(platform::Error error) { return static_cast<Status>(error); }

// The body of an export that answers an LM_STATUS. `body` returns a Status.
template <typename Body>
LM_STATUS Export(Body&& body) noexcept {
  return platform::Guard<LM_STATUS>(static_cast<LM_STATUS>(Status::NoMemory), std::forward<Body>(body));
}

}  // namespace pexin::library

// Returns the call's status unless that is Ok.
#define LM_TRY(...)                                                                        \
  do {                                                                                     \
    if (const auto lm_failure = (__VA_ARGS__); lm_failure != ::pexin::library::Status::Ok) \
      return lm_failure;                                                                   \
  } while (false)
