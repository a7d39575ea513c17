// The names of manufacturers and technologies, and the two numbers by which an object refers to them.

#include <string>

#include "library/core/project_paths.h"
#include "library/core/write_session.h"
#include "library/formats/load_files.h"
#include "library/objects/edge.h"
#include "library/objects/lookup.h"
#include "library/tables/table.h"
#include "platform/path.h"
#include "platform/scope_exit.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

using memory::UniqueBlock;
using records::Mode;

constexpr std::string_view kTable = "LIBDIR\\TECHMAN.DAT";
constexpr int kGroupAndNumberKey = 0;

// The fixed part holds just the key, and the name follows it at whatever length it has. The key
// permits duplicates, so the table itself does not stop two records with one group and number;
// StoreEntry does, by looking before it inserts.
records::Layout LM_TECHMAN_DAT() {
  constexpr auto kBinary = records::SegmentType::kBinary;
  return {.record_length = sizeof(LM_TECHMAN_RECORD),
          .variable = true,
          .keys = {{.segments = {{offsetof(LM_TECHMAN_RECORD, group), sizeof(int16_t), kBinary},
                                 {offsetof(LM_TECHMAN_RECORD, number), sizeof(int16_t), kBinary}},
                    .duplicates = true,
                    .modifiable = true}}};
}

struct Entry {
  LM_TECHMAN_RECORD key{};
  std::string_view name;
};

// The same bytes make a stored record and an element of the list that ListGroup hands out, so a
// change here alters both the table and what callers walk through.
void Write(platform::ByteWriter& writer, const Entry& entry) {
  writer.Append(BytesOf(entry.key));
  writer.Text(entry.name);
}

// The order inside the braces matters: group is read first, then number, and what remains after
// these four bytes is the name, a view into the record.
Entry ReadEntry(ByteSpan record) {
  platform::ByteReader reader(record);
  return {.key = {reader.I16(), reader.I16()}, .name = reader.Field(reader.remaining())};
}

// Null is ruled out before the length is taken. The length must stay below the size, which leaves
// room for a terminating zero.
bool IsUsablePath(const char* path) { return path && platform::TextOf(path).size() < kLmDirectorySize; }

// Replaces the name if the group and number are stored, and inserts the entry otherwise. The
// update acts on the record that the lookup has just found, so nothing may move the table's
// position between the two.
Status StoreEntry(RecordFile& table, const Entry& entry) {
  platform::ByteWriter record;
  Write(record, entry);
  Bytes stored;
  const Status status = Btrv_Get_Equal(table, kGroupAndNumberKey, BytesOf(entry.key), stored);
  if (status == Status::KeyNotFound) return Btrv_Insert(table, record.bytes());
  return status == Status::Ok ? Btrv_Update(table, record.bytes()) : status;
}

// A malformed line does not undo the load: the entries before it are committed, and BadFile comes
// afterwards. From "1 CMOS\r\n2 TTL", whose last line has no ending, 1 is stored and the result is
// BadFile.
Status LoadGroup(std::string_view path, int16_t group) {
  Bytes text;
  LM_TRY(ReadLoadFile(path, text));
  RecordFile table;
  LM_TRY(OpenGlobalTable(table, kTable, Mode::kNormal));
  const NumberedNames names = DecodeNumberedNames(platform::AsText(text));
  const Status status = InOneCommit(table, [&] {
    for (const auto& [number, name] : names.lines) LM_TRY(StoreEntry(table, {{group, number}, name}));
    return Status::Ok;
  });
  LM_TRY(status);
  return names.complete ? Status::Ok : Status::BadFile;
}

Status ListGroup(int16_t group, LM_TECHMAN_RECORD** list, int16_t* count) {
  if (!list || !count) return Status::BadParameter;
  *list = nullptr;
  *count = 0;
  RecordFile table;
  LM_TRY(OpenGlobalTable(table, kTable, Mode::kReadOnly));
  platform::ByteWriter packed;
  size_t found = 0;
  // The walk goes through the whole table in key order and picks out the group, so the list comes
  // sorted by number.
  const Status status = WalkAll(table, kGroupAndNumberKey, [&](ByteSpan record) {
    if (const Entry entry = ReadEntry(record); entry.key.group == group) {
      Write(packed, entry);
      ++found;
    }
    return Status::Ok;
  });
  LM_TRY(status);
  if (found == 0) return Status::EndOfFile;
  // The count goes out as 16 bits: 32767 entries still fit, 32768 do not.
  if (!std::in_range<int16_t>(found)) return Status::BufferLength;
  void* block = nullptr;
  LM_TRY(HandOut(packed.bytes(), block));
  *list = static_cast<LM_TECHMAN_RECORD*>(block);
  *count = static_cast<int16_t>(found);
  return Status::Ok;
}

// Leaves the library closed.
Status OpenTableAndObject(int16_t library_id, int32_t key, RecordFile& table, LM_DIR_RECORD& record) {
  std::string path;
  LM_TRY(Get_Lib_Data_Path(kTable, path));
  LM_TRY(Open_Lib(library_id, Access::kRead));
  // Set up once the library is open, so a failed open is not followed by a close. From here each
  // return closes the library, while the table stays open for the caller.
  const platform::ScopeExit close([library_id] { Close_Lib(library_id); });
  const LibHandle lib = Get_Lib_Handle(library_id, Access::kRead);
  if (!lib) return Status::NoHandle;
  LM_TRY(Get_Dir_By_Key(lib->dir(), key, record));
  return Open_Btrv_Path(table, path, Mode::kReadOnly);
}

// Both numbers come from the directory record, but the table is opened as well, so a table that
// cannot be opened fails this call too.
Status GetNumbers(int16_t library_id, int32_t key, int16_t* manufacturer, int16_t* technology) {
  RecordFile table;
  LM_DIR_RECORD record;
  LM_TRY(OpenTableAndObject(library_id, key, table, record));
  Give(manufacturer, record.manufacturer);
  Give(technology, record.technology);
  return Status::Ok;
}

// Leaves the copy empty and still returns Ok if the number is 0 or has no record, so a missing
// name shows as null, not in the status.
Status CopyName(RecordFile& table, LM_TECHMAN_RECORD key, UniqueBlock<char>& copy) {
  if (key.number == 0) return Status::Ok;
  Bytes record;
  const Status status = Btrv_Get_Equal(table, kGroupAndNumberKey, BytesOf(key), record);
  if (status != Status::Ok) return status == Status::KeyNotFound ? Status::Ok : status;
  const std::string_view name = ReadEntry(record).name;
  copy = AllocateBlock<char>(name.size() + 1);
  if (!copy) return Status::NoMemory;
  platform::CopyCut(name, {copy.get(), name.size() + 1});
  return Status::Ok;
}

// Both copies are made before either is released. If the second fails, the first is freed with its
// UniqueBlock and both outputs remain null.
Status GetNames(int16_t library_id, int32_t key, char*& manufacturer, char*& technology) {
  manufacturer = technology = nullptr;
  RecordFile table;
  LM_DIR_RECORD record;
  LM_TRY(OpenTableAndObject(library_id, key, table, record));
  UniqueBlock<char> technology_name;
  UniqueBlock<char> manufacturer_name;
  LM_TRY(CopyName(table, {kLmTechnologies, record.technology}, technology_name));
  LM_TRY(CopyName(table, {kLmManufacturers, record.manufacturer}, manufacturer_name));
  technology = technology_name.release();
  manufacturer = manufacturer_name.release();
  return Status::Ok;
}

// Zero means no change, so a number once set cannot be cleared through here. With 0 and 5, an
// object that had 3 and 9 ends with 3 and 5.
Status PutNumbers(int16_t library_id, int32_t key, int16_t manufacturer, int16_t technology) {
  WriteSession session;
  LM_TRY(session.Open(library_id, WriteCheck::kNone));
  LM_DIR_RECORD record;
  LM_TRY(Get_Dir_By_Key(session.lib().dir(), key, record));
  if (manufacturer != 0) record.manufacturer = manufacturer;
  if (technology != 0) record.technology = technology;
  return UpdateDir(session.lib().dir(), record);
}

}  // namespace

extern "C" {

LM_STATUS LM_CREATE_TECHMAN_FILE(const char* directory) {
  return Export([&] {
    if (!IsUsablePath(directory)) return Status::BadParameter;
    return CreateGlobalTable(platform::WithBackslash(directory) + "techman.dat", LM_TECHMAN_DAT(),
                             Status::Ok);
  });
}

LM_STATUS LM_INSERT_INTO_TECHMAN(const char* path, int16_t group) {
  return Export([&] { return IsUsablePath(path) ? LoadGroup(path, group) : Status::BadParameter; });
}

LM_STATUS LM_GET_ALL_MAN(LM_TECHMAN_RECORD** list, int16_t* count) {
  return Export([&] { return ListGroup(kLmManufacturers, list, count); });
}

LM_STATUS LM_GET_ALL_TECH(LM_TECHMAN_RECORD** list, int16_t* count) {
  return Export([&] { return ListGroup(kLmTechnologies, list, count); });
}

LM_STATUS LM_GET_NR_TECHMAN(int16_t library_id, int32_t key, int16_t* manufacturer, int16_t* technology) {
  return Export([&] { return GetNumbers(library_id, key, manufacturer, technology); });
}

LM_STATUS LM_GET_TECHMAN(int16_t library_id, int32_t key, char** manufacturer, char** technology) {
  return Export([&] {
    return manufacturer && technology ? GetNames(library_id, key, *manufacturer, *technology)
                                      : Status::BadParameter;
  });
}

LM_STATUS LM_PUT_TECHMAN(int16_t library_id, int32_t key, int32_t numbers) {
  return Export([&] {
    // The low half is the manufacturer and the high half the technology: 0x00090003 gives 3 and 9.
    return PutNumbers(library_id, key, static_cast<int16_t>(numbers), static_cast<int16_t>(numbers >> 16));
  });
}

}  // extern "C"

}  // namespace pexin::library
