/*
 * Joins the arguments into one line for RunWizard; a line it refuses still ends with success.
 */
#include <cstdlib>

#include "bridges/command_line.h"
#include "bridges/wizdrive/wizard.h"
#include "platform/export_guard.h"

int main(int argc, char** argv) {
  return pexin::platform::Guard<int>(EXIT_FAILURE, [&] {
    pexin::bridges::RunWizard(pexin::bridges::JoinArguments(argc, argv));
    return EXIT_SUCCESS;
  });
}
