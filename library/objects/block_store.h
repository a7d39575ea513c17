// The schematic blocks in a library's .BLK file, in either of its two record formats (see docs/formats.md).
#pragma once

#include <cstddef>
#include <cstdint>

#include "library/core/directory.h"
#include "library/core/record_file.h"

namespace pexin::library {

enum class BlkFormat { kNone = 0, k510 = 510, k615 = 615 };

// kNone after a message.
BlkFormat Get_Blk_Format(RecordFile& blk);

// BufferLength, after a message, when the file cannot take a block of that size.
Status CheckBlockSize(RecordFile& blk, size_t size);

// Stores the block as a new record, in one commit. No bytes are no part.
Status Put_Blk_Record(RecordFile& blk, ByteSpan block, PartRef& part);

// BufferLength when the record is not of the length that `part` says.
Status Get_Blk_Record(RecordFile& blk, PartRef part, Bytes& block);

Status Delete_Blk_Record(RecordFile& blk, Position position);

// The two files may be of different formats.
Status Copy_Blk_Record(RecordFile& from, RecordFile& to, PartRef part, PartRef& copy);

}  // namespace pexin::library
