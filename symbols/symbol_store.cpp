#include "symbols/symbol_store.h"

#include <cstddef>
#include <map>
#include <vector>

#include "platform/bytes.h"
#include "platform/format.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/memory.h"
#include "shared/project.h"
#include "symbols/messages.h"

namespace pexin::symbols {
namespace {

constexpr size_t kNumberSize = sizeof(LM_PIN_NUMBERING);
static_assert(kNumberSize == 4);
// A symbol's model block holds one further byte behind its pin area.
constexpr size_t kByteBehindPinArea = 1;

// What an object holds beside its symbol image, and takes from any symbol written over it: the comment in its
// model's header and the pin numbering. The images of port files bring neither.
struct ObjectExtras {
  std::string comment;
  std::vector<std::string> pins;  // In the model's order.
  platform::Bytes numbering;
  int16_t manufacturer = 0;
  int16_t technology = 0;
  int16_t package = 0;

  bool HasNumbers() const { return manufacturer != 0 || technology != 0 || package != 0; }
};

bool IsBlank(std::string_view number) {
  return number.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

// From an LM_SYMBOL_DATA with its parts.
std::optional<ObjectExtras> DecodeExtras(platform::ByteSpan symbol) {
  platform::ByteReader in(symbol);
  const uint16_t pin_area_size = in.U16();
  const int32_t contour_offset = in.I32();
  const size_t model = sizeof(LM_SYMBOL_DATA);
  in.Seek(model);
  const int16_t descriptor_count = in.I16();
  const int16_t pin_count = in.I16();
  in.Seek(model + offsetof(LM_MODEL_HEADER, comment));
  ObjectExtras extras{.comment = std::string(in.Field(kLmCommentSize))};
  if (descriptor_count < 0 || pin_count < 0) return std::nullopt;
  in.Skip(static_cast<size_t>(descriptor_count) * sizeof(LM_PIN_DESCRIPTOR));
  for (int i = 0; i < pin_count && in.ok(); ++i) extras.pins.emplace_back(in.Text());
  const size_t numbering = model + sizeof(LM_MODEL_HEADER) + pin_area_size + kByteBehindPinArea;
  if (contour_offset < 0 || static_cast<size_t>(contour_offset) < numbering) return std::nullopt;
  in.Seek(numbering);
  const auto bytes = in.Take(static_cast<size_t>(contour_offset) - numbering);
  if (!in.ok()) return std::nullopt;
  extras.numbering.assign(bytes.begin(), bytes.end());
  return extras;
}

// The object of that name, or of that key when it is not 0.
std::optional<ObjectExtras> ReadExtras(int16_t library, std::string_view name, int32_t key) {
  char name_field[kLmNameSize] = {};
  if (key == 0 && !platform::CopyWhole(name, name_field)) return std::nullopt;
  char second_name[kLmNameSize] = {};
  uint16_t size = 0;
  void* data = nullptr;
  const LM_STATUS status = LM_GET_SYMBOL(&library, name_field, &size, &data, second_name, &key);
  const memory::UniqueBlock<void> block(data);
  if (status != kLmOk || !block) return std::nullopt;
  auto extras = DecodeExtras({static_cast<const uint8_t*>(block.get()), size});
  LM_OBJ_INFO info = {};
  if (!extras || LM_GET_OBJ_INFO(library, key, &info) != kLmOk) return std::nullopt;
  extras->manufacturer = info.manufacturer;
  extras->technology = info.technology;
  extras->package = info.package;
  return extras;
}

// A new object has none of them, so only those that are not 0 are written.
bool PutNumbers(int16_t library, std::string name, const ObjectExtras& numbers) {
  if (!numbers.HasNumbers()) return true;
  int32_t key = 0;
  if (LM_GET_OBJECT_ID(&library, name.data(), &key) != kLmOk) return false;
  const auto word = [](int16_t number) { return static_cast<uint32_t>(static_cast<uint16_t>(number)); };
  // The technology in the high word, the manufacturer in the low one, as LM_PUT_TECHMAN takes them.
  constexpr int kWordBits = 16;
  const auto both = static_cast<int32_t>(word(numbers.technology) << kWordBits | word(numbers.manufacturer));
  if (both != 0 && LM_PUT_TECHMAN(library, key, both) != kLmOk) return false;
  return numbers.package == 0 || LM_ASSIGN_PACKAGE(library, key, numbers.package) == kLmOk;
}

// The numbers of `old`'s pins for these pins, found by name; empty when none of them had a number.
platform::Bytes NumberingByName(const ObjectExtras& old, const std::vector<std::string>& pins) {
  if (old.numbering.size() != kNumberSize * old.pins.size()) return {};
  std::multimap<std::string_view, std::string_view> numbers;
  const std::string_view numbering = platform::AsText(old.numbering);
  for (size_t i = 0; i < old.pins.size(); ++i)
    numbers.emplace(old.pins[i], numbering.substr(kNumberSize * i, kNumberSize));

  platform::ByteWriter out;
  bool any = false;
  for (const std::string& pin : pins) {
    const auto found = numbers.find(pin);
    const std::string_view number = found != numbers.end() ? found->second : "";
    any = any || !IsBlank(number);
    out.Field(platform::Format("%4s", std::string(number)), kNumberSize);
    if (found != numbers.end()) numbers.erase(found);
  }
  return any ? out.Finish() : platform::Bytes();
}

int16_t TargetOf(int16_t library) { return library != 0 ? library : PCM_GET_WORK_LIB_ID(); }

LM_LIB_INFO InfoOf(int16_t library) {
  LM_LIB_INFO info = {.access = kLmReadOnly};
  LM_GET_LIB_INFO(library, &info);
  return info;
}

bool IsWritable(int16_t library) {
  const int16_t access = InfoOf(library).access;
  return access != kLmReadOnly && access != kLmReadShared;
}

// Whether its objects may be deleted.
bool IsReadWrite(int16_t library) { return InfoOf(library).access == kLmReadWrite; }

std::vector<std::string> PinNames(const SymbolImage& image) {
  std::vector<std::string> names;
  for (const SymbolImagePin& pin : image.pins) names.push_back(pin.name);
  return names;
}

}  // namespace

bool CheckSymbolName(std::string_view name) {
  if (name.empty()) {
    ShowMessage(text::kEmptyName, Level::Error);
    return false;
  }
  if (name.find_first_of("\\/:") == std::string_view::npos) return true;
  ShowMessage(platform::Format(text::kCannotWrite, std::string(name)), Level::Error);
  return false;
}

SymbolStore::SymbolStore(platform::Module module)
    : module_(std::move(module)),
      get_(module_.Find<decltype(SKLM_Get_Symbol)>("SKLM_Get_Symbol")),
      store_over_(module_.Find<decltype(SKLM_Store_Symbol_Over)>("SKLM_Store_Symbol_Over")) {}

std::optional<SymbolStore> SymbolStore::Load() {
  auto module = platform::Module::Load(sklm_bin::kModuleName);
  if (!module) return std::nullopt;
  SymbolStore store(std::move(*module));
  if (!store.get_ || !store.store_over_) return std::nullopt;
  return store;
}

std::optional<StoredSymbol> SymbolStore::GetStoredSymbol(const std::string& name, int16_t library) const {
  char found_name[kLmNameSize] = {};
  int32_t key = 0;
  const platform::GlobalBlock block(get_(name.c_str(), found_name, &key, &library));
  auto image = DecodeSymbolImage(block.bytes(), ImageForm::Read);
  if (!image) return std::nullopt;
  return StoredSymbol{library, key, std::move(*image)};
}

bool SymbolStore::TakesPlace(int16_t library, const std::optional<StoredSymbol>& replaced) {
  return replaced && replaced->library == TargetOf(library);
}

std::optional<int16_t> SymbolStore::WriteSymbolImage(const SymbolImage& image, int16_t library,
                                                     const std::optional<StoredSymbol>& replaced,
                                                     const RebuiltParts& parts) const {
  const auto fail = [&image](const char* message) {
    ShowMessage(platform::Format(message, image.name), Level::Error);
    return std::nullopt;
  };
  const auto bytes = EncodeSymbolImage(image);
  if (!bytes) return std::nullopt;
  const int16_t target = TargetOf(library);
  if (target == 0 || !sklm_bin::CanStore(bytes->size(), image.pins.size()) ||
      parts.attributes.size() > UINT16_MAX)
    return fail(text::kCannotWrite);
  // Across two libraries the new object is stored first, so that a failure leaves at least the old one.
  const bool moved = replaced && replaced->library != target;
  if (moved && !IsWritable(target)) return fail(text::kCannotWrite);
  if (moved && !IsReadWrite(replaced->library)) return fail(text::kCannotDelete);
  const platform::GlobalBlock block(platform::AllocateGlobal(*bytes));
  if (!block) return fail(text::kCannotWrite);
  // The object that the symbol is written over, or else the one that it replaces.
  auto kept = ReadExtras(target, image.name, 0);
  if (!kept && replaced) kept = ReadExtras(replaced->library, "", replaced->key);
  const platform::Bytes numbering = kept ? NumberingByName(*kept, PinNames(image)) : platform::Bytes();
  const std::string comment = parts.comment.value_or(kept ? kept->comment : "");
  const ObjectExtras numbers = kept.value_or(ObjectExtras());

  const int32_t over = replaced && !moved ? replaced->key : 0;
  const LM_REBUILT_PARTS rebuilt{.netlist_path = parts.netlist_path.c_str(),
                                 .attributes = parts.attributes.data(),
                                 .attributes_size = static_cast<uint32_t>(parts.attributes.size()),
                                 .manufacturer = numbers.manufacturer,
                                 .technology = numbers.technology,
                                 .package = numbers.package};
  bool stored = store_over_(block.handle(), library, over, comment.c_str(),
                            reinterpret_cast<const char*>(numbering.data()),
                            static_cast<int16_t>(numbering.size()), over != 0 ? &rebuilt : nullptr) != 0;
  // The new object in another library gets them before the old one goes.
  if (stored && moved) stored = PutNumbers(target, image.name, numbers);
  const bool deleted = !moved || (stored && LM_DELETE_OBJECT(replaced->library, replaced->key) == kLmOk);
  LM_CLOSE_FILES();
  if (!stored) return fail(over != 0 && !IsReadWrite(target) ? text::kCannotDelete : text::kCannotWrite);
  if (!deleted) return fail(text::kCannotDelete);
  return target;
}

LibraryHold::LibraryHold(int16_t library, HeldQuestions& questions) : messages_(&questions) {
  if (library == 0) library = PCM_GET_WORK_LIB_ID();
  // A library that cannot be held is left to the calls that follow, which say why they fail.
  const LM_STATUS status = LM_HOLD_LIB(library, 1);
  if (status == kLmOk) library_ = library;
  busy_ = status == kLmLocked;
}

LibraryHold::~LibraryHold() {
  if (library_ != 0) LM_HOLD_LIB(library_, 0);
}

}  // namespace pexin::symbols
