/*
 * Offers the schematic generator as C functions with fixed-width parameters. Each call into the
 * generator's C++ code runs inside Guard, and a new export should keep to that.
 */
#include "platform/export_guard.h"
#include "schematic/driver.h"
#include "schematic/options/dialogs.h"
#include "shared/schematic.h"

using pexin::platform::Guard;

extern "C" {

int16_t LIBMAIN(uint16_t /*instance*/, uint16_t /*data_segment*/, uint16_t /*heap_size*/,
                const char* /*command_line*/) {
  // By the 16-bit Windows convention, a nonzero result means that the library has started.
  return 1;
}

int16_t WEP(int16_t exit_type) { return exit_type; }

int16_t IMPORT_SCHEMATIC_FROM_NETLIST(int16_t owner, int16_t, SchematicDocument* document, const void*) {
  // Without a document nothing happens. The result is 0 either way, so it says nothing about the
  // outcome.
  if (document) Guard([&] { pexin::schematic::ImportSchematicFromNetlist(owner, *document); });
  return 0;
}

int32_t NETHOOK(int16_t dialog, uint16_t message, uint16_t first, int32_t second) {
  return Guard<int32_t>(0, [&] {
    return pexin::schematic::OpenDialogProcedure(dialog, {message, first, second});
  });
}

int32_t DLGSIZE(int16_t dialog, uint16_t message, uint16_t first, int32_t second) {
  return Guard<int32_t>(0, [&] {
    return pexin::schematic::PageSetupProcedure(dialog, {message, first, second});
  });
}

}  // extern "C"
