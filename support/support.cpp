/*
 * Forces both function-local statics into being; later calls find them made.
 */
#include "support/support.h"

#include "support/log_channel.h"
#include "support/resource_library.h"

namespace pexin::support {

void InitSupportLibrary() {
  Channel(LOG_ER);
  InitResourceLibrary();
}

}  // namespace pexin::support
