/*
 * Fills a library with one object of each sort and reads it back as text that can be compared.
 * FillLibrary stores the samples. ReadLibrary walks the objects and joins, for each name, the
 * digests of the parts it reads; ReadEveryAnswer adds the answers of the remaining calls. A read
 * that fails puts its status into the text instead of throwing, so that damaged or half-written
 * libraries can be compared as well. Both end by closing the library's files.
 */
#include "library/tests/library_state.h"

#include <algorithm>
#include <functional>
#include <regex>
#include <stdexcept>

#include "platform/bytes.h"
#include "platform/format.h"
#include "platform/path.h"
#include "shared/memory.h"
#include "testing/scratch_home.h"

namespace pexin::testing {
namespace {

using platform::Format;

// Filling must succeed completely, so unlike the readers it throws.
void Require(LM_STATUS status) {
  if (status != kLmOk) throw std::runtime_error(Format("filling the library: status %d", status));
}

// Short enough for a failed comparison to be read.
std::string Digest(const char* what, int status, std::string_view bytes) {
  // The bytes are left out after a failure, as their contents mean nothing then.
  if (status != kLmOk) return Format(" %s: status %d;", what, status);
  // std::hash promises equal values within one run of a program only, so digests must not be
  // stored and compared with those of another run.
  return Format(" %s: %d bytes %x;", what, bytes.size(), std::hash<std::string_view>()(bytes));
}

// For calls that allocate their answer. Size is named by the caller because the calls differ in
// the width of the size they write, and a lambda does not let it be deduced.
template <typename Size>
std::string DigestOfBlock(const char* what, const std::function<LM_STATUS(Size*, void**)>& read) {
  Size size = 0;
  void* block = nullptr;
  const LM_STATUS status = read(&size, &block);
  // Takes over the block straight away, so that it is freed even when the status is an error.
  const memory::UniqueBlock<char> bytes(static_cast<char*>(block));
  // Without a block the length is 0, whatever the call wrote into size.
  return Digest(what, status, {bytes.get(), bytes ? static_cast<size_t>(size) : 0});
}

// Reads into a zeroed buffer that takes any part.
std::string DigestOfBuffer(const char* what, const std::function<LM_STATUS(char*)>& read) {
  static std::string buffer;
  // 131072 zero bytes. The digest covers the whole buffer, since these calls do not tell how much
  // they wrote, so bytes left from the previous read would change it.
  buffer.assign(size_t{2} << 16, '\0');
  const LM_STATUS status = read(buffer.data());
  return Digest(what, status, buffer);
}

std::string ReadImages(int16_t id, int32_t key) {
  // The names are left empty, and the key selects the object.
  char name[kLmNameSize] = {};
  char second_name[kLmNameSize] = {};
  return DigestOfBlock<uint16_t>("symbol",
                                 [&](uint16_t* size, void** block) {
                                   return LM_GET_SYMBOL(&id, name, size, block, second_name, &key);
                                 }) +
         DigestOfBlock<int32_t>(
             "block", [&](int32_t* size, void** block) { return LM_GET_BLOCK(&id, key, size, block); }) +
         DigestOfBlock<uint16_t>("text", [&](uint16_t* size, void** block) {
           return LM_GET_SIMPLE_OBJECT(&id, name, size, block, &key);
         });
}

std::string ReadSmallParts(int16_t id, int32_t key) {
  char source[kLmPathSize] = {};
  const LM_STATUS found = LM_GET_MAP_PATH(id, key, source);
  // The source goes in by file name and contents, without its directory, so that a library moved
  // elsewhere compares equal. A file that cannot be read counts as empty.
  return Digest("source", found,
                std::string(platform::NamePart(source)) + platform::ReadFileText(source).value_or("")) +
         DigestOfBuffer("generics", [&](char* buffer) { return LM_GET_GEN_DESCR_VAL(id, key, buffer); }) +
         DigestOfBuffer("state", [&](char* buffer) { return LM_GET_INITIAL_STATE(id, key, buffer); }) +
         DigestOfBuffer("screen", [&](char* buffer) {
           int16_t size = 0;
           // LM_GET_SCREEN_DESCR takes neither an id nor a key; it hands out what this call has
           // just looked up, so the two must stay together and in this order.
           const LM_STATUS status = LM_GET_SCREEN_DESCR_SIZE(id, key, &size);
           LM_GET_SCREEN_DESCR(size, buffer);
           return status;
         });
}

std::string ReadModel(int16_t id, const char* name) {
  int32_t key = 0;
  int32_t model = 0;
  int32_t model_size = 0;
  int32_t netlist = 0;
  int32_t netlist_size = 0;
  int32_t loading = 0;
  LM_MODEL_KIND kind = 0;
  // Gives the positions and sizes that the reads below use. When it fails they stay 0, and the
  // netlist is not read.
  const LM_STATUS status =
      LM_GET_MODEL_NETLIST_INFO(&id, name, &key, &model, &model_size, &netlist, &netlist_size, &kind, nullptr,
                                nullptr, nullptr, &loading, nullptr);
  std::string netlist_bytes;
  int16_t handle = 0;
  if (netlist_size > 0 && LM_GET_NETLIST(id, &handle) == kLmOk) {
    platform::File file = *platform::File::FromHandle(handle);
    // The netlist lies somewhere inside a file shared with other objects: the read starts at its
    // position, runs to the end of the file and is then cut to the netlist's size.
    file.Seek(netlist);
    netlist_bytes =
        platform::AsText(file.ReadRest().value_or({})).substr(0, static_cast<size_t>(netlist_size));
  }
  return Digest("netlist", status, netlist_bytes) +
         DigestOfBuffer("model",
                        [&](char* buffer) {
                          // The low 16 bits of the size are passed on: 0x10010 becomes 16.
                          return LM_GET_MODEL_DATA(id, model, model_size & 0xFFFF, buffer, nullptr, 0);
                        }) +
         DigestOfBuffer("loading",
                        [&](char* buffer) { return LM_GET_LOADING(id, loading, INT16_MAX, buffer); });
}

// Where a part lies is not compared, only whether a read hands out a position at all.
const char* Place(int32_t position) { return position != 0 ? "set" : "none"; }

// Takes over the block, like DigestOfBlock, for calls that give no size, so the caller has to
// supply it.
std::string DigestOfHandedOut(const char* what, LM_STATUS status, void* block, size_t size) {
  const memory::UniqueBlock<char> bytes(static_cast<char*>(block));
  return Digest(what, status, {bytes.get(), bytes ? size : 0});
}

// A name as the exports take it, in a zero-padded field.
std::string NameField(const std::string& name) {
  std::string field = name;
  field.resize(kLmNameSize);
  return field;
}

// The header and the pin area, whose length heads the symbol image.
size_t PinBlockSize(int16_t id, int32_t key) {
  // The calls that hand out pins do not tell the length, so it is worked out from the symbol
  // image. Its first 16-bit number is the size of the pin area: 30 there gives the size of the
  // header plus 30.
  char name[kLmNameSize] = {};
  uint16_t size = 0;
  void* block = nullptr;
  const LM_STATUS status = LM_GET_SYMBOL(&id, name, &size, &block, nullptr, &key);
  const memory::UniqueBlock<uint8_t> symbol(static_cast<uint8_t*>(block));
  if (status != kLmOk || !symbol) return 0;
  platform::ByteReader in({symbol.get(), size});
  const uint16_t pin_area_size = in.U16();
  // An image too short for that number gives 0, as a failed read does.
  return in.ok() ? sizeof(LM_MODEL_HEADER) + pin_area_size : 0;
}

std::string ReadTypesAndInformation(int16_t id, int32_t key, const std::string& name) {
  // Starts at a value of -1, so that an output which the call left alone shows in the text.
  LM_OBJ_TYPE by_key = -1;
  LM_OBJ_TYPE by_name = -1;
  int16_t library = id;
  std::string name_buffer = NameField(name);
  const LM_STATUS key_status = LM_GET_OBJECT_TYPE(id, key, &by_key);
  const LM_STATUS name_status = LM_GET_OBJECT_TYPE_EX(&library, name_buffer.data(), &by_name);

  int32_t found = 0;
  int32_t model = 0;
  int32_t model_size = 0;
  int32_t netlist = 0;
  int32_t netlist_size = -1;
  int32_t numbering = 0;
  int32_t loading = 0;
  int32_t attribute = 0;
  int16_t descriptors_size = 0;
  int16_t values_size = 0;
  LM_MODEL_KIND kind = -1;
  // Set again before each lookup, because the calls take the id by pointer and may change it.
  library = id;
  const LM_STATUS info_status =
      LM_GET_MODEL_INFO(&library, name_buffer.data(), &found, &model, &model_size, &netlist, &kind,
                        &descriptors_size, &values_size, &numbering, &loading, &attribute);
  library = id;
  // Asked for the netlist's size alone, which the call above does not give; the rest is passed as
  // null.
  LM_GET_MODEL_NETLIST_INFO(&library, name_buffer.data(), &found, nullptr, nullptr, nullptr, &netlist_size,
                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

  LM_OBJ_INFO info{};
  const LM_STATUS object_status = LM_GET_OBJ_INFO(id, key, &info);
  return Format(
             " types %d %d (%d %d); model info %d: kind %d, sizes %d %d %d %d, attribute %d, model %s, "
             "netlist %s, numbering %s, loading %s;",
             key_status, +by_key, name_status, +by_name, info_status, +kind, model_size, netlist_size,
             descriptors_size, values_size, attribute, Place(model), Place(netlist), Place(numbering),
             Place(loading)) +
         Format(" info %d: kind %d, part %s, attribute %d, netlist %d, type %d, state %d, numbers %d %d %d;",
                object_status, +info.kind, +info.second_name, +info.attribute, +info.has_netlist, +info.type,
                +info.has_initial_state, +info.manufacturer, +info.technology, +info.package) +
         DigestOfBuffer(
             "numbering",
             [&](char* buffer) { return LM_GET_PIN_NUMBERING(id, numbering, INT16_MAX, buffer); }) +
         DigestOfBlock<int32_t>("generic", [&](int32_t* size, void** block) {
           *size = static_cast<uint16_t>(descriptors_size) + static_cast<uint16_t>(values_size);
           // This call gives no size, so the sum of the two sizes from the model info stands in
           // for it. They are signed 16-bit numbers, and the casts keep large ones positive:
           // -25536 counts as 40000.
           return LM_GET_GENERIC(id, key, block);
         });
}

std::string ReadPinsAndFlags(int16_t id, int32_t key) {
  // Measured once for both of the pin reads below.
  const size_t pin_block = PinBlockSize(id, key);
  void* block = nullptr;
  const LM_STATUS descriptors = LM_GET_PIN_DESCRIPTORS(id, key, &block);
  std::string answers = DigestOfHandedOut("pins", descriptors, block, pin_block);
  int16_t has_numbering = -1;
  // DigestOfHandedOut has freed the first block. If the next call failed without writing the
  // pointer, the old one would be freed twice.
  block = nullptr;
  const LM_STATUS pins = LM_GET_PIN(id, key, &block, &has_numbering);
  answers += DigestOfHandedOut("pins and numbering", pins, block, pin_block) +
             Format(" with numbering %d;", has_numbering);

  int16_t state_size = -1;
  int16_t has_netlist = -1;
  // One byte longer than the field, so that a full comment still ends in a zero.
  char comment[kLmCommentSize + 1] = {};
  const LM_STATUS state = LM_GET_INI_SIZE(id, key, &state_size);
  const LM_STATUS netlist = LM_IF_BLOCK(id, key, &has_netlist);
  const LM_STATUS commented = LM_GET_OBJ_COMMENT(id, key, comment);
  answers += Format(" state size %d: %d; netlist %d: %d; comment %d: %s;", state, state_size, netlist,
                    has_netlist, commented, comment);

  int16_t library = id;
  block = nullptr;
  const LM_STATUS contents = LM_GET_CONT_AND_SHEET(&library, key, 1, 0, &block);
  // This block starts with its own length as a 32-bit number.
  const size_t contents_size = block ? static_cast<size_t>(*static_cast<const int32_t*>(block)) : 0;
  return answers + DigestOfHandedOut("contents", contents, block, contents_size);
}

std::string ReadTechnologies(int16_t id, int32_t key) {
  int16_t count = 0;
  const LM_STATUS status = LM_GET_TECHNOLOGY_LIST_SIZE(id, key, &count);
  // A negative count gives an empty list. The list call takes no id or key, so it must follow the
  // size call directly.
  std::vector<LM_TECH_ENTRY> entries(static_cast<size_t>(std::max<int16_t>(count, 0)));
  LM_GET_TECHNOLOGY_LIST(count, entries.data());
  std::vector<std::string> names;
  for (const LM_TECH_ENTRY& entry : entries) names.emplace_back(entry.name);
  // The order in which the library lists the technologies is not part of the comparison.
  std::ranges::sort(names);
  std::string answer = Format(" technologies %d:", status);
  for (const std::string& name : names) answer += " " + name;
  return answer + ";";
}

}  // namespace

// The comment goes into the second contour too, so that gates with different comments differ in
// more than one part. The numbering has four characters for each of three pins, the first contour
// three.
samples::Symbol GateSymbol(const std::string& comment) {
  return {.comment = comment,
          .numbering = "1   2   3   ",
          .contour_first = "aaabbbyyy",
          .contour_second = "drawing " + comment};
}

LM_STATUS StoreSymbol(int16_t library_id, const std::vector<std::string>& names,
                      const samples::Symbol& symbol) {
  std::string entries;
  // The call takes the names as fields of fixed width. A name longer than kLmNameSize would wrap
  // the subtraction around, and the string would throw.
  for (const std::string& name : names) entries += name + std::string(kLmNameSize - name.size(), '\0');
  // The size is in bytes: two names make twice kLmNameSize. The temporary from Bytes() lives until
  // the call has returned.
  return LM_PUT_SYMBOL(nullptr, library_id, entries.data(), static_cast<int16_t>(entries.size()), nullptr, 0,
                       reinterpret_cast<const LM_SYMBOL_DATA*>(symbol.Bytes().data()));
}

LM_STATUS StoreBlock(int16_t library_id, std::string name, const samples::Block& block) {
  int32_t key = 0;
  // A buffer of its own, since both names are passed as writable.
  std::string second_name = name;
  return LM_PUT_BLOCK_M(nullptr, library_id, name.data(), second_name.data(),
                        reinterpret_cast<const LM_BLOCK_FILE*>(block.Bytes().data()), &key);
}

LM_STATUS StoreText(int16_t library_id, int32_t key, const std::string& text) {
  // With the name empty, the key says which object gets the text.
  char no_name[kLmNameSize] = {};
  return LM_PUT_SIMPLE_OBJECT(nullptr, library_id, no_name, static_cast<uint32_t>(text.size()), text.data(),
                              &key);
}

// Needs a new library. Keys are handed out in the order of storing, so the calls that create
// objects must keep their order for kAnd2, kNand2 and kMacro to mean the objects they are used for
// below.
void FillLibrary(int16_t library_id) {
  WriteFile("C:\\IN\\STATE", samples::Pattern(300, 1));
  WriteFile("C:\\IN\\SCREEN", samples::ScreenFile({"AND2", "NAND2"}, samples::Pattern(200, 2)));
  WriteFile("C:\\IN\\NETLIST", samples::Pattern(3000, 3));
  WriteFile("C:\\IN\\COUNTER.VHD", "entity counter");
  WriteFile("C:\\IN\\CODE",
            samples::CodeFile{.models = {{"COUNTER", "loading", "1   2   3   ", "slow values"},
                                         {"FASTER", "loading", "1   2   3   ", "fast values"}},
                              .generic_descriptors = "generic descriptors"}
                .Bytes());

  Require(StoreSymbol(library_id, {"AND2", "NAND2"}, GateSymbol("gate")));
  // At 33,000 bytes the schematic is longer than a signed 16-bit size can express.
  Require(StoreBlock(library_id, "MACRO",
                     {.symbol = GateSymbol("macro"), .schematic = samples::Pattern(33'000, 4)}));
  Require(LM_PUT_CODE(nullptr, library_id, "C:\\IN\\CODE", "C:\\IN\\COUNTER.VHD"));
  Require(StoreText(library_id, kAnd2, "==TYPE\0331,0,rgb0,0,0,0,0,0=AND\0330,0,rgb0,0,0,0,0,0\n"));
  Require(LM_PUT_INI(nullptr, library_id, kNand2, "C:\\IN\\STATE"));
  Require(LM_PUT_SCREEN_DESCR(nullptr, library_id, "C:\\IN\\SCREEN"));
  Require(LM_PUT_NETLIST(nullptr, library_id, kMacro, "C:\\IN\\NETLIST"));
}

LibraryState ReadLibrary(int16_t library_id) {
  std::vector<LM_OBJ_INFO> objects;
  LM_OBJ_INFO info{};
  // The walk keeps its place inside the library, as LM_GET_NEXT_OBJ takes no position. The objects
  // are therefore collected first and their parts read afterwards, when those reads can no longer
  // disturb it.
  LM_STATUS status = LM_GET_FIRST_OBJ(library_id, &info, kLmNameOrder);
  // The end of the walk is a key of 0 with a good status; a bad status ends it too.
  for (; status == kLmOk && info.key != 0; status = LM_GET_NEXT_OBJ(library_id, &info))
    objects.push_back(info);

  LibraryState state;
  // A walk that broke off leaves an entry of its own, so that the state differs from that of a
  // library which is merely shorter.
  if (status != kLmOk) state["(walk)"] = Format("status %d", status);
  for (const LM_OBJ_INFO& object : objects) {
    state[object.name] = Format("key %d, type %d, part %s, attribute %d, numbers %d %d %d;", +object.key,
                                +object.type, +object.second_name, +object.attribute, +object.manufacturer,
                                +object.technology, +object.package) +
                         ReadImages(library_id, object.key) + ReadSmallParts(library_id, object.key) +
                         ReadModel(library_id, object.name);
  }
  LM_CLOSE_ALL_FILES();
  return state;
}

LibraryState ReadEveryAnswer(int16_t library_id, Family family) {
  LibraryState state = ReadLibrary(library_id);
  for (auto& [name, answers] : state) {
    int16_t library = library_id;
    std::string name_buffer = NameField(name);
    int32_t key = 0;
    // Skips an entry that is no object, such as "(walk)".
    if (LM_GET_OBJECT_ID(&library, name_buffer.data(), &key) != kLmOk) continue;
    // Drops the key at the front, so that libraries which numbered the same objects differently
    // compare equal: "key 12, type 1, ..." becomes "type 1, ...".
    answers = std::regex_replace(answers, std::regex("^key -?[0-9]+, "), "") +
              ReadTypesAndInformation(library_id, key, name) + ReadPinsAndFlags(library_id, key);
    // Technologies are asked for in the listed family alone.
    if (family == Family::kListed) answers += ReadTechnologies(library_id, key);
  }
  LM_CLOSE_ALL_FILES();
  return state;
}

}  // namespace pexin::testing
