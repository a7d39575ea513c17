/*
 * Translates object records between their fixed byte form and LM_DIR_RECORD, and reads, walks and
 * changes them in the directory's record file. One field visitor serves both encoding and
 * decoding, and its order fixes the offsets on which the file's keys are built. Reads go through
 * ReadRecord, which decodes what the engine returned; the walks feed such reads to a visitor.
 * Updates act on the record under the cursor, so a read must come first.
 */
#include "library/core/directory.h"

#include <utility>

#include "platform/text.h"

namespace pexin::library {
namespace {

using platform::ByteReader;
using platform::ByteWriter;

void Put(ByteWriter& out, int16_t value) { out.I16(value); }
void Put(ByteWriter& out, int32_t value) { out.I32(value); }
// A name takes kLmNameSize bytes: its characters in a fixed field, then a zero byte, which Get
// skips again.
void Put(ByteWriter& out, const std::string& name) {
  out.Field(name, kLmNameSize - 1);
  out.U8(0);
}
void Put(ByteWriter& out, const PartRef& part) {
  out.I32(part.position);
  out.I32(part.length);
}

void Get(ByteReader& in, int16_t& value) { value = in.I16(); }
void Get(ByteReader& in, int32_t& value) { value = in.I32(); }
void Get(ByteReader& in, std::string& name) {
  name = in.Field(kLmNameSize - 1);
  in.Skip(1);
}
// Braces evaluate from left to right, so the position is read before the length.
void Get(ByteReader& in, PartRef& part) { part = {in.I32(), in.I32()}; }

// The fields in their stored order.
template <typename Record, typename Visitor>
void VisitFields(Record& r, Visitor visit) {
  // The order is the file format. Key, kind, the two 25-byte names, attribute, reserved1 and model
  // fill 4 + 2 + 50 + 4 + 2 + 8 = 70 bytes, which is where DirectoryLayout puts the model
  // reference key. A field moved, added or resized here shifts the offsets behind it, and the keys
  // and kSize must follow.
  visit(r.key, r.kind, r.name, r.second_name, r.attribute, r.reserved1, r.model, r.model_reference,
        r.generic_descriptors, r.generic_values, r.loading, r.pin_numbering, r.netlist, r.block,
        r.block_trailer_length, r.contour, r.contour_second_length, r.source_name, r.initial_state, r.screen,
        r.simple_object, r.manufacturer, r.technology, r.package, r.reserved2);
}

template <typename Read>
Status ReadRecord(LM_DIR_RECORD& record, Read read) {
  Bytes bytes;
  LM_TRY(read(bytes));
  return Decode(bytes, record) ? Status::Ok : Status::Damaged;
}

Status GetEqual(RecordFile& dir, DirKey key, ByteSpan value, LM_DIR_RECORD& record) {
  return ReadRecord(record,
                    [&](Bytes& bytes) { return Btrv_Get_Equal(dir, static_cast<int>(key), value, bytes); });
}

// The number is written the way Encode stores it, so that the bytes compare equal.
Status GetEqual(RecordFile& dir, DirKey key, int32_t number, LM_DIR_RECORD& record) {
  ByteWriter value;
  value.I32(number);
  return GetEqual(dir, key, value.bytes(), record);
}

template <typename Next>
Status Walk(Status status, LM_DIR_RECORD& record, Next next, const DirVisitor& visit) {
  // A failed first read does not reach the visitor. The next read follows only an Ok, and it
  // overwrites the record the visitor was given, so a visitor must copy what it keeps.
  while (status == Status::Ok) {
    status = visit(record);
    if (status == Status::Ok) status = next();
  }
  return status == Status::EndOfFile ? Status::Ok : status;
}

}  // namespace

Bytes Encode(const LM_DIR_RECORD& record) {
  ByteWriter out;
  VisitFields(record, [&out](const auto&... fields) { (Put(out, fields), ...); });
  return out.Finish();
}

bool Decode(ByteSpan bytes, LM_DIR_RECORD& record) {
  if (bytes.size() != LM_DIR_RECORD::kSize) return false;
  ByteReader in(bytes);
  VisitFields(record, [&in](auto&... fields) { (Get(in, fields), ...); });
  return true;
}

int64_t PartLength(const LM_DIR_RECORD& record, const Part& part) {
  // Widened before adding: two stored lengths of 2,000,000,000 would overflow 32 bits.
  return int64_t{(record.*part.ref).length} + (part.file == LibFile::kSym ? record.contour_second_length : 0);
}

void MovePart(LM_DIR_RECORD& record, const Part& part, int32_t position) {
  if (part.file == LibFile::kMod) {
    // Keeps the reference's distance from the model, so it must run before the position is
    // overwritten: a model at 1000 with reference 1250, moved to 5000, gets 5250.
    record.model_reference =
        static_cast<int32_t>(int64_t{record.model_reference} - record.model.position + position);
  }
  (record.*part.ref).position = position;
}

records::Layout DirectoryLayout() {
  using records::SegmentType;
  const auto shared = [](uint16_t offset, uint16_t length) {
    return records::Key{
        .segments = {{offset, length, SegmentType::kBinary}}, .duplicates = true, .modifiable = true};
  };
  // The keys stand in the order of DirKey, whose values are passed to the engine as key numbers.
  return {.record_length = LM_DIR_RECORD::kSize,
          .keys = {
              {.segments = {{0, 4, SegmentType::kBinary}}},          // object key
              shared(4, 2),                                          // kind
              {.segments = {{6, kLmNameSize}}, .modifiable = true},  // name
              shared(70, 4),                                         // model reference
              shared(82, 4),                                         // generic values
              shared(106, 4),                                        // netlist
          }};
}

std::string Upper_Name(std::string_view name) { return platform::ToUpper(name.substr(0, kLmNameSize - 1)); }

Status Get_Dir_By_Key(RecordFile& dir, int32_t key, LM_DIR_RECORD& record) {
  const Status status = GetEqual(dir, DirKey::kObjectKey, key, record);
  return status == Status::KeyNotFound ? Status::ObjectNotFound : status;
}

// Upper_Name also cuts the name, so two long names that agree in their first 24 characters look up
// the same record.
Status Get_Dir_By_Name(RecordFile& dir, std::string_view name, LM_DIR_RECORD& record) {
  return GetEqual(dir, DirKey::kName, platform::AsBytes(Upper_Name(name)), record);
}

Status Get_Dir_By_Model_Ref(RecordFile& dir, int32_t model_reference, LM_DIR_RECORD& record) {
  return GetEqual(dir, DirKey::kModelReference, model_reference, record);
}

Status Get_Dir_By_Netlist(RecordFile& dir, int32_t offset, LM_DIR_RECORD& record) {
  return GetEqual(dir, DirKey::kNetlist, offset, record);
}

Status GetFirstDir(RecordFile& dir, DirKey key, LM_DIR_RECORD& record) {
  return ReadRecord(record, [&](Bytes& bytes) { return Btrv_Get_First(dir, static_cast<int>(key), bytes); });
}

Status GetNextDir(RecordFile& dir, DirKey key, LM_DIR_RECORD& record) {
  return ReadRecord(record, [&](Bytes& bytes) { return Btrv_Get_Next(dir, static_cast<int>(key), bytes); });
}

Status StepFirstDir(RecordFile& dir, LM_DIR_RECORD& record) {
  return ReadRecord(record, [&](Bytes& bytes) { return Btrv_Step_First(dir, bytes); });
}

Status StepNextDir(RecordFile& dir, LM_DIR_RECORD& record) {
  return ReadRecord(record, [&](Bytes& bytes) { return Btrv_Step_Next(dir, bytes); });
}

Status WalkDirectory(RecordFile& dir, DirKey key, const DirVisitor& visit) {
  LM_DIR_RECORD record;
  return Walk(
      GetFirstDir(dir, key, record), record, [&] { return GetNextDir(dir, key, record); }, visit);
}

Status WalkDirectoryAsStored(RecordFile& dir, const DirVisitor& visit) {
  LM_DIR_RECORD record;
  return Walk(
      StepFirstDir(dir, record), record, [&] { return StepNextDir(dir, record); }, visit);
}

Status InsertDir(RecordFile& dir, const LM_DIR_RECORD& record) { return Btrv_Insert(dir, Encode(record)); }

Status UpdateDir(RecordFile& dir, const LM_DIR_RECORD& record) { return Btrv_Update(dir, Encode(record)); }

Status ReadPart(RecordFile& file, Position position, int64_t length, Bytes& bytes) {
  LM_TRY(Btrv_Get_Direct(file, position, bytes));
  // std::cmp_equal compares by value, so a negative length from the disk matches no record.
  return std::cmp_equal(bytes.size(), length) ? Status::Ok : Status::BufferLength;
}

Status ReadSourceName(RecordFile& map, const LM_DIR_RECORD& record, std::string& name) {
  Bytes bytes;
  LM_TRY(ReadPart(map, record.source_name.position, record.source_name.length, bytes));
  // Assigned after the read has succeeded, so a failed read leaves the caller's string as it was.
  name = ByteReader(bytes).Field(bytes.size());
  return Status::Ok;
}

}  // namespace pexin::library
