/*
 * Turns flat C calls into calls on the symbol code. Pointers become strings or optionals, the work
 * runs inside Guard, and a bool or an optional comes back as a number or a handle, with 0 for
 * nothing made. The two module file exports share one helper and differ in who decides about
 * replacing. The time that GETTIMEMODIFIED hands out is of the kind that CREATELOGIBLOX takes as
 * its last look.
 */
#include "platform/export_guard.h"
#include "platform/text.h"
#include "shared/symbols.h"
#include "symbols/logiblox/module_symbol.h"
#include "symbols/ports/netlist_symbol.h"
#include "symbols/ports/port_symbol.h"

namespace {

namespace symbols = pexin::symbols;
using pexin::platform::GlobalHandle;
using pexin::platform::Guard;
using pexin::platform::TextOf;

symbols::SymbolRequest Request(int16_t library, const char* name, const char* label) {
  return {library, std::string(TextOf(name)), std::string(TextOf(label))};
}

// Keeps null apart from an empty text: null gives nullopt, "" gives an optional that holds an
// empty string.
std::optional<std::string> OptionalText(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

int16_t CreateModuleSymbol(const char* path, symbols::Replacing replacing) {
  return Guard<int16_t>(0, [&] { return symbols::CreateModuleSymbol(std::string(TextOf(path)), replacing); });
}

}  // namespace

extern "C" int16_t LIBMAIN(uint16_t instance, uint16_t /*data_segment*/, uint16_t /*heap_size*/,
                           const char* /*command_line*/) {
  return instance != 0 ? 1 : 0;
}

extern "C" int16_t WEP(int16_t /*exit_code*/) { return 1; }

int16_t CREATESYMBOL(int16_t library, const char* name, const char* directory, const char* label, int16_t,
                     int16_t, int16_t* changed) {
  return Guard<int16_t>(0, [&] {
    const auto outcome = symbols::CreateSymbol(Request(library, name, label), TextOf(directory));
    // Written inside the guarded work, so an exception before this line leaves the caller's value
    // as it was.
    if (changed) *changed = outcome.changed ? 1 : 0;
    return outcome.library.has_value();
  });
}

int16_t CREATENETLISTSYMBOL(const char* netlist_file, int16_t library, const char* name, const char* label,
                            const char* comment, const void*) {
  return Guard<int16_t>(0, [&] {
    return symbols::CreateNetlistSymbol(Request(library, name, label), OptionalText(netlist_file),
                                        OptionalText(comment));
  });
}

GlobalHandle CREATESYMFAB4SYMBOL(const char* path, const char* label) {
  return Guard<GlobalHandle>(0, [&] {
    auto image = symbols::ImageOfSymbolText(TextOf(path), TextOf(label));
    return image ? pexin::platform::AllocateGlobal(std::move(*image)) : 0;
  });
}

int16_t CREATELOGIBLOXLID(int16_t, const char* module_file) {
  return CreateModuleSymbol(module_file, symbols::Replacing::AskUser);
}

int16_t CREATELOGIBLOXLID4VL(int16_t, const char* module_file) {
  return CreateModuleSymbol(module_file, symbols::Replacing::BySwitch);
}

int16_t GETTIMEMODIFIED(int32_t* time) {
  if (time) *time = Guard<int32_t>(0, symbols::GeneratorTime);
  return 1;
}

int16_t CREATELOGIBLOX(int32_t last_look) {
  // Nothing new since the last look also answers 1, as the || then skips the creation. With
  // last_look 1000, a generator time of 1000 answers 1 at once, while 1002 goes on to
  // CreatePreviousModuleSymbol and answers its result.
  return Guard<int16_t>(
      0, [&] { return symbols::GeneratorTime() <= last_look || symbols::CreatePreviousModuleSymbol(); });
}

void CREATE_LOGIBLOXES() { Guard(symbols::CreateChosenModuleSymbols); }
