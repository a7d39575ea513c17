// The fixture of every component's tests. The libraries keep state for the life of a process, so each test
// runs in a process of its own, and without a display: Qt draws off the screen.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/scratch_home.h"
#include "testing/scripted_user.h"

namespace pexin::testing {

class Fixture : public ::testing::Test {
 protected:
  ScratchHome home_;
  ScriptedUser user_;

 private:
  platform::ScopedUserInterface installed_user_{user_};
};

}  // namespace pexin::testing
