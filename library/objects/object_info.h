// Describing objects one by one: LM_OBJ_INFO, comments, and the walk over a library.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "library/core/directory.h"
#include "platform/file.h"
#include "shared/library/records.h"

namespace pexin::library {

// Zero-padded; a comment that fills it has no terminating zero.
using Comment = std::array<char, kLmCommentSize>;

// Leaves `info.comment` alone.
void Fill_Obj_Info(const LM_DIR_RECORD& record, LM_OBJ_INFO& info);

// All zero for an object without a model header. One that cannot be read is reported and reads as blanks.
Comment Read_Header_Text(platform::File& mod, const LM_DIR_RECORD& record);

// Visits a library's objects in stored order with LM_GET_FIRST_OBJ and LM_GET_NEXT_OBJ, until the visitor
// answers something other than Ok. The visitor gets a zero-terminated comment of at most 127 characters.
Status ForEachObjectInfo(int16_t library_id, const std::function<Status(const LM_OBJ_INFO&)>& visit);

}  // namespace pexin::library
