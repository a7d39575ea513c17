/*
 * Rethrows the exception being handled to learn its type and print its message; outside a catch
 * block the bare throw would end the program.
 */
#include "platform/export_guard.h"

#include <cstdio>
#include <exception>

namespace pexin::platform {

void ReportCurrentException() noexcept {
  try {
    throw;
  } catch (const std::exception& exception) {
    std::fprintf(stderr, "pexin: internal error: %s\n", exception.what());
  } catch (...) {
    std::fputs("pexin: internal error\n", stderr);
  }
}

}  // namespace pexin::platform
