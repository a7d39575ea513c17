#include "library/core/header.h"

namespace pexin::library {

Bytes Encode(const LM_HDR_RECORD& header) {
  platform::ByteWriter out;
  out.I16(header.id);
  out.I16(header.access);
  for (const int32_t word : header.label) out.I32(word);
  out.Field(header.comment, kLmLibraryCommentSize - 1);
  out.U8(0);
  out.I16(header.reserved);
  return out.Finish();
}

Status ReadHeader(RecordFile& file, LM_HDR_RECORD& header) {
  Bytes record;
  LM_TRY(Btrv_Step_Last(file, record, LM_HDR_RECORD::kSize));
  platform::ByteReader in(record);
  header.id = in.I16();
  header.access = in.I16();
  for (int32_t& word : header.label) word = in.I32();
  header.comment = in.Field(kLmLibraryCommentSize - 1);
  in.Skip(1);
  header.reserved = in.I16();
  return in.ok() ? Status::Ok : Status::Damaged;
}

Status UpdateHeader(RecordFile& file, const LM_HDR_RECORD& header) {
  return Btrv_Update(file, Encode(header));
}

}  // namespace pexin::library
