// Opening one of a library's files for a single call, outside the table of open libraries, and the rules on
// who may write.
#pragma once

#include <cstdint>
#include <string>

#include "library/core/descriptor.h"
#include "library/core/header.h"
#include "library/core/record_file.h"

namespace pexin::library {

// With the owner name. A file in use is tried five times; a failure is reported.
Status Open_Btrv_File(RecordFile& file, Lib_Descr& descr, LibFile which, records::Mode mode);
// The header, with one try.
Status BB_OPEN_HDR(RecordFile& file, Lib_Descr& descr, records::Mode mode);

Status ReadHeaderOf(Lib_Descr& descr, LM_HDR_RECORD& header);

// Makes an empty synonym file unless a file is there.
Status CreateSynonymFile(std::string_view path);

// Whether the attribute allows writing.
constexpr bool AllowsWriting(int16_t access) { return access != kLmReadOnly && access != kLmReadShared; }

// In superuser mode every library is kLmReadWrite.
Status Get_Lib_Acs_Mode(int16_t id, int16_t& access);

// The library's directory.
Status Get_Lib_Path(int16_t id, std::string& directory);

// A refusal is reported; callers then answer WriteRefused. The second accepts only kLmReadWrite.
bool Check_Lib_Writable(const Lib_Descr& descr);
bool Check_Lib_RW(const Lib_Descr& descr);

}  // namespace pexin::library
