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

// One append whose bytes come a piece at a time, so that a long part need not be in memory whole. Between the
// pieces the file may be read elsewhere. Only Finish() raises the counter and waits for the disk; an append
// that was begun and is not finished is cut back.
class DataAppend {
 public:
  explicit DataAppend(platform::File& file) : file_(file) {}
  DataAppend(const DataAppend&) = delete;
  DataAppend& operator=(const DataAppend&) = delete;
  ~DataAppend();

  Result<> Begin(int64_t length);
  // Behind the pieces before, which together come to the length given to Begin().
  Result<> Write(ByteSpan piece);
  // The offset of the first byte.
  Result<int32_t> Finish();

  // After a failure of .MOD or .NET: traces what failed, as the appends above do, and answers DiskError.
  Status Failed(LibFile file) const;

 private:
  platform::File& file_;
  std::optional<int64_t> old_size_;  // once the file may have changed
  int64_t offset_ = 0;
  int64_t length_ = 0;
  int64_t written_ = 0;
  int64_t counter_ = 0;  // the one that Finish() writes
  int64_t asked_ = 0;    // the last piece tried
  bool counting_ = false;
  bool finished_ = false;
};

// Copies a range of a file, which may be the data file itself, to the end of .MOD or .NET through a buffer
// of one piece. The caller has checked that the file holds the range. One that cannot be read all the same
// has the trace line and answers DiskError after a message; a failed append has been traced as above.
enum class Pieces { kRemainderFirst, kRemainderLast };
inline constexpr int64_t kCopyPieceSize = 32'767;
Status Append_Range(lib_handle& lib, LibFile to, platform::File& from, int64_t offset, int64_t length,
                    Pieces pieces, std::string_view read_trace, int32_t& new_offset);

// The same for a whole file. The error has been reported.
Result<PartRef> Append_File_To_NET(lib_handle& lib, std::string_view path);

// Takes the next object key, which is above every key in the directory. Leaves the cursors alone.
Status Get_Object_ID(int16_t library_id, int32_t& key);

}  // namespace pexin::library
