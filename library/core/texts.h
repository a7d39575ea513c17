// The library manager's string table.
#pragma once

#include <cstdint>
#include <string>

#include "library/core/status.h"

namespace pexin::library {

// Titles, progress texts and questions. The messages are numbered by their Status.
enum class Text : int16_t {
  kModFileOfLibrary = 5001,
  kOptimising = 5002,
  kOptimiseCaption = 5003,
  kCopyBinFile = 5004,
  kLibraryFile = 5005,
  kOperation = 5006,
  kOverwriteInDestination = 5007,
  kErrorCaption = 5010,
  kMoveCaption = 5011,
  kCopyCaption = 5012,
  kCopying = 5013,
  kMoving = 5014,
  kQuestionCaption = 5015,
  kFileError = 5016,
  kRecordManager = 5017,
  kLogTitle = 5018,
  kOverwrite = 5019,
  kEntityExists = 5020,
  kOptimisingFile = 5021,
  kSuperuserBegins = 5022,
  kSuperuserEnds = 5023,
  kInsertingModels = 5024,
  kObject = 5025,
  kUnknownName = 5026,
  kUnknownDirectory = 5027,
  kConcurrentOperation = 5028,
};

// A number without a text gives a text that says so.
std::string Load_Text(Status number);
std::string Load_Text(Text number);

// The description of a status of the record manager.
std::string Btrv_Status_Text(Status status);

}  // namespace pexin::library
