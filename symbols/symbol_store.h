#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/module.h"
#include "shared/sklm_bin.h"
#include "shared/symbol_image.h"
#include "symbols/messages.h"

namespace pexin::symbols {

// Whether a library object may bear the name: an empty one names nothing, and one that holds a separator or a
// colon would be taken for a path where a file is named after the symbol. When not, says that the symbol
// cannot be written, and why.
bool CheckSymbolName(std::string_view name);

struct StoredSymbol {
  int16_t library = 0;
  int32_t key = 0;
  SymbolImage image;
};

// What an object that takes the place of a stored one has beside its symbol.
struct RebuiltParts {
  std::optional<std::string> comment;  // in place of the replaced object's
  std::string netlist_path;            // empty for none
  std::string attributes;              // the attribute text; empty for none
};

// The symbols in the design libraries, reached through SKLM_BIN, which stays loaded while this object lives.
class SymbolStore {
 public:
  // Nothing when the module or one of its entry points is missing.
  static std::optional<SymbolStore> Load();

  // Library 0 searches the project.
  std::optional<StoredSymbol> GetStoredSymbol(const std::string& name, int16_t library) const;

  // Whether a symbol written into `library` (0 for the work library) takes the place of `replaced` in one
  // step of that library.
  static bool TakesPlace(int16_t library, const std::optional<StoredSymbol>& replaced);

  // Stores the image in the place of `replaced`. Within one library that is one step, which leaves either
  // the old object or the new one; into another library the new object is stored before the old one is
  // deleted. Library 0 is the work library. Answers the library that now holds the symbol. Every failure is
  // reported, except that of an image that cannot be encoded.
  //
  // The object keeps the comment, the pin numbering (by pin name), the package and the manufacturer and
  // technology numbers of the one that it is written over or replaces, where the image brings none, and has
  // them from the same step. `parts` are only for a symbol that TakesPlace, and go into that step too.
  std::optional<int16_t> WriteSymbolImage(const SymbolImage& image, int16_t library,
                                          const std::optional<StoredSymbol>& replaced,
                                          const RebuiltParts& parts = {}) const;

 private:
  explicit SymbolStore(platform::Module module);

  platform::Module module_;
  decltype(&SKLM_Get_Symbol) get_;
  decltype(&SKLM_Store_Symbol_Over) store_over_;
};

// Keeps other processes from writing a library (LM_HOLD_LIB) while it lives, so that a look-up and the
// writes that follow from it are one step for them. Library 0 is the work library. The messages of the
// meantime are kept and shown once the library is free again, and its questions are left to `questions`, so
// that no box left open keeps it.
class LibraryHold {
 public:
  LibraryHold(int16_t library, HeldQuestions& questions);
  LibraryHold(const LibraryHold&) = delete;
  LibraryHold& operator=(const LibraryHold&) = delete;
  ~LibraryHold();

  // Another process kept the library for too long; the library manager has said so.
  bool busy() const { return busy_; }

 private:
  KeptMessages messages_;
  int16_t library_ = 0;  // 0 when nothing is held
  bool busy_ = false;
};

}  // namespace pexin::symbols
