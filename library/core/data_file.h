// A library's plain files: the model and netlist files, which only grow and begin with a count of their live
// bytes, and the counter of object keys. Writers hold the library's WriteLock.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "library/core/directory.h"
#include "library/core/dos_file.h"
#include "library/core/open_libraries.h"

namespace pexin::library {

inline constexpr int32_t kLiveCounterSize = 4;

// A file that is too short to hold a counter is an error here; the appends take it for an empty one.
Result<int32_t> Read_Live_Counter(platform::File& file);
// Stops at 0.
Result<> Live_Counter_Add(platform::File& file, int64_t delta);

// Append the bytes, raise the counter and give the offset. On return the bytes are on the disk, so a
// directory record may point at them; each call waits for that, so append a part in one piece. A failed
// append is cut back and answers DiskError.
Status Append_To_MOD(lib_handle& lib, ByteSpan bytes, int32_t& offset);
Status Append_To_NET(lib_handle& lib, ByteSpan bytes, int32_t& offset);

// The same for a whole file. The error has been reported.
Result<PartRef> Append_File_To_NET(lib_handle& lib, std::string_view path);

// Takes the next object key, which is above every key in the directory. Leaves the cursors alone.
Status Get_Object_ID(int16_t library_id, int32_t& key);

}  // namespace pexin::library
