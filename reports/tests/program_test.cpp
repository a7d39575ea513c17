// The real program on a display of its own, driven by keys and mouse. Every step waits for its effect.
#include <chrono>
#include <csignal>
#include <optional>
#include <stdexcept>

#include "platform/events.h"
#include "platform/ini.h"
#include "platform/system.h"
#include "platform/text.h"
#include "testing/fixture.h"

namespace pexin::reports {
namespace {

using namespace std::chrono_literals;

// Directory and name each contain a blank, so the unquoted path reaches the program as three
// arguments that it has to join again.
constexpr char kLog[] = "C:\\my logs\\a b.log";
// xdotool takes the title as a regular expression; the anchors keep longer titles from matching.
constexpr char kMainWindow[] = "^a b.log - Report Browser$";

// Throws instead of recording a failure, so the test stops at the first step without effect and
// sends no further keys to a program in the wrong state.
void Await(const std::string& what, const std::function<bool()>& condition) {
  if (!platform::WaitUntil(condition, {.interval = 20ms, .timeout = 120s})) {
    throw std::runtime_error("waited in vain for " + what);
  }
}

// A file that cannot be read counts as empty, which lets Await poll for a file before it exists.
std::string Contents(std::string_view path) {
  return platform::ReadFileText(path, platform::Mode::kBinary).value_or("");
}

std::string Installed(const std::string& program) {
  const std::optional<std::string> path = platform::FindProgram(program);
  return path ? *path : throw std::runtime_error(program + " is not installed");
}

testing::ProgramRun Xdo(std::vector<std::string> arguments) {
  return testing::RunProgram(Installed("xdotool"), std::move(arguments));
}

// Empty when no such window is shown.
std::string ShownWindow(const std::string& title) {
  // With one match at most and the line end trimmed off, the output can be passed straight on as a
  // window argument.
  return std::string(
      platform::Trim(Xdo({"search", "--onlyvisible", "--limit", "1", "--name", title}).output));
}

// There is no window manager to hand the focus on.
std::string Focus(const std::string& title) {
  std::string window;
  // Finding and focusing form one condition: if the window is found but cannot take the focus yet,
  // both are tried again. An empty result is not passed to windowfocus.
  Await(title, [&] {
    window = ShownWindow(title);
    return !window.empty() && Xdo({"windowfocus", window}).status.code == 0;
  });
  return window;
}

class Program : public testing::Fixture {
 protected:
  void SetUp() override {
    constexpr char kDisplayFile[] = "D:\\display";
    // With -displayfd 1 the server picks a free display itself and writes its number to standard
    // output, which goes to the file.
    server_.emplace(*platform::Process::Start(
        {.program = Installed("Xvfb"),
         .arguments = {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "1024x768x24"},
         .output_file = kDisplayFile}));
    // Only the line end shows that the number is complete; without this check "1" could be read
    // while "12" is being written.
    Await("the display", [&] { return Contents(kDisplayFile).ends_with('\n'); });
    // Set in the test's own environment, from which xdotool and the tested program take it.
    platform::SetEnvironmentVariable("DISPLAY", ":" + std::string(platform::Trim(Contents(kDisplayFile))));
  }

  // A server that is killed outright leaves its socket behind.
  void TearDown() override {
    // server_ is still empty if SetUp threw before the start. Wait follows only a signal that was
    // delivered, as it would otherwise wait for a server that nobody told to stop.
    if (server_ && kill(server_->id(), SIGTERM) == 0) server_->Wait();
  }

  std::optional<platform::Process> server_;
};

TEST_F(Program, OpensFindsEditsSavesAndPrints) {
  const auto x = [](int count) { return std::string(count, 'x') + "\r\n"; };
  // Lines break after 1024 bytes: 2500 = 1024 + 1024 + 452.
  const std::string long_lines = x(1024) + x(1024) + x(452);
  // Mixes the line ends \n, \r and \r\n. The last line has none, and its 0x1A byte must be kept as
  // text.
  testing::WriteFile(kLog, "a\nb\r\rc\n\r" + x(2500) + "\xC3\xA9\x1A");
  platform::Process program = *platform::Process::Start(
      {.program = testing::DeliveredProgram("REPORTVU"),
       .arguments = {"C:\\my", "logs\\a", "b.log"},
       // Without printers the print dialog offers a PDF file in the current directory.
       .environment = {{"QT_QPA_PLATFORM", "xcb"},
                       {"QT_QPA_PLATFORMTHEME", ""},
                       {"XDG_CURRENT_DESKTOP", "none"},
                       {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
                       {"HOME", home_.host_path()},
                       {"CUPS_SERVER", "/dev/null"}}});

  Focus(kMainWindow);
  Xdo({"key", "ctrl+s"});
  // Saving the unedited file already rewrites it: each line end becomes \r\n, and the last line
  // gets one too.
  Await("the first save",
        [&] { return Contents(kLog) == "a\r\nb\r\n\r\nc\r\n\r\n" + long_lines + "\xC3\xA9\x1A\r\n"; });

  Xdo({"key", "alt+F3"});
  Focus("^Find$");
  // The capital C finds the small c, so the search ignores case. The hit stays selected, and the
  // typing below replaces it with "found".
  Xdo({"key", "C", "Return", "Escape"});
  // Keys sent while the dialog is still open could end up in it.
  Await("the dialog to close", [] { return ShownWindow("^Find$").empty(); });
  const std::string window = Focus(kMainWindow);
  Xdo({"type", "found"});
  Xdo({"mousemove", "--window", window, "600", "450", "click", "1"});  // below and behind the last line
  Xdo({"key", "exclam", "ctrl+s"});
  Await("the second save",
        [&] { return Contents(kLog) == "a\r\nb\r\n\r\nfound\r\n\r\n" + long_lines + "\xC3\xA9\x1A!\r\n"; });

  Xdo({"key", "ctrl+p"});
  Focus("^Print$");
  Xdo({"key", "Return"});
  // A PDF closes with %%EOF, so a file that is still being written does not count.
  Await("the printout", [] {
    const std::vector<std::string> files = platform::ListFiles("C:\\my logs", "*.pdf");
    return !files.empty() && Contents("C:\\my logs\\" + files.front()).find("%%EOF") != std::string::npos;
  });

  Focus(kMainWindow);
  Xdo({"key", "alt+f", "x"});
  Await("the program to end", [&] { return program.Poll().has_value(); });
  // Signal 0 tells a regular exit from a crash, which the exit code alone might not.
  EXPECT_EQ(program.Poll()->signal, 0);
  EXPECT_EQ(program.Poll()->code, 0);
  EXPECT_EQ(platform::ReadIni("REPORTVU.INI", "General", "TabStops"), "8");
}

}  // namespace
}  // namespace pexin::reports
