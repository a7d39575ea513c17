/*
 * Turns the C-style exports into calls that take and return strings, so that a test can compare
 * results directly. The put helpers pass the bytes as raw structures or through one input file,
 * which each call of Input overwrites. The symbol, block and text getters hand the returned block
 * to Taken, which owns it and turns a failing status into text. A last group opens the record
 * files directly, to read or set directory fields and to insert or count records, and throws when
 * a step fails.
 */
#include "library/objects/tests/objects_fixture.h"

#include <stdexcept>

#include "platform/records/file.h"
#include "shared/memory.h"

namespace pexin::library {
namespace {

using platform::AsBytes;
using platform::AsText;
using platform::ByteReader;

void Require(records::Status status) {
  if (status != records::Status::Ok) throw std::runtime_error("record status " + std::to_string(int(status)));
}

void Open(records::File& file, const std::string& extension) {
  Require(file.Open(testing::HostPath(testing::kWorkLibrary + extension), records::Mode::kNormal));
}

// Leaves dir open and standing on the record it found, which SetField needs for its Update. The
// name is looked up as given, so tests pass it in the upper case the directory holds.
std::string DirectoryRecord(records::File& dir, const std::string& name) {
  constexpr int kNameKey = 2;
  Open(dir, ".DIR");
  platform::Bytes record;
  Require(dir.GetEqual(kNameKey, AsBytes(name), record));
  return std::string(AsText(record));
}

}  // namespace

const char* ObjectsFixture::Input(const std::string& bytes) {
  testing::WriteFile(kInputFile, bytes);
  return kInputFile;
}

std::string ObjectsFixture::LibraryFile(const std::string& extension) {
  return testing::ReadFile(testing::kWorkLibrary + extension);
}

std::string ObjectsFixture::AllFiles() {
  std::string all;
  for (const std::string& name : platform::ListFiles(testing::kWorkLibraryDirectory)) {
    const std::string contents = testing::ReadFile(testing::kWorkLibraryDirectory + name);
    all += name + " " + std::to_string(std::hash<std::string>()(contents)) + "\n";
  }
  return all;
}

// The file opens with a four-byte count, which the tests expect to cover the bytes still in use:
// after an 11-byte netlist is replaced by a 3-byte one, .NET gives 3.
int32_t ObjectsFixture::LiveBytes(const std::string& extension) {
  return ByteReader(AsBytes(LibraryFile(extension))).I32();
}

LM_STATUS ObjectsFixture::PutSymbol(const std::vector<std::string>& names, const std::string& bytes) {
  std::string entries;
  // Entries have a fixed width, so each name is filled up with zeros. A name longer than
  // kLmNameSize would wrap the unsigned subtraction and ask for a huge string.
  for (const std::string& name : names) entries += name + std::string(kLmNameSize - name.size(), '\0');
  return LM_PUT_SYMBOL(nullptr, library_, entries.data(), static_cast<int16_t>(entries.size()), nullptr, 0,
                       reinterpret_cast<const LM_SYMBOL_DATA*>(bytes.data()));
}

LM_STATUS ObjectsFixture::PutBlock(std::string name, const samples::Block& block) {
  int32_t key = 0;
  return LM_PUT_BLOCK_M(nullptr, library_, name.data(), nullptr,
                        reinterpret_cast<const LM_BLOCK_FILE*>(block.Bytes().data()), &key);
}

LM_STATUS ObjectsFixture::PutCode(const samples::CodeFile& code, const char* source) {
  return LM_PUT_CODE(nullptr, library_, Input(code.Bytes()), source);
}

LM_STATUS ObjectsFixture::PutText(std::string name, const std::string& text) {
  const int32_t key = 0;
  return LM_PUT_SIMPLE_OBJECT(nullptr, library_, name.data(), static_cast<uint32_t>(text.size()), text.data(),
                              &key);
}

LM_STATUS ObjectsFixture::PutSchematic(std::string name, const std::string& schematic) {
  return LM_PUT_BLOCK_SCHEMATIC(nullptr, library_, name.data(), Input(schematic),
                                static_cast<int32_t>(schematic.size()), 0);
}

int32_t ObjectsFixture::Key(std::string name) {
  int16_t library = library_;
  int32_t key = 0;
  LM_GET_OBJECT_ID(&library, name.data(), &key);
  return key;
}

ModelInfo ObjectsFixture::Info(const std::string& name) {
  ModelInfo i{.library_id = library_};
  i.status = LM_GET_MODEL_NETLIST_INFO(
      &i.library_id, name.c_str(), &i.key, &i.model_offset, &i.model_size, &i.netlist_offset, &i.netlist_size,
      &i.kind, &i.descriptors_size, &i.values_size, &i.numbering_position, &i.loading_position, &i.attribute);
  return i;
}

LM_OBJ_INFO ObjectsFixture::ObjectInfo(const std::string& name) {
  LM_OBJ_INFO info{};
  EXPECT_EQ(LM_GET_OBJ_INFO(library_, Key(name), &info), kLmOk) << name;
  return info;
}

// Ownership is taken before the status is looked at, so a block that comes with an error is freed
// too. Zeros inside the block are kept, because size and not a terminator sets the length; a null
// block gives an empty string.
std::string ObjectsFixture::Taken(LM_STATUS status, void* block, size_t size) {
  const memory::UniqueBlock<char> owned(static_cast<char*>(block));
  if (status != kLmOk) return Failure(status);
  return owned ? std::string(owned.get(), size) : std::string();
}

std::string ObjectsFixture::GetSymbol(std::string name) {
  int16_t library = library_;
  int32_t key = 0;
  uint16_t size = 0;
  void* symbol = nullptr;
  char second_name[kLmNameSize];
  const LM_STATUS status = LM_GET_SYMBOL(&library, name.data(), &size, &symbol, second_name, &key);
  return Taken(status, symbol, size);
}

std::string ObjectsFixture::GetBlock(const std::string& name) {
  int16_t library = library_;
  int32_t size = 0;
  void* image = nullptr;
  const LM_STATUS status = LM_GET_BLOCK(&library, Key(name), &size, &image);
  return Taken(status, image, static_cast<size_t>(size));
}

std::string ObjectsFixture::GetText(std::string name) {
  int16_t library = library_;
  int32_t key = 0;
  uint16_t size = 0;
  void* text = nullptr;
  const LM_STATUS status = LM_GET_SIMPLE_OBJECT(&library, name.data(), &size, &text, &key);
  return Taken(status, text, size);
}

std::string ObjectsFixture::GetNetlist(const std::string& name) {
  constexpr char kOutput[] = "C:\\NETLIST.TMP";
  const int16_t written = LM_GET_NETLIST_FILE(library_, name.c_str(), kOutput);
  // This export reports success as 1, so a 0 is a failure too: an object without a netlist reads
  // as "status 0".
  return written == 1 ? testing::ReadFile(kOutput) : Failure(written);
}

int32_t ObjectsFixture::Field(const std::string& name, DirField field) {
  records::File dir;
  // Reads four bytes from the field's offset. kKindField is two bytes wide, so reading it this way
  // would take in the start of the name at 6.
  return ByteReader(AsBytes(DirectoryRecord(dir, name).substr(field))).I32();
}

void ObjectsFixture::SetField(const std::string& name, DirField field, int32_t value) {
  records::File dir;
  const std::string record = DirectoryRecord(dir, name);
  // Update rewrites the record that DirectoryRecord has just found through the same dir. The kind
  // gets two bytes: four at offset 4 would run over the name, which begins at 6.
  Require(dir.Update(AsBytes(samples::Patched(record, field, value, field == kKindField ? 2 : 4))));
}

int32_t ObjectsFixture::InsertRecord(const std::string& extension, const std::string& bytes) {
  records::File file;
  Open(file, extension);
  Require(file.Insert(AsBytes(bytes)));
  // The position is asked for right after Insert, while the new record is the current one.
  records::Position position = 0;
  Require(file.GetPosition(position));
  return position;
}

int32_t ObjectsFixture::RecordCount(const std::string& extension) {
  records::File file;
  Open(file, extension);
  int32_t count = 0;
  Require(file.Count(count));
  return count;
}

}  // namespace pexin::library
