// A library with every kind of part, and everything that can be read back from one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "library/objects/tests/samples.h"
#include "shared/library.h"

namespace pexin::testing {

namespace samples = library::samples;

// The keys that FillLibrary gives its objects.
inline constexpr int32_t kAnd2 = 1;   // a symbol with attributes, stored together with
inline constexpr int32_t kNand2 = 2;  // this one, which has an initial state; they share a screen description
inline constexpr int32_t kMacro = 3;  // a block with a netlist and a schematic that takes several chunks
inline constexpr int32_t kCounter = 4;  // a code model with the source file COUNTER.VHD, and
inline constexpr int32_t kFaster = 5;   // another from the same code

// Throws when it fails.
void FillLibrary(int16_t library_id);

// Has numbering and a contour. The comment makes it differ from others.
samples::Symbol GateSymbol(const std::string& comment = {});

LM_STATUS StoreSymbol(int16_t library_id, const std::vector<std::string>& names,
                      const samples::Symbol& symbol);
LM_STATUS StoreBlock(int16_t library_id, std::string name, const samples::Block& block);
LM_STATUS StoreText(int16_t library_id, int32_t key, const std::string& text);

// What the exports tell of each object, by its name; a failed read shows as its status. It holds no position,
// offset or directory. Closes the library.
using LibraryState = std::map<std::string, std::string>;
LibraryState ReadLibrary(int16_t library_id);

// All that every read export tells of each object, by its name: what ReadLibrary gives without the key, and
// the type by key and by name, the model information with whether each position it gives is 0, the pins, the
// numbering, the generics, the contents, the comment and the object information. The technology list names
// the other objects that share the model, so it is there only when asked for. Closes the library.
enum class Family { kLeftOut, kListed };
LibraryState ReadEveryAnswer(int16_t library_id, Family family);

}  // namespace pexin::testing
