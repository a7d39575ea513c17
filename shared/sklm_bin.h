// SKLM_BIN, the outside module that keeps symbol images (shared/symbol_image.h) in design libraries.
// Its calls are made inside the host's session with the library manager.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/global_memory.h"
#include "shared/library/object_writes.h"

extern "C" {

// Ordinal 1. Fetches a symbol: by `*key` when that is not 0 (`name` may then be null or empty), else
// by `name`; from `*library`, or from the project's libraries in their order when that is 0.
//
// Returns the image in read form, with its pins in the order of the object's model, in a global block
// that the caller frees. `*key` and `*library` then name the object, and `found_name` (25
// bytes, or null) holds its name. Returns 0, and changes nothing, when there is no such object or
// it has no symbol. Like every read it leaves the library open for the caller's LM_CLOSE_FILES.
//
//   const platform::GlobalBlock block(SKLM_Get_Symbol("AND2", nullptr, &key, &library));
//   auto image = DecodeSymbolImage(block.bytes(), ImageForm::Read);
pexin::platform::GlobalHandle SKLM_Get_Symbol(const char* name, char* found_name, int32_t* key,
                                              int16_t* library);

// Stores an image in write form under its own name (1 to 24 characters) in `library`, or in the work
// library when that is 0, together with a model that has the image's pins. The image stays the
// caller's. Returns nonzero when the library now holds this image; 0 also when the user refused to
// overwrite an object with other pins. The last two arguments are not read.
int16_t SKLM_Write_Symbol_To_LM(pexin::platform::GlobalHandle image, int16_t library, int16_t, int16_t);

// As SKLM_Write_Symbol_To_LM, but the object also gets `comment` (null or empty for none) in its model and,
// unless the image's pins have numbers, `numbers` as its pin numbering: four characters for each of the
// image's pins, in their order, `numbers_size` bytes in all (0 for none). With `key` not 0 the symbol takes
// the place of the object of that key in one step of the library, without a question (LM_REPLACE_SYMBOL),
// and gets a new key and the `parts` (null for none) in that step; nonzero then means that it did. With `key`
// 0 the parts must be null.
int16_t SKLM_Store_Symbol_Over(pexin::platform::GlobalHandle image, int16_t library, int32_t key,
                               const char* comment, const char* numbers, int16_t numbers_size,
                               const LM_REBUILT_PARTS* parts);

}  // extern "C"

namespace pexin::sklm_bin {

inline constexpr char kModuleName[] = "SKLM_BIN.DLL";
inline constexpr size_t kMaxSymbolName = 24;

// The size limit: a library hands a symbol back with a 16-bit length, which covers the image, the
// model's header, and each pin's descriptor, name, number and contour entry.
constexpr bool CanStore(size_t image_size, size_t pin_count) {
  constexpr size_t kFixedPart = 164;
  constexpr size_t kPerPin = 30;
  return kFixedPart + kPerPin * pin_count + image_size <= UINT16_MAX;
}

}  // namespace pexin::sklm_bin
