// Optimising a library. Its files only grow, so they are rebuilt: for each kind of part, the positions that
// the directory still holds are collected, each is copied once into a new file, in ascending order, and the
// records are pointed at the copies. The library itself is only read; the new files then take the place of
// the old ones in one step (see file_swap.h).

#include <algorithm>
#include <limits>
#include <map>

#include "library/core/data_file.h"
#include "library/core/file_swap.h"
#include "library/core/lib_files.h"
#include "library/core/library_list.h"
#include "library/core/progress.h"
#include "library/libraries/file_set.h"
#include "library/objects/block_store.h"
#include "platform/scope_exit.h"
#include "shared/library/relocation.h"

namespace pexin::library {
namespace {

// Three to prepare, one for each kind of part, and three to finish.
constexpr uint32_t kSteps = 3 + kParts.size() + 3;

constexpr size_t kWriteBufferSize = size_t{1} << 20;

struct Copy {
  int64_t length = 0;
  int32_t new_position = 0;
};
using Copies = std::map<int32_t, Copy>;  // by old position

bool IsDataFile(LibFile file) { return file == LibFile::kMod || file == LibFile::kNet; }

class Rebuild {
 public:
  Rebuild(lib_handle& lib, const Progress& progress) : lib_(lib), progress_(progress) {}

  // Leaves all replacement files complete and on the disk.
  Status Run() {
    DiscardReplacements(*lib_.descr);
    progress_.Step();
    for (const LibFile file : kSwappedFiles) {
      if (!IsDataFile(file)) LM_TRY(BB_CREATE(RecordLayout(file), ReplacementPath(*lib_.descr, file)));
    }
    progress_.Step();
    LM_TRY(ReadDirectory());
    progress_.Step();
    for (const LibFile file : kSwappedFiles) {
      if (file != LibFile::kDir) LM_TRY(IsDataFile(file) ? RebuildDataFile(file) : RebuildPartFile(file));
    }
    return FillReplacement(LibFile::kDir, [this](RecordFile& dir) { return WriteDirectory(dir); });
  }

 private:
  Status ReadDirectory() {
    Transaction view;
    LM_TRY(view.Begin(lib_.dir()));
    return WalkDirectoryAsStored(lib_.dir(), [this](const LM_DIR_RECORD& record) {
      records_.push_back(record);
      return Status::Ok;
    });
  }

  Status WriteDirectory(RecordFile& dir) const {
    for (const LM_DIR_RECORD& record : records_) LM_TRY(InsertDir(dir, record));
    return Status::Ok;
  }

  template <typename Fill>
  Status FillReplacement(LibFile file, Fill fill) const {
    RecordFile replacement;
    LM_TRY(Open_Btrv_Path(replacement, ReplacementPath(*lib_.descr, file), records::Mode::kExclusive));
    Transaction transaction;
    LM_TRY(transaction.Begin(replacement));
    LM_TRY(fill(replacement));
    return transaction.Commit();
  }

  // An empty netlist has the offset of the one stored after it, so the longest length at a position counts.
  Copies Collect(const Part& part) const {
    Copies copies;
    for (const LM_DIR_RECORD& record : records_) {
      const int32_t position = (record.*part.ref).position;
      if (position == 0) continue;
      int64_t& length = copies[position].length;
      length = std::max(length, PartLength(record, part));
    }
    return copies;
  }

  // A schematic block of no bytes is no part, as the block store keeps no record for one.
  void Repoint(const Part& part, const Copies& copies) {
    for (LM_DIR_RECORD& record : records_) {
      const int32_t position = (record.*part.ref).position;
      if (position != 0) MovePart(record, part, copies.at(position).new_position);
    }
    progress_.Step();
  }

  Status CopyRecord(LibFile file, Position position, Copy& copy, RecordFile& to) const {
    if (file == LibFile::kBlk) {  // which brings an old block into the current format
      if (copy.length == 0) return Status::Ok;
      PartRef block;
      LM_TRY(Copy_Blk_Record(lib_.records(file), to, {position, static_cast<int32_t>(copy.length)}, block));
      copy.new_position = block.position;
      return Status::Ok;
    }
    // A part that was stored empty stays an empty record. The old one may still hold the bytes of a text
    // that was cleared since, so it is not read.
    if (copy.length == 0) return Insert_With_Position(to, {}, copy.new_position);
    Bytes bytes;
    LM_TRY(Btrv_Get_Direct(lib_.records(file), position, bytes));
    return Insert_With_Position(to, bytes, copy.new_position);
  }

  Status RebuildPartFile(LibFile file) {
    Transaction view;
    LM_TRY(view.Begin(lib_.records(file)));
    return FillReplacement(file, [&](RecordFile& to) {
      for (const Part& part : kParts) {
        if (part.file != file) continue;
        Copies copies = Collect(part);
        for (auto& [position, copy] : copies) LM_TRY(CopyRecord(file, position, copy, to));
        Repoint(part, copies);
      }
      return Status::Ok;
    });
  }

  Status RebuildDataFile(LibFile file) {
    const Part& part = *std::ranges::find(kParts, file, &Part::file);
    Copies copies = Collect(part);
    int64_t end = kLiveCounterSize;
    for (auto& [offset, copy] : copies) {
      copy.new_position = static_cast<int32_t>(end);
      end += copy.length;
      if (end > std::numeric_limits<int32_t>::max()) return Lm_Error(Status::DiskError);
    }
    Result<platform::File> to = Create_Dos_File(ReplacementPath(*lib_.descr, file));
    if (!to) return FileStatus(to.error());
    LM_TRY(copy_bin_file(lib_.data(file), copies, static_cast<int32_t>(end - kLiveCounterSize), *to));
    Repoint(part, copies);
    return Status::Ok;
  }

  // Through one buffer, which is written whenever it is full. Each copy is read on from where CheckRange left
  // the file.
  static Status copy_bin_file(platform::File& from, const Copies& copies, int32_t live_bytes,
                              platform::File& to) {
    const auto failed = [](std::string_view trace) {
      Trace_Print(trace);
      return Lm_Error(Status::DiskError);
    };
    Bytes buffer(kWriteBufferSize);
    platform::ByteWriter counter;
    counter.I32(live_bytes);
    std::ranges::copy(counter.bytes(), buffer.begin());
    size_t used = counter.size();
    for (const auto& [offset, copy] : copies) {
      if (copy.length != 0 && CheckRange(from, offset, copy.length) != Status::Ok) return failed("datacopy1");
      for (int64_t done = 0; done < copy.length;) {
        if (used == buffer.size()) {
          if (!Write_Block(to, buffer)) return failed("datacopy4");
          used = 0;
        }
        const size_t piece = std::min(buffer.size() - used, static_cast<size_t>(copy.length - done));
        const Result<size_t> count = Read_Block(from, std::span(buffer).subspan(used, piece));
        if (!count || *count != piece) return failed("datacopy1");
        used += piece;
        done += static_cast<int64_t>(piece);
      }
      Trace_Print("datacopy2");
    }
    return Write_Block(to, ByteSpan(buffer).first(used)) && to.Sync() && to.Close() ? Status::Ok
                                                                                    : failed("copy_bin_file");
  }

  lib_handle& lib_;
  const Progress& progress_;
  std::vector<LM_DIR_RECORD> records_;
};

Status OptimiseLibrary(int16_t id) {
  Lib_Descr* descr = Get_Lib_Descr(id);
  if (!descr) return Status::LibraryNotFound;
  if (!Check_Lib_Writable(*descr)) return Status::LibraryReadOnly;
  if (Lib_Layout_Test(*descr) == LibLayout::kNetwork) {
    Lm_Error(Status::CannotOptimiseNetwork, descr->path);
    return Status::Ok;
  }
  std::shared_ptr<LibraryUse> claim;
  LM_TRY(CloseAndClaim(*descr, claim));
  const LibHandle lib = Lib_Handle_Or_Open(id, Access::kWrite);
  if (!lib) return Status::LibraryNotFound;

  const Progress progress(0, Text::kOptimiseCaption,
                          platform::Format(Load_Text(Text::kOptimising), descr->name), kSteps);
  platform::ScopeExit discard([&] {
    Close_Lib(id);
    DiscardReplacements(*descr);
  });
  LM_TRY(Rebuild(*lib, progress).Run());
  LM_TRY(Close_Lib(id));
  progress.Step();
  LM_TRY(MarkSwap(*descr));
  discard.Dismiss();
  progress.Step();
  LM_TRY(FinishSwap(*descr));
  progress.Step();
  return Status::Ok;
}

Status CheckCounters(int16_t id) {
  const LibHandle lib = Lib_Handle_Or_Open(id, Access::kWrite);
  if (!lib) return Status::LibraryNotFound;
  if (Read_Live_Counter(lib->mod()) && Read_Live_Counter(lib->net())) return Status::Ok;
  Trace_Print("Compress_Bin_File1");
  return Lm_Error(Status::DiskError);
}

}  // namespace

extern "C" {

LM_STATUS LM_OPTIM_LIB(const void*, int16_t library_id) {
  return Export([&] { return OptimiseLibrary(library_id); });
}

LM_STATUS LM_COMPRESS_MOD_NET(int16_t library_id) {
  return Export([&] { return CheckCounters(library_id); });
}

}  // extern "C"

}  // namespace pexin::library
