#include "library/upkeep/part_copier.h"

#include <algorithm>

#include "library/core/data_file.h"
#include "library/objects/block_store.h"

namespace pexin::library {
namespace {

// Only a question, so the answer is not logged as a failure.
bool IsDeleted(RecordFile& file, Position position) {
  const auto quiet = HideRecordErrors();
  Bytes start;
  return Btrv_Get_Direct(file, position, start, 1) == Status::BadPosition;
}

}  // namespace

Status PartCopier::Copy_Object_Parts(LM_DIR_RECORD& record) {
  for (const Part& part : kParts) LM_TRY(CopyPart(record, part.ref));
  return Status::Ok;
}

Status PartCopier::CopyPart(LM_DIR_RECORD& record, PartRef LM_DIR_RECORD::*ref) {
  const auto number = static_cast<size_t>(std::ranges::find(kParts, ref, &Part::ref) - kParts.begin());
  const Part& part = kParts.at(number);
  const std::pair place{(record.*ref).position, PartLength(record, part)};
  if (place.first == 0) return Status::Ok;

  // A schematic's record is deleted when it is replaced, which may have happened since it was copied.
  if (const auto earlier = copied_[number].find(place);
      part.file == LibFile::kBlk && earlier != copied_[number].end() &&
      IsDeleted(destination_.records(part.file), earlier->second)) {
    copied_[number].erase(earlier);
  }

  const Offset_Dictionary& known = copied_[number].contains(place) ? copied_[number] : pending_[number];
  if (!known.contains(place)) {
    int32_t position = 0;
    LM_TRY(Transfer(part.file, place.first, place.second, position));
    pending_[number].emplace(place, position);
  }
  MovePart(record, part, known.at(place));
  return Status::Ok;
}

Status PartCopier::Commit() {
  for (std::optional<Transaction>& transaction : transactions_) {
    if (transaction) LM_TRY(transaction->Commit());
    transaction.reset();
  }
  for (size_t number = 0; number < kParts.size(); ++number) copied_[number].merge(pending_[number]);
  return Status::Ok;
}

// A part of no bytes is copied too: an empty netlist gets the offset where its bytes would begin, and a part
// that was stored as an empty record gets one of its own. Only a schematic block of no bytes is no part, as
// the block store keeps no record for one.
Status PartCopier::Transfer(LibFile file, int32_t position, int64_t length, int32_t& new_position) {
  if (file == LibFile::kMod || file == LibFile::kNet)
    return copy_bin_data(file, position, length, new_position);
  return length == 0 && file == LibFile::kBlk ? Status::Ok
                                              : Copy_Btrv_Record(file, position, length, new_position);
}

// The first piece takes what is left over from whole pieces.
Status PartCopier::copy_bin_data(LibFile file, int32_t offset, int64_t length, int32_t& new_offset) {
  const std::string_view trace = file == LibFile::kMod ? model_trace_ : "copy_bin_data";
  platform::File& from = source_.data(file);
  const Status status = CheckRange(from, offset, length);
  if (status == Status::DiskError) {
    Trace_Print(trace);
    Lm_Error(status);
  }
  LM_TRY(status);
  if (length == 0) {  // only an offset: where the bytes would begin, as the writers give it
    const Result<int64_t> size = destination_.data(file).Size();
    if (!size) return FileStatus(size.error());
    new_offset = static_cast<int32_t>(std::max<int64_t>(*size, kLiveCounterSize));
    return Status::Ok;
  }
  return Append_Range(destination_, file, from, offset, length, Pieces::kRemainderFirst, trace, new_offset);
}

Status PartCopier::Copy_Btrv_Record(LibFile file, Position position, int64_t length, Position& new_position) {
  RecordFile& from = source_.records(file);
  RecordFile& to = destination_.records(file);
  std::optional<Transaction>& transaction = transactions_.at(static_cast<size_t>(file));
  if (!transaction) LM_TRY(transaction.emplace().Begin(to));

  if (file == LibFile::kBlk) {
    PartRef copy;
    LM_TRY(Copy_Blk_Record(from, to, {position, static_cast<int32_t>(length)}, copy));
    new_position = copy.position;
    return Status::Ok;
  }
  // The source's record may still hold the bytes of a text that was cleared since, so it is not read.
  Bytes bytes;
  if (length != 0) LM_TRY(ReadPart(from, position, length, bytes));
  return Insert_With_Position(to, bytes, new_position);
}

Status Insert_Dir_Record(int16_t library_id, RecordFile& dir, LM_DIR_RECORD& record) {
  LM_TRY(Get_Object_ID(library_id, record.key));
  return InsertDir(dir, record);
}

}  // namespace pexin::library
