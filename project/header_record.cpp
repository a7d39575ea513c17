// The record at the start of the environment's binary files.

#include <array>

#include "platform/bytes.h"
#include "platform/export_guard.h"
#include "platform/system.h"
#include "shared/blobkeep.h"
#include "shared/project.h"

namespace pexin::project {
namespace {

// The fields add up to this: 1+2+2+4+1+1+2+1+1+2 = 17 bytes, with no padding. A new or wider field
// must change this number and both functions below together.
constexpr int32_t kRecordSize = 17;
static_assert(sizeof(MET_RECORD) == kRecordSize);

// Field by field, in the order that Decode reads; a swap in only one of them would misread stored
// files.
platform::Bytes Encode(const MET_RECORD& record) {
  platform::ByteWriter writer;
  writer.U8(record.marker);
  writer.I16(record.first);
  writer.I16(record.second);
  writer.I32(record.third);
  writer.U8(record.day);
  writer.U8(record.month);
  writer.I16(record.year);
  writer.U8(record.hour);
  writer.U8(record.minute);
  writer.I16(record.reserved);
  return writer.Finish();
}

// Initializers in braces run from left to right, so the reader meets the fields in stored order.
MET_RECORD Decode(platform::ByteSpan bytes) {
  platform::ByteReader reader(bytes);
  return {.marker = reader.U8(),
          .first = reader.I16(),
          .second = reader.I16(),
          .third = reader.I32(),
          .day = reader.U8(),
          .month = reader.U8(),
          .year = reader.I16(),
          .hour = reader.U8(),
          .minute = reader.U8(),
          .reserved = reader.I16()};
}

// December 2024 is stored as month 11 and year 24; the century is lost.
MET_RECORD StampedRecord(int16_t first, int16_t second, int32_t third) {
  const platform::LocalTime now = platform::ToLocalTime(platform::NowSeconds());
  return {.first = first,
          .second = second,
          .third = third,
          .day = static_cast<uint8_t>(now.day),
          .month = static_cast<uint8_t>(now.month - 1),  // stored files count months from 0
          .year = static_cast<int16_t>(now.year % 100),
          .hour = static_cast<uint8_t>(now.hour),
          .minute = static_cast<uint8_t>(now.minute)};
}

// Rewinds first, so the result does not depend on where the file stood. A short read counts as
// failure.
bool ReadFromStart(int16_t file, uint8_t* bytes, int32_t count) {
  return BLOBKEEP_SEEK(file, 0, blobkeep::kFromStart) == 0 && BLOBKEEP_READ(file, bytes, count) == count;
}

}  // namespace

extern "C" {

int16_t PCM_GET_MET(int16_t file, MET_RECORD* out, int32_t /*unused*/) {
  if (!out) return 0;
  return platform::Guard<int16_t>(0, [&]() -> int16_t {
    uint8_t marker = 0;
    if (!ReadFromStart(file, &marker, 1)) return 0;
    // Any other first byte counts as success too, but leaves `*out` as it was.
    if (marker != 0) return 1;
    std::array<uint8_t, kRecordSize> bytes{};
    // The marker belongs to the record, so the read starts over from byte 0. A short read leaves
    // `*out` unchanged.
    if (!ReadFromStart(file, bytes.data(), kRecordSize)) return 0;
    *out = Decode(bytes);
    return 1;
  });
}

int16_t PCM_SET_MET(int16_t file, int16_t marker, int16_t first, int16_t second, int32_t third) {
  // Only the low byte decides: 0x0100 passes as 0, while 1 reports success and writes nothing.
  if (static_cast<uint8_t>(marker) != 0) return 1;
  return platform::Guard<int16_t>(0, [&] {
    // The encoded bytes are a temporary that lives until the whole comparison is done, so the
    // pointer holds during the write.
    return BLOBKEEP_WRITE(file, Encode(StampedRecord(first, second, third)).data(), kRecordSize) ==
           kRecordSize;
  });
}

}  // extern "C"

}  // namespace pexin::project
