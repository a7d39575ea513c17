// A started library session in a project that has a work library.
#pragma once

#include <cstdint>

#include "library/tests/library_setup.h"
#include "shared/library.h"
#include "testing/fixture.h"
#include "testing/recorded_log.h"

namespace pexin::testing {

class LibraryFixture : public Fixture {
 protected:
  ~LibraryFixture() override { B_BTRVSTOP(); }

  RecordedLog log_;
  const int16_t work_library_ = StartWithWorkLibrary();
};

}  // namespace pexin::testing
