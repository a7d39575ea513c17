// Copying objects' parts from one library into another, or within one.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "library/core/directory.h"
#include "library/core/open_libraries.h"

namespace pexin::library {

// Where the copies of one kind of part lie, by the position and the length of the part in its source. The
// length counts because an empty netlist has the offset of the one stored after it.
using Offset_Dictionary = std::map<std::pair<int32_t, int64_t>, int32_t>;
using CopiedParts = std::array<Offset_Dictionary, kParts.size()>;

// Copies each part once, so that the copies share what the objects shared. The destination must be locked.
class PartCopier {
 public:
  // `copied` holds earlier copies between these two libraries, and learns of the new ones at Commit.
  // `model_trace` is the trace line for a model block that cannot be read.
  PartCopier(lib_handle& source, lib_handle& destination, CopiedParts& copied,
             std::string_view model_trace = "copy bin data from mod")
      : source_(source), destination_(destination), copied_(copied), model_trace_(model_trace) {}

  // Points a record that describes an object of the source at copies of all its parts, or of one.
  Status Copy_Object_Parts(LM_DIR_RECORD& record);
  Status CopyPart(LM_DIR_RECORD& record, PartRef LM_DIR_RECORD::*part);

  // One commit for each file. Only then may the records enter the destination's directory.
  Status Commit();

 private:
  Status Transfer(LibFile file, int32_t position, int64_t length, int32_t& new_position);
  Status copy_bin_data(LibFile file, int32_t offset, int64_t length, int32_t& new_offset);
  Status Copy_Btrv_Record(LibFile file, Position position, int64_t length, Position& new_position);

  lib_handle& source_;
  lib_handle& destination_;
  CopiedParts& copied_;
  std::string_view model_trace_;
  CopiedParts pending_;
  std::array<std::optional<Transaction>, lib_handle::kRecordFiles> transactions_;
};

// Gives the record a new key and inserts it.
Status Insert_Dir_Record(int16_t library_id, RecordFile& dir, LM_DIR_RECORD& record);

}  // namespace pexin::library
