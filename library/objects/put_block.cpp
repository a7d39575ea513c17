// Storing a hierarchical block, whole or only its schematic.

#include <array>
#include <optional>
#include <string>

#include "library/core/data_file.h"
#include "library/core/dos_file.h"
#include "library/core/write_session.h"
#include "library/objects/block_store.h"
#include "library/objects/edge.h"
#include "library/objects/parts.h"
#include "library/objects/removal.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/project.h"

namespace pexin::library {
namespace {

using platform::TextOf;

// The two exports differ in a few stored details, which existing libraries show.
enum class BlockSource { kFile, kMemory };

// The netlist of a block file stays there until it is stored, for it can be long.
struct FileRange {
  platform::File* file = nullptr;
  int64_t offset = 0;
  int64_t size = 0;
};

// A netlist is read from a block file in whole pieces, then the rest.
constexpr int64_t kNetlistPieceSize = kCopyPieceSize;

class BlockWriter {
 public:
  BlockWriter(BlockSource source, int32_t& key) : source_(source), key_(key) {}

  // Opens the library and finds the object, if there is one.
  Status Begin(int16_t library_id, char* name, char* second_name) {
    TraceLongName(name);
    LM_TRY(session_.Open(library_id));
    const bool named = !TextOf(name).empty();
    LM_DIR_RECORD stored;
    if (key_ != 0) {
      LM_TRY(Get_Dir_By_Key(lib().dir(), key_, stored));
      stored_ = stored;
    } else {
      if (!named) return Lm_Error(Status::BadParameter);
      UpperInPlace(name);
      UpperInPlace(second_name);
      const Status status = Get_Dir_By_Name(lib().dir(), name, stored);
      if (status != Status::KeyNotFound) LM_TRY(status);
      if (status == Status::Ok) stored_ = stored;
    }

    record_.name = named ? Upper_Name(name) : stored.name;
    record_.second_name = stored_ ? stored.second_name : record_.name;
    if (named && second_name) record_.second_name = second_name;
    return Status::Ok;
  }

  // Before the block is read.
  Status CheckBlock(int64_t size) {
    return CheckBlockSize(lib().records(LibFile::kBlk), static_cast<size_t>(size));
  }

  // The netlist is the image's, or else the range of a file.
  Status Store(const DecodedImage& image, std::optional<FileRange> netlist_file = std::nullopt) {
    netlist_file_ = netlist_file;
    LM_TRY(CheckBlockSize(lib().records(LibFile::kBlk), image.block.size()));
    if (!stored_) return StoreNew(image);
    const bool needs_question = key_ != 0 && (!IsSymbolModel(*stored_) || HasProtectedKind(*stored_));
    return needs_question ? Replace(*stored_, image) : Update(*stored_, image);
  }

 private:
  lib_handle& lib() const { return session_.lib(); }

  Status StoreParts(const DecodedImage& image) {
    LM_TRY(StoreSymbolParts(lib(), image, record_));
    const int64_t netlist_size = netlist_file_ ? netlist_file_->size : std::ssize(image.netlist);
    if (netlist_size != 0 || source_ == BlockSource::kMemory) {
      LM_TRY(netlist_file_ ? Append_Range(lib(), LibFile::kNet, *netlist_file_->file, netlist_file_->offset,
                                          netlist_size, Pieces::kRemainderLast, "read netlist",
                                          record_.netlist.position)
                           : Append_To_NET(lib(), image.netlist, record_.netlist.position));
      record_.netlist.length = static_cast<int32_t>(netlist_size);
    }
    record_.block_trailer_length = static_cast<int32_t>(image.trailer_size);
    return Put_Blk_Record(lib().records(LibFile::kBlk), image.block, record_.block);
  }

  Status StoreNew(const DecodedImage& image) {
    LM_TRY(Get_Object_ID(lib().id, record_.key));
    LM_TRY(StoreParts(image));
    LM_TRY(InsertDir(lib().dir(), record_));
    key_ = record_.key;
    return Status::Ok;
  }

  Status Replace(const LM_DIR_RECORD& stored, const DecodedImage& image) {
    bool confirmed = false;
    LM_TRY(ConfirmReplacement(session_.descr(), stored.name, confirmed));
    if (!confirmed) return Status::Ok;
    LM_TRY(StoreParts(image));
    LM_TRY(SwapObject(lib(), stored, record_));
    key_ = record_.key;  // the old key is gone, even if tidying up fails
    return GiveUpParts(lib(), stored);
  }

  // Of the stored record nothing is kept but its key: the object loses its other parts.
  Status Update(const LM_DIR_RECORD& stored, const DecodedImage& image) {
    record_.key = stored.key;
    if (source_ == BlockSource::kMemory) {
      record_.name = stored.name;
      record_.second_name = stored.second_name;
    }
    LM_TRY(StoreParts(image));
    LM_TRY(UpdateDir(lib().dir(), record_));
    // The block is stored; the counter only advises on when to optimise.
    if (source_ == BlockSource::kFile) Live_Counter_Add(lib().net(), -int64_t{stored.netlist.length});
    return Status::Ok;
  }

  BlockSource source_;
  int32_t& key_;
  WriteSession session_;
  std::optional<LM_DIR_RECORD> stored_;  // under the directory's cursor
  LM_DIR_RECORD record_;
  std::optional<FileRange> netlist_file_;
};

// The trace tells where a netlist ends early: in a whole piece, in the rest behind those, or in a short one.
const char* CutNetlistLine(FaultyPart netlist) {
  if (netlist.declared_size <= kNetlistPieceSize) return "read netlist3";
  return netlist.present_size / kNetlistPieceSize < netlist.declared_size / kNetlistPieceSize
             ? "read netlist"
             : "read netlist2";
}

void TraceFaultyPart(FaultyPart fault) {
  // In the order of ImagePart.
  const std::array lines = {"read block header", "read model size",     "read pin_numberring",
                            "read symbol",       CutNetlistLine(fault), "Cannot copy_file2mem '%ld' bytes"};
  Trace_Print(lines.at(static_cast<size_t>(fault.part)), fault.declared_size);
}

// The parts are read one by one, and the netlist only as it is stored.
Status PutBlockFile(int16_t library_id, char* name, char* second_name, std::string_view path, int32_t& key) {
  Trace_Print("Put_Block_F - %s, %ld(%d)", name, key, library_id);
  BlockWriter writer(BlockSource::kFile, key);
  LM_TRY(writer.Begin(library_id, name, second_name));
  Result<platform::File> file = Open_Dos_Read(path);
  if (!file) return FileStatus(file.error());
  const int64_t size = file->Size().value_or(-1);
  Bytes head;
  LM_TRY(ReadRange(*file, 0, std::min<int64_t>(size, sizeof(LM_BLOCK_FILE)), head));

  const std::optional<BlockFileLayout> layout = DecodeBlockLayout(head);
  Bytes front;
  std::optional<DecodedImage> image;
  if (layout && layout->size() <= size) {
    LM_TRY(ReadRange(*file, 0, layout->netlist_offset, front));
    image = DecodeBlockFront(front);
  }
  if (!image) {
    TraceFaultyPart(FindFaultyPart(head, size));
    return Status::DiskError;
  }
  LM_TRY(writer.CheckBlock(layout->block_size));
  Bytes block;
  LM_TRY(ReadRange(*file, layout->block_offset(), layout->block_size, block));
  image->block = block;
  image->trailer_size = layout->trailer_size;
  return writer.Store(*image, FileRange{&*file, layout->netlist_offset, layout->netlist_size});
}

Status PutBlockImage(int16_t library_id, char* name, char* second_name, ByteSpan bytes, int32_t& key) {
  Trace_Print("Put_Block_M - %s, %ld(%d)", name, key, library_id);
  BlockWriter writer(BlockSource::kMemory, key);
  LM_TRY(writer.Begin(library_id, name, second_name));
  const std::optional<DecodedImage> image = DecodeBlockImage(bytes);
  return image ? writer.Store(*image) : Lm_Error(Status::BadParameter);
}

Status ReadSchematicFile(std::string_view path, int64_t size, Bytes& block) {
  Result<platform::File> file = Open_Dos_Read(path);
  if (!file) {
    Lm_Error(Status::NoSchematicFile, path);
    return Status::ObjectNotFound;
  }
  const Status status = ReadRange(*file, 0, size, block);
  if (status != Status::Ok) TraceFaultyPart({ImagePart::kBlock, size});
  return status;
}

Status DeleteBlockIfUnused(RecordFile& dir, RecordFile& blk, Position position) {
  bool used = false;
  Transaction view;
  LM_TRY(view.Begin(dir));
  LM_TRY(WalkDirectoryAsStored(dir, [&](const LM_DIR_RECORD& record) {
    used = record.block.position == position;
    return used ? Status::EndOfFile : Status::Ok;
  }));
  LM_TRY(view.Commit());
  return used ? Status::Ok : Delete_Blk_Record(blk, position);
}

Status PutSchematic(int16_t library_id, char* name, std::string_view path, int32_t schematic_size,
                    int32_t trailer_size) {
  Trace_Print("Put_Block_Schematic for - '%s', lib - %d", name, library_id);
  if (schematic_size < 0 || trailer_size < 0) return Lm_Error(Status::BadParameter);
  WriteSession session;
  LM_TRY(session.Lock(library_id != 0 ? library_id : PCM_GET_WORK_LIB_ID()));
  RecordFile* dir = Open_Lib_btrv_file(session.descr(), LibFile::kDir, Access::kWrite);
  RecordFile* blk = Open_Lib_btrv_file(session.descr(), LibFile::kBlk, Access::kWrite);
  if (!dir || !blk) return Status::LibraryNotFound;

  UpperInPlace(name);
  LM_DIR_RECORD record;
  const Status status = Get_Dir_By_Name(*dir, TextOf(name), record);
  LM_TRY(status == Status::KeyNotFound ? Status::ObjectNotFound : status);
  Bytes block;
  LM_TRY(ReadSchematicFile(path, int64_t{schematic_size} + trailer_size, block));

  const Position replaced = record.block.position;
  LM_TRY(Put_Blk_Record(*blk, block, record.block));
  record.block_trailer_length = trailer_size;
  LM_TRY(UpdateDir(*dir, record));
  // Should this fail, the old block is only dead space.
  if (replaced != 0) DeleteBlockIfUnused(*dir, *blk, replaced);
  return Status::Ok;
}

}  // namespace

extern "C" {

LM_STATUS LM_PUT_BLOCK_F(const void*, int16_t library_id, char* name, char* second_name, const char* path,
                         int32_t* key) {
  return Export([&] {
    return key ? PutBlockFile(library_id, name, second_name, TextOf(path), *key) : Status::BadParameter;
  });
}

LM_STATUS LM_PUT_BLOCK_M(const void*, int16_t library_id, char* name, char* second_name,
                         const LM_BLOCK_FILE* image, int32_t* key) {
  return Export([&] {
    return key ? PutBlockImage(library_id, name, second_name, DeclaredBytes(image), *key)
               : Status::BadParameter;
  });
}

LM_STATUS LM_PUT_BLOCK_SCHEMATIC(const void*, int16_t library_id, char* name, const char* path,
                                 int32_t schematic_size, int32_t trailer_size) {
  return Export([&] { return PutSchematic(library_id, name, TextOf(path), schematic_size, trailer_size); });
}

}  // extern "C"

}  // namespace pexin::library
