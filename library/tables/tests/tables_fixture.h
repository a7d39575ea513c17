// The installation's three tables, empty, and a work library with the symbols AND2, OR2 and INV (keys 1 to
// 3).
#pragma once

#include "library/objects/tests/objects_fixture.h"

namespace pexin::library {

inline constexpr char kTablesDirectory[] = "C:\\PEXIN\\LIBDIR";
inline constexpr char kPackageTable[] = "C:\\PEXIN\\LIBDIR\\PACKAGE.DAT";

class TablesFixture : public ObjectsFixture {
 protected:
  void SetUp() override {
    ASSERT_EQ(LM_CREATE_SYN_FILE(kTablesDirectory), kLmOk);
    ASSERT_EQ(LM_CREATE_TECHMAN_FILE(kTablesDirectory), kLmOk);
    ASSERT_EQ(LM_CREATE_PACKAGE_FILE(kPackageTable), kLmOk);
    for (const char* name : {"AND2", "OR2", "INV"}) ASSERT_EQ(PutSymbol({name}), kLmOk);
  }
};

}  // namespace pexin::library
