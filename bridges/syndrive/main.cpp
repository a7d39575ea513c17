#include "bridges/syndrive/syndrive.h"
#include "platform/export_guard.h"

int main(int argc, char** argv) {
  pexin::platform::Guard([&] { pexin::syndrive::Run({argv + 1, argv + argc}); });
}
