/*
 * Stores schematic blocks as records and reads, copies and deletes them, in a file whose fixed
 * record length tells its format. The 510 format holds the bare block, while 615 puts a 16-byte
 * head with the size in front and splits a block of more than 32,000 bytes into pieces behind a
 * chunk descriptor. Storing and reading ask for the format first and then branch on it. Storing
 * yields a position and a length, and reading needs both, since the length is checked against the
 * record.
 */
#include "library/objects/block_store.h"

#include <algorithm>
#include <string>
#include <utility>

#include "library/core/messages.h"

namespace pexin::library {
namespace {

// The fixed record length in the file's layout, by which Get_Blk_Format knows the format. The same
// goes for kFixedSize615, which is also the size of the head.
constexpr uint16_t kFixedSize510 = 2;
constexpr size_t kMaxSize510 = 53'000;

constexpr uint16_t kFixedSize615 = 16;
// Exactly 20 pieces of 32,000 bytes.
constexpr size_t kMaxSize615 = 640'000;
constexpr int16_t kWriterVersion = 0x0410;

// A longer block lies behind a chunk descriptor and is written and read in pieces.
constexpr size_t kPieceSize = 32'000;
constexpr uint32_t kRandomChunks = 0x80000001;
constexpr size_t kDescriptorEntries = 20;
// Two leading numbers take 8 bytes and 20 entries of 12 bytes take 240. Zeros fill the 4 bytes
// that remain.
constexpr size_t kDescriptorSize = 252;
// 16 + 252 = 268, the offset of the first piece in a long record.
constexpr size_t kPiecesOffset = kFixedSize615 + kDescriptorSize;

// The size, four zero bytes and the version take 10 bytes, and zeros fill the head up to 16.
// Get615 reads the size back from the front.
Bytes EncodeFixedPart(size_t block_size) {
  platform::ByteWriter writer;
  writer.U32(static_cast<uint32_t>(block_size));
  writer.Zeros(sizeof(int32_t));
  writer.I16(kWriterVersion);
  writer.Zeros(kFixedSize615 - writer.size());
  return writer.Finish();
}

// The descriptor has an entry less than the longest block has pieces, so its last entry takes all that is
// left.
Bytes Build_Chunk_Descriptor(size_t block_size) {
  // A block of 100,000 bytes gives 4 pieces, the last of 4,000 bytes. One of 640,000 would need 20
  // but gets 19 entries, so the last covers 64,000 bytes.
  const size_t pieces = std::min((block_size + kPieceSize - 1) / kPieceSize, kDescriptorEntries - 1);
  platform::ByteWriter writer;
  const auto add_entry = [&writer](size_t offset, size_t size) {
    writer.U32(static_cast<uint32_t>(offset));
    writer.U32(static_cast<uint32_t>(size));
    writer.U32(0);  // a pointer, which means nothing once stored
  };

  writer.U32(kRandomChunks);
  // The count includes the entry that describes the descriptor itself.
  writer.U32(static_cast<uint32_t>(pieces + 1));
  add_entry(kFixedSize615, kDescriptorSize);
  for (size_t i = 0; i < pieces; ++i) {
    add_entry(kPiecesOffset + i * kPieceSize, i + 1 < pieces ? kPieceSize : block_size - i * kPieceSize);
  }
  writer.Zeros(kDescriptorSize - writer.size());
  return writer.Finish();
}

// An unknown format is refused without a further message, as Get_Blk_Format has already given one.
// In the 510 format 53,000 bytes still pass and 53,001 do not.
Status CheckSize(BlkFormat format, size_t size) {
  if (format == BlkFormat::kNone) return Status::BufferLength;
  if (format == BlkFormat::k510 && size > kMaxSize510) {
    Lm_Warning(Status::OldBlockFormat);
    Lm_Warning(Status::OptimiseAdvice);
    return Status::BufferLength;
  }
  if (size > kMaxSize615) {
    ShowFormatted(Kind::kError, Status::RecordTooLong, std::to_string(static_cast<int>(format)), kMaxSize615);
    return Status::BufferLength;
  }
  return Status::Ok;
}

Status Put615(RecordFile& blk, ByteSpan block, Position& position) {
  Bytes record = EncodeFixedPart(block.size());
  if (block.size() <= kPieceSize) {
    record.insert(record.end(), block.begin(), block.end());
    return Insert_With_Position(blk, record, position);
  }

  // A long block takes several writes, so they share a transaction. A failure in any of them
  // returns before the commit.
  Transaction transaction;
  LM_TRY(transaction.Begin(blk));
  // The record starts as the bare head. The chunk updates then work on this record, which the
  // insert made current, and lengthen it front to back: the descriptor at 16, the pieces from 268
  // on.
  LM_TRY(Insert_With_Position(blk, record, position));
  LM_TRY(Btrv_Update_Chunk(blk, kFixedSize615, Build_Chunk_Descriptor(block.size())));
  for (size_t done = 0; done < block.size(); done += kPieceSize) {
    const ByteSpan piece = block.subspan(done, std::min(kPieceSize, block.size() - done));
    LM_TRY(Btrv_Update_Chunk(blk, static_cast<uint32_t>(kPiecesOffset + done), piece));
  }
  return transaction.Commit();
}

Status Get615(RecordFile& blk, PartRef part, Bytes& block) {
  Bytes record;
  // Room for the head and one piece takes in a whole short block. A long record does not fit, so
  // BufferLength is expected here and its start is enough to go on with.
  const Status status = Btrv_Get_Direct(blk, part.position, record, kFixedSize615 + kPieceSize);
  if (status != Status::BufferLength) LM_TRY(status);
  platform::ByteReader reader(record);
  const size_t size = reader.U32();
  // Checked before any memory is sized by it, so a damaged head cannot ask for a huge block. A
  // negative length in the part never matches.
  if (std::cmp_not_equal(size, part.length) || size > kMaxSize615) return Status::BufferLength;

  if (size <= kPieceSize) {
    reader.Seek(kFixedSize615);
    const ByteSpan data = reader.Take(size);
    block.assign(data.begin(), data.end());
    // BufferLength passes through here when the record holds more than its head says, although the
    // block has been filled.
    return reader.ok() ? status : Status::BufferLength;
  }

  block.resize(size);
  for (size_t done = 0; done < size; done += kPieceSize) {
    const std::span piece = std::span(block).subspan(done, std::min(kPieceSize, size - done));
    // The pieces are found by computed offsets. The stored descriptor is not consulted, so the
    // piece size must stay the same for writing and reading.
    LM_TRY(Btrv_Get_Chunk(blk, part.position, static_cast<uint32_t>(kPiecesOffset + done), piece));
  }
  return Status::Ok;
}

Status WithAdvice(Status status, int32_t block_size) {
  if (status == Status::CompressionBuffer) Btrv_Status_58_Advice(block_size);
  return status;
}

}  // namespace

BlkFormat Get_Blk_Format(RecordFile& blk) {
  records::Layout layout;
  if (Btrv_Get_Layout(blk, layout) != Status::Ok) return BlkFormat::kNone;
  if (layout.record_length == kFixedSize510) return BlkFormat::k510;
  if (layout.record_length == kFixedSize615) return BlkFormat::k615;
  Lm_Error(Status::UnknownBlockFile);
  return BlkFormat::kNone;
}

// An empty block passes without a look at the file, because Put_Blk_Record stores nothing for it.
Status CheckBlockSize(RecordFile& blk, size_t size) {
  return size == 0 ? Status::Ok : CheckSize(Get_Blk_Format(blk), size);
}

Status Put_Blk_Record(RecordFile& blk, ByteSpan block, PartRef& part) {
  part = {};
  if (block.empty()) return Status::Ok;
  const BlkFormat format = Get_Blk_Format(blk);
  LM_TRY(CheckSize(format, block.size()));
  // Set before the insert, so after a failure the part may look partly filled. Callers must go by
  // the status.
  part.length = static_cast<int32_t>(block.size());
  return WithAdvice(format == BlkFormat::k510 ? Insert_With_Position(blk, block, part.position)
                                              : Put615(blk, block, part.position),
                    part.length);
}

Status Get_Blk_Record(RecordFile& blk, PartRef part, Bytes& block) {
  const BlkFormat format = Get_Blk_Format(blk);
  if (format == BlkFormat::kNone) return Status::BufferLength;
  return WithAdvice(
      format == BlkFormat::k510 ? ReadPart(blk, part.position, part.length, block) : Get615(blk, part, block),
      part.length);
}

Status Delete_Blk_Record(RecordFile& blk, Position position) {
  Bytes start;
  // Deleting acts on the current record, so the record is fetched first to make it current. Its 16
  // first bytes will do, and BufferLength only says that there are more.
  const Status status = Btrv_Get_Direct(blk, position, start, kFixedSize615);
  if (status != Status::BufferLength) LM_TRY(status);
  return Btrv_Delete(blk);
}

// The block passes through memory and is encoded anew for the target's format. A block of 60,000
// bytes from a 615 file is thus refused by a 510 file. When reading fails, the copy's reference is
// left untouched.
Status Copy_Blk_Record(RecordFile& from, RecordFile& to, PartRef part, PartRef& copy) {
  Bytes block;
  LM_TRY(Get_Blk_Record(from, part, block));
  return Put_Blk_Record(to, block, copy);
}

}  // namespace pexin::library
