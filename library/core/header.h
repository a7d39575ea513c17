// The one record of a library's header file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "library/core/record_file.h"
#include "shared/library/libraries.h"

namespace pexin::library {

inline constexpr int32_t kLibraryVersion = 4;

// The defaults are those of a new library.
struct LM_HDR_RECORD {
  static constexpr uint16_t kSize = 59;

  int16_t id = -1;  // 1 to 999 for a system library
  int16_t access = kLmReadWrite;
  std::array<int32_t, kLmLabelWords> label = {0, kLibraryVersion};
  std::string comment;
  int16_t reserved = 1;
};

Bytes Encode(const LM_HDR_RECORD& header);

// EndOfFile when the file holds no record. Leaves the cursor on the record, ready for UpdateHeader.
Status ReadHeader(RecordFile& file, LM_HDR_RECORD& header);
Status UpdateHeader(RecordFile& file, const LM_HDR_RECORD& header);

}  // namespace pexin::library
