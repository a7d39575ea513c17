// The work library, and a second library in another project.
#pragma once

#include <string>

#include "library/objects/tests/objects_fixture.h"
#include "library/tests/disk_hook.h"
#include "library/tests/library_state.h"
#include "library/tests/store_fixture.h"

namespace pexin::library {

inline constexpr char kOtherProject[] = "D:\\OTHER\\";
inline constexpr char kOtherLibrary[] = "D:\\OTHER\\LIB\\OTHER";

class UpkeepFixture : public ObjectsFixture {
 protected:
  UpkeepFixture() { testing::SetSyncing(false); }

  static int32_t CountOf(int16_t library_id) {
    // Starts at -1 so that a call that writes nothing cannot pass for an empty library.
    int32_t count = -1;
    EXPECT_EQ(LM_GET_OBJECT_COUNT(library_id, &count), kLmOk);
    return count;
  }

  // Or Failure() of the status.
  std::string GetComment(const std::string& name) {
    // One byte longer than the longest comment, so that a comment of full length still ends in a
    // zero for the search below.
    std::string comment(kLmCommentSize + 1, '\0');
    const LM_STATUS status = LM_GET_OBJ_COMMENT(library_, Key(name), comment.data());
    return status == kLmOk ? comment.substr(0, comment.find('\0')) : Failure(status);
  }

  // Created after the base fixture is set up, but before this class's constructor body turns
  // syncing off.
  const int16_t other_ = testing::CreateLibrary(kOtherLibrary);
};

}  // namespace pexin::library
