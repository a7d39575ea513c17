// The input is loaded as a library's synonyms and as the installation's. Its first synonym can then be found,
// unless a name of that entry fills its field, which both refuse; in the library only when that entry, or a
// later one of the same synonym that the load reaches, names one of its objects.

#include <cstdlib>
#include <cstring>
#include <string>

#include "library/tests/disk_hook.h"
#include "library/tests/library_setup.h"
#include "library/tests/library_state.h"
#include "platform/text.h"
#include "testing/scratch_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pexin::testing;
  static const ScratchHome home;
  static const int16_t library = [] {
    SetSyncing(false);
    const int16_t id = StartWithWorkLibrary();
    StoreSymbol(id, {"AND2", "OR2"}, GateSymbol());
    return id;
  }();
  pexin::platform::RemoveFile(kWorkLibrary + std::string(".SYN"));
  pexin::platform::RemoveFile("C:\\PEXIN\\LIBDIR\\SYNONYMS.DAT");
  LM_CREATE_SYN_FILE("C:\\PEXIN\\LIBDIR");

  const std::string file(pexin::platform::AsText({data, size}));
  WriteFile("C:\\LOAD", file);
  LM_PUT_LIBSYNONYMS(library, "C:\\LOAD");
  LM_PUT_SYNONYMS("C:\\LOAD");

  const auto fits = [&](size_t offset) { return std::memchr(data + offset, 0, kLmNameSize) != nullptr; };
  const bool stored = size >= sizeof(LM_SYNONYM_PAIR) && fits(0) && fits(kLmNameSize);
  LM_SYNONYM_RECORD record{};
  int16_t found = 0;
  LM_SEARCH_SYNONYM(file.c_str(), &record, &found);
  if (found != (stored ? 1 : 0) || record.entity[kLmNameSize - 1] != '\0') std::abort();

  if (size < sizeof(LM_SYNONYM_PAIR)) return 0;
  const auto field = [&](size_t offset) {
    return pexin::platform::FieldText({reinterpret_cast<const char*>(data) + offset, kLmNameSize});
  };
  const auto names_a_symbol = [&](size_t offset) {
    return pexin::platform::EqualsNoCase(field(offset), "AND2") ||
           pexin::platform::EqualsNoCase(field(offset), "OR2");
  };
  // The first entry is stored when it names the symbol. A later one of the same synonym may be stored in its
  // place, unless an entry before it has a name that fills its field, which ends the load.
  bool may_be_found = false;
  for (size_t at = 0; at + sizeof(LM_SYNONYM_PAIR) <= size && fits(at) && fits(at + kLmNameSize);
       at += sizeof(LM_SYNONYM_PAIR)) {
    may_be_found |= names_a_symbol(at + kLmNameSize) && pexin::platform::EqualsNoCase(field(at), field(0));
  }
  const bool must_be_found = stored && names_a_symbol(kLmNameSize);
  LM_LIBSYN_RECORD own{};
  found = 0;
  const LM_STATUS status = LM_SEARCH_LIBSYNONYM(library, file.c_str(), &own, &found);
  if (status != (fits(0) ? 0 : 3405) || (must_be_found && found != 1) || (found == 1 && !may_be_found) ||
      own.name[kLmNameSize - 1] != '\0') {
    std::abort();
  }
  return 0;
}
