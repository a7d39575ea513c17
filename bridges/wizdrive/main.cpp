#include <cstdlib>

#include "bridges/command_line.h"
#include "bridges/wizdrive/wizard.h"
#include "platform/export_guard.h"

int main(int argc, char** argv) {
  using namespace pexin;
  return platform::Guard<int>(EXIT_FAILURE, [&] {
    bridges::RunWizard(bridges::JoinArguments(argc, argv));
    return EXIT_SUCCESS;
  });
}
