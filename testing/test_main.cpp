// The main function of every test program. When several tests are selected, each runs in a process of its
// own, as it does under CTest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/system.h"
#include "platform/text.h"
#include "testing/scratch_home.h"

namespace {

namespace platform = pexin::platform;
using pexin::testing::ForkedChild;

int RunTests(std::string_view filter) {
  GTEST_FLAG_SET(filter, std::string(filter));
  return RUN_ALL_TESTS();
}

// GoogleTest applies its filter only inside RUN_ALL_TESTS, so a child lists the selected tests for us.
std::vector<std::string> SelectedTests() {
  const platform::TemporaryDirectory directory = *platform::TemporaryDirectory::Create();
  const std::string list = directory.path() + "tests";
  // Listing happens in a child so that the changed flag and the redirected stdout never reach the
  // parent, which goes on to print results. The wait ensures the list is written before it is
  // read.
  ForkedChild([&] {
    GTEST_FLAG_SET(list_tests, true);
    return std::freopen(pexin::testing::HostPath(list).c_str(), "w", stdout) ? RUN_ALL_TESTS() : 1;
  }).Wait();

  std::vector<std::string> tests;
  std::string suite;
  const std::string text = pexin::testing::ReadFile(list);
  for (const std::string_view line : platform::Tokens(text, "\n")) {
    // GoogleTest prints a suite as "Suite." and its tests indented below, so "Suite." and "  Case"
    // join to "Suite.Case". Taking the first token drops the trailing "# GetParam()" note of
    // parameterized tests.
    const std::string name(platform::Tokens(line).at(0));
    if (line.starts_with(' ')) {
      tests.push_back(suite + name);
    } else {
      suite = name;
    }
  }
  return tests;
}

int RunEachInItsOwnProcess() {
  // Set before any fork, so every child inherits it.
  GTEST_FLAG_SET(brief, true);
  const std::vector<std::string> tests = SelectedTests();
  size_t failed = 0;
  for (const std::string& test : tests) {
    const platform::ExitStatus status = ForkedChild([&] { return RunTests(test); }).Wait();
    // A crashed test shows up as a signal, so the exit code alone is not enough.
    if (status.code == 0 && status.signal == 0) continue;
    std::printf("FAILED: %s\n", test.c_str());
    ++failed;
  }
  std::printf("%zu passed, %zu failed\n", tests.size() - failed, failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleMock(&argc, argv);
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "PEXIN_PLATFORM"}) {
    platform::SetEnvironmentVariable(name, std::nullopt);
  }
  platform::SetEnvironmentVariable("QT_QPA_PLATFORM", "offscreen");
  // Nothing can be created below /dev/null, as it is not a directory.
  platform::SetEnvironmentVariable("PEXIN_HOME", "/dev/null/a-test-needs-a-scratch-home");

  // The default filter "*" and lists like "A.B:A.C" contain a pattern character and fork; a plain
  // "A.B" runs right here.
  const bool is_one_test = GTEST_FLAG_GET(filter).find_first_of("*?:-") == std::string::npos;
  return is_one_test || GTEST_FLAG_GET(list_tests) ? RUN_ALL_TESTS() : RunEachInItsOwnProcess();
}
