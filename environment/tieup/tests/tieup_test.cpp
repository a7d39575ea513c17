/*
 * Follows one directory setting through its states: no project, a directory named by the host, and
 * the project's directory again.
 */
#include "shared/tieup.h"

#include "testing/fixture.h"

namespace pexin::tieup {
namespace {

using Tieup = testing::Fixture;

TEST_F(Tieup, SheetsGoToTheProjectDirectoryUnlessTheHostNamesAnother) {
  char directory[64];
  EXPECT_EQ(TIEUP_GET_DIRECTORY(kSheetDirectory, directory, sizeof directory), 0);

  testing::LayOutProject();
  TIEUP_SET_DIRECTORY(kSheetDirectory, "D:\\OUT");
  // The text with its backslash has 7 characters, so with the closing zero it needs 8 bytes.
  EXPECT_EQ(TIEUP_GET_DIRECTORY(kSheetDirectory, directory, 7), 0) << "no room for the backslash";
  ASSERT_EQ(TIEUP_GET_DIRECTORY(kSheetDirectory, directory, 8), 1);
  EXPECT_STREQ(directory, "D:\\OUT\\");

  TIEUP_SET_DIRECTORY(kSheetDirectory, nullptr);
  ASSERT_EQ(TIEUP_GET_DIRECTORY(kSheetDirectory, directory, sizeof directory), 1);
  EXPECT_STREQ(directory, testing::kProjectDirectory);
}

}  // namespace
}  // namespace pexin::tieup
