/*
 * Passes the arguments without the program's name to Run, and exits with 0 when it succeeds.
 */
#include "bridges/syndrive/syndrive.h"
#include "platform/export_guard.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  pexin::platform::ForwardInterruptsToChild();
  return pexin::platform::Guard<int>(1, [&] {
    return pexin::syndrive::Run({argv + 1, argv + argc}) ? 0 : 1;
  });
}
