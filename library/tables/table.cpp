/*
 * Opens and creates the shared tables, and runs reads and deletes over the records of a file in
 * key order. WalkAll, WalkEqual and DeleteEqual all pass through InOneCommit, so each is one
 * transaction that commits only if its reads and visits succeed. DeleteEqual is a WalkEqual whose
 * visitor deletes the record under the cursor.
 */
#include "library/tables/table.h"

#include "library/core/dos_file.h"
#include "library/core/project_paths.h"

namespace pexin::library {

Status OpenGlobalTable(RecordFile& file, std::string_view name, records::Mode mode) {
  std::string path;
  LM_TRY(Get_Lib_Data_Path(name, path));
  return Open_Btrv_Path(file, path, mode);
}

Status CreateGlobalTable(const std::string& path, const records::Layout& layout, Status if_exists) {
  if (!File_Exists(path)) return BB_CREATE(layout, path);
  Lm_Warning(Status::FileExists, path);
  return if_exists;
}

Status ReadLoadFile(std::string_view path, Bytes& bytes) {
  LM_TRY(ReadWholeFile(path, bytes));
  return bytes.empty() ? Lm_Error(Status::BadFileSize, path) : Status::Ok;
}

Status InOneCommit(RecordFile& file, const std::function<Status()>& write) {
  Transaction transaction;
  LM_TRY(transaction.Begin(file));
  LM_TRY(write());
  return transaction.Commit();
}

Status WalkAll(RecordFile& file, int key, const RecordVisitor& visit) {
  return InOneCommit(file, [&] {
    Bytes record;
    Status status = Btrv_Get_First(file, key, record);
    for (; status == Status::Ok; status = Btrv_Get_Next(file, key, record)) LM_TRY(visit(record));
    return status == Status::EndOfFile ? Status::Ok : status;
  });
}

Status WalkEqual(RecordFile& file, int key, ByteSpan value, const RecordVisitor& visit) {
  return InOneCommit(file, [&] {
    Bytes record;
    Status status = Btrv_Get_Equal(file, key, value, record);
    if (status != Status::Ok) return status == Status::KeyNotFound ? Status::Ok : status;
    records::Layout layout;
    LM_TRY(Btrv_Get_Layout(file, layout));
    const records::Key& definition = layout.keys.at(static_cast<size_t>(key));
    // The value is taken from the first record found and not from `value`, which may be shorter
    // than the stored field: VALVE is 5 bytes, while the synonym name field that it matches has
    // 25.
    const Bytes wanted = records::KeyValue(definition, record);
    while (status == Status::Ok && records::KeyValue(definition, record) == wanted) {
      LM_TRY(visit(record));
      // Btrieve keeps its position after a delete, so the next record is found even when the
      // visitor has removed this one.
      status = Btrv_Get_Next(file, key, record);
    }
    return status == Status::EndOfFile ? Status::Ok : status;
  });
}

Status DeleteEqual(RecordFile& file, int key, ByteSpan value) {
  return WalkEqual(file, key, value, [&file](ByteSpan) { return Btrv_Delete(file); });
}

}  // namespace pexin::library
