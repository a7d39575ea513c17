// The names of packages, and the number by which an object refers to one.

#include <string>

#include "library/objects/edge.h"
#include "library/objects/list_chain.h"
#include "library/objects/lookup.h"
#include "library/tables/table.h"
#include "library/upkeep/object_access.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

using platform::TextOf;
using records::Mode;

constexpr std::string_view kTable = "LIBDIR\\PACKAGE.DAT";
constexpr int kNameKey = 0;
constexpr int kNumberKey = 1;
constexpr size_t kPackagesPerBlock = 2848;

// The order of the two keys here is what kNameKey and kNumberKey index, name at 0 and number at 1,
// so all three must change together. The number is an autoincrement key: a record inserted with 0
// there is given the next number by Btrieve.
records::Layout LM_PACKAGE_DAT() {
  const records::Segment name{offsetof(LM_PACKAGE_RECORD, name), kLmPackageNameSize};
  const records::Segment number{offsetof(LM_PACKAGE_RECORD, number), sizeof(int16_t),
                                records::SegmentType::kAutoincrement};
  return {.record_length = sizeof(LM_PACKAGE_RECORD),
          .keys = {{.segments = {name}, .modifiable = true}, {.segments = {number}, .modifiable = true}}};
}

Status AddPackage(const char* given_name, int16_t* number) {
  if (!given_name || !number) return Status::BadParameter;
  const std::string_view name = TextOf(given_name).substr(0, kLmPackageNameSize - 1);
  RecordFile table;
  // The table stays in exclusive mode from the lookup to the insert, so no other user can add the
  // same name in between.
  LM_TRY(OpenGlobalTable(table, kTable, Mode::kExclusive));
  LM_PACKAGE_RECORD package{};
  bool found = false;
  LM_TRY(FindRecord(table, kNameKey, platform::AsBytes(name), package, found));
  if (found) {
    *number = package.number;
    return Status::Ok;
  }
  platform::CopyCut(platform::ToUpper(name), package.name);
  Bytes assigned;
  // `package` was zeroed and its number never set, which asks for a new one. The insert hands back
  // the value of the number key, and those two bytes are what the caller receives.
  LM_TRY(Btrv_Insert_Keyed(table, BytesOf(package), kNumberKey, assigned));
  *number = platform::ByteReader(assigned).I16();
  return Status::Ok;
}

// Writes the number into the object's directory record without looking it up in the package table.
// A 0 leaves the object in no package, since GetPackage reads 0 that way.
Status AssignPackage(int16_t library_id, int32_t key, int16_t number) {
  Trace_Print("LM_Assign_Package - lib %d, package - %d", library_id, number);
  SoleObject object;
  LM_TRY(object.Take(library_id, key, WriteCheck::kWritable, Mode::kExclusive));
  object.record.package = number;
  return UpdateDir(object.dir(), object.record);
}

// Leaves `name` alone when the number is not there.
Status LookUpName(int16_t number, char* name, bool& found) {
  RecordFile table;
  LM_TRY(OpenGlobalTable(table, kTable, Mode::kReadOnly));
  LM_PACKAGE_RECORD package{};
  LM_TRY(FindRecord(table, kNumberKey, BytesOf(number), package, found));
  // The caller's buffer must hold kLmPackageNameSize bytes, whatever the name's length.
  if (found) platform::CopyCut(platform::FieldText(package.name), {name, kLmPackageNameSize});
  return Status::Ok;
}

Status GetPackage(int16_t& library_id, int32_t& key, char* object_name, char* name, int16_t& number) {
  Trace_Print("LM_Get_Package for %ld(%d)", key, library_id);
  if (TextOf(object_name).size() >= kLmNameSize) return Lm_Warning(Status::BadParameter, object_name);
  FoundObject object;
  LM_TRY(Find_Object(library_id, object_name, key, object));
  number = object.record.package;
  *name = '\0';
  bool found = false;
  // `found` is ignored: an object whose number has no record in the table answers Ok with that
  // number and the empty name set above. GetPackageText treats the same number as a failure.
  return number == 0 ? Status::Ok : LookUpName(number, name, found);
}

// Number 0 fails without a message, while another number that is not in the table is reported
// first. In both cases `name` keeps what it held.
Status GetPackageText(int16_t number, char* name) {
  if (number == 0) return Status::UnknownPackage;
  bool found = false;
  LM_TRY(LookUpName(number, name, found));
  return found ? Status::Ok : Lm_Error(Status::UnknownPackage, std::to_string(number));
}

Status ListPackages(LM_LIST_BLOCK*& list) {
  list = nullptr;
  RecordFile table;
  LM_TRY(OpenGlobalTable(table, kTable, Mode::kReadOnly));
  std::vector<LM_PACKAGE_RECORD> packages;
  LM_TRY(WalkAll(table, kNumberKey, AppendTo(packages)));
  // Packages come in the order of their numbers. Of 3000 packages, 2848 go into the first block
  // and 152 into the last.
  return packages.empty() ? MakeEmptyBlock<LM_PACKAGE_RECORD>(list)
                          : MakeChain(packages, kPackagesPerBlock, LastBlock::kTrimmed, list);
}

}  // namespace

extern "C" {

LM_STATUS LM_CREATE_PACKAGE_FILE(const char* path) {
  return Export([&] {
    return path ? CreateGlobalTable(path, LM_PACKAGE_DAT(), Status::FileExists) : Status::BadParameter;
  });
}

LM_STATUS LM_ADD_PACKAGE(const char* name, int16_t* number) {
  return Export([&] { return AddPackage(name, number); });
}

LM_STATUS LM_ASSIGN_PACKAGE(int16_t library_id, int32_t key, int16_t number) {
  return Export([&] { return AssignPackage(library_id, key, number); });
}

LM_STATUS LM_PUT_PACKAGE(int16_t library_id, int32_t key, const char* name, int16_t* number) {
  return Export([&] {
    Trace_Print("LM_Put_Package - lib %d, package - '%s'", library_id, name);
    // The checks in AddPackage come first, so `number` is not null when it is read below. If the
    // assignment then fails, the package stays in the table and the caller still has its number.
    LM_TRY(AddPackage(name, number));
    return AssignPackage(library_id, key, *number);
  });
}

LM_STATUS LM_GET_PACKAGE(int16_t* library_id, int32_t* key, char* object_name, char* name, int16_t* number) {
  return Export([&] {
    if (!library_id || !key || !name || !number) return Status::BadParameter;
    return GetPackage(*library_id, *key, object_name, name, *number);
  });
}

LM_STATUS LM_GET_PACKAGE_TEXT(int16_t number, char* name) {
  return Export([&] { return name ? GetPackageText(number, name) : Status::BadParameter; });
}

LM_STATUS LM_LIST_PACKAGES(LM_LIST_BLOCK** list) {
  return Export([&] { return list ? ListPackages(*list) : Status::BadParameter; });
}

}  // extern "C"

}  // namespace pexin::library
