#include "shared/interact.h"

#include <gtest/gtest.h>

#include <string>

namespace pexin::interact {
namespace {

std::string StandardErrorOfSomeMessages() {
  ::testing::internal::CaptureStderr();
  const INTERACT_MSG message{kSourceGeneral, kBoxWarning, kSeverityWarning, "100%s sure\n"};
  INTERACT_SHOW_MESSAGE(&message);
  INTERACT_SHOW_MESSAGE(nullptr);
  INTERACT_LOG_LINE(kLogError, "Lmzqs", "1009", "No library");
  INTERACT_LOG_LINE(kLogInformation, "NETDRW", "####", "Done");
  INTERACT_LOG_LINE(kLogWarning, "Lmzqs", nullptr, "Odd");
  return ::testing::internal::GetCapturedStderr();
}

TEST(Interact, WritesToStandardErrorWhatNoSinkTakes) {
  std::string titles;
  const INTERACT_SINK sink{
      .context = &titles,
      .log_line = [](void* context, int16_t, const char* title, const char*, const char*) {
        static_cast<std::string*>(context)->append(title).append(" ");
      }};
  INTERACT_SET_SINK(&sink);
  EXPECT_EQ(StandardErrorOfSomeMessages(), "warning: 100%s sure\n");
  EXPECT_EQ(titles, "Lmzqs NETDRW Lmzqs ");

  INTERACT_SET_SINK(nullptr);
  EXPECT_EQ(StandardErrorOfSomeMessages(),
            "warning: 100%s sure\nLmzqs 1009: error: No library\nNETDRW: Done\nLmzqs: warning: Odd\n");
}

}  // namespace
}  // namespace pexin::interact
