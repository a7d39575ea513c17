/*
 * Fetches symbols from the library manager and stores them there, with images passed in and out as
 * global memory blocks. A read goes through Fetch, then ModelOrder, and ends in a new block in
 * read form. A write encodes the image, puts or replaces the object, and then uses Fetch again to
 * see what was really stored. The exported functions check their arguments and run the work under
 * Guard, with 0 as the result for failure.
 */
#include "shared/sklm_bin.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "environment/sklm_bin/symbol_data.h"
#include "platform/export_guard.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/memory.h"
#include "shared/project.h"

namespace pexin::sklm_bin {
namespace {

// Names an object as the library manager's reads do: by key, or by name when the key is 0.
struct ObjectRef {
  int16_t library = 0;
  int32_t key = 0;
  // Fetch lets the library manager write to all three members, so after a read they tell which
  // object was found.
  char name[kLmNameSize] = {};
};

// The views in `symbol` point into the memory of `block`, so the two are kept and moved together.
struct Fetched {
  memory::UniqueBlock<void> block;
  SymbolData symbol;
};

std::optional<Fetched> Fetch(ObjectRef& object) {
  uint16_t size = 0;
  void* data = nullptr;
  char second_name[kLmNameSize] = {};
  const LM_STATUS status =
      LM_GET_SYMBOL(&object.library, object.name, &size, &data, second_name, &object.key);
  // Takes ownership before the status is looked at, so that every return below releases the block.
  memory::UniqueBlock<void> block(data);
  if (status != kLmOk || !block) return std::nullopt;
  auto symbol = DecodeSymbolData({static_cast<const uint8_t*>(data), size});
  if (!symbol) return std::nullopt;
  return Fetched{std::move(block), std::move(*symbol)};
}

// A symbol that was stored over a code model has left that model's pin order as it was.
std::vector<size_t> ModelOrder(const SymbolImage& image, const std::vector<std::string_view>& model_pins) {
  // Pin names may repeat. A multimap keeps equal names in the order of insertion, so they are
  // handed out in image order. With image pins A, B, Y and model pins Y, B, A the result is 2, 1,
  // 0.
  std::multimap<std::string_view, size_t> image_pins;
  for (size_t i = 0; i < image.pins.size(); ++i) image_pins.emplace(image.pins[i].name, i);
  std::vector<size_t> order;
  for (const std::string_view name : model_pins) {
    const auto [first, last] = image_pins.equal_range(name);
    if (first == last) continue;
    order.push_back(first->second);
    // Each image pin is used once; a second model pin of the same name gets the next one.
    image_pins.erase(first);
  }
  // A pin left over here would be missing from the order, so the image's own order 0, 1, 2...
  // replaces the partial one.
  if (!image_pins.empty()) {  // The model is not the image's after all.
    order.resize(image.pins.size());
    std::iota(order.begin(), order.end(), 0);
  }
  return order;
}

// Fails for an empty name and for one that does not fit the buffer, rather than cutting it and
// naming another object.
bool SetName(ObjectRef& object, std::string_view name) {
  return !name.empty() && platform::CopyWhole(platform::ToUpper(name), object.name);
}

// A key other than 0 decides alone, and the name is then not looked at. The outputs are set only
// after the block is allocated, so a failed call leaves the caller's values as they were.
platform::GlobalHandle GetSymbol(std::string_view name, char* found_name, int32_t& key, int16_t& library) {
  ObjectRef object{.library = library, .key = key};
  if (key == 0 && !SetName(object, name)) return 0;
  const auto fetched = Fetch(object);
  if (!fetched) return 0;
  const auto image = DecodeSymbolImage(fetched->symbol.image, ImageForm::Write);
  if (!image) return 0;

  const platform::GlobalHandle block = platform::AllocateGlobal(
      ToReadForm(fetched->symbol.image, ModelOrder(*image, fetched->symbol.model_pins)));
  if (block == 0) return 0;
  key = object.key;
  library = object.library;
  if (found_name) platform::CopyCut(object.name, {found_name, kLmNameSize});
  return block;
}

// Over the object `key` when that is not 0.
bool WriteSymbol(platform::ByteSpan bytes, int16_t library, int32_t key = 0, const CarriedParts& carried = {},
                 const LM_REBUILT_PARTS* parts = nullptr) {
  const auto image = DecodeSymbolImage(bytes, ImageForm::Write);
  ObjectRef object{.library = library != 0 ? library : PCM_GET_WORK_LIB_ID()};
  // CanStore has to pass before EncodeSymbolData, which narrows sizes and counts to 16 bits.
  if (!image || !CanStore(bytes.size(), image->pins.size()) || !SetName(object, image->name)) return false;
  const auto data = EncodeSymbolData(*image, bytes, carried);
  const auto* symbol = reinterpret_cast<const LM_SYMBOL_DATA*>(data.data());
  const LM_STATUS status =
      key != 0 ? LM_REPLACE_SYMBOL(object.library, key, object.name, symbol, parts)
               : LM_PUT_SYMBOL(nullptr, object.library, object.name, kLmNameSize, nullptr, 0, symbol);
  // What follows the commit of a replacement may fail when the new object is already stored.
  if (status != kLmOk && key == 0) return false;

  // The status does not tell whether the user refused to overwrite.
  const auto stored = Fetch(object);
  LM_CLOSE_FILES();
  // The object's key was still 0 when it was fetched, so it was found by name and brought its
  // current key. After a replacement the old key means that nothing was replaced, even if the
  // bytes are equal.
  return stored && std::ranges::equal(stored->symbol.image, bytes) && (key == 0 || object.key != key);
}

}  // namespace
}  // namespace pexin::sklm_bin

using pexin::platform::GlobalHandle;
using pexin::platform::Guard;

// `key` and `library` are both input and output, so neither may be null; `found_name` may be.
GlobalHandle SKLM_Get_Symbol(const char* name, char* found_name, int32_t* key, int16_t* library) {
  if (!key || !library) return 0;
  return Guard<GlobalHandle>(0, [&] {
    return pexin::sklm_bin::GetSymbol(pexin::platform::TextOf(name), found_name, *key, *library);
  });
}

int16_t SKLM_Write_Symbol_To_LM(GlobalHandle image, int16_t library, int16_t, int16_t) {
  return Guard<int16_t>(
      0, [&] { return pexin::sklm_bin::WriteSymbol(pexin::platform::GlobalBytes(image), library); });
}

int16_t SKLM_Store_Symbol_Over(GlobalHandle image, int16_t library, int32_t key, const char* comment,
                               const char* numbers, int16_t numbers_size, const LM_REBUILT_PARTS* parts) {
  // A negative size would turn into a huge one in the cast below. `parts` go only to
  // LM_REPLACE_SYMBOL, so they need a key.
  if (numbers_size < 0 || (numbers_size > 0 && !numbers) || (key == 0 && parts)) return 0;
  return Guard<int16_t>(0, [&] {
    const pexin::sklm_bin::CarriedParts carried{
        .comment = pexin::platform::TextOf(comment),
        .numbering = {reinterpret_cast<const uint8_t*>(numbers), static_cast<size_t>(numbers_size)}};
    return pexin::sklm_bin::WriteSymbol(pexin::platform::GlobalBytes(image), library, key, carried, parts);
  });
}
