/*
 * Checks RunWizard with a fake HDLAssist that records its arguments, and with a recording window
 * as the caller. Run puts that window's handle in front of the line and works in process; the last
 * test starts the delivered program instead, to see that its answer outlives it.
 */
#include "bridges/wizdrive/wizard.h"

#include <sys/wait.h>

#include "platform/format.h"
#include "platform/text.h"
#include "shared/hdlguide.h"
#include "testing/fixture.h"

namespace {

std::vector<std::string> wizard_calls;

}  // namespace

// The bare line feed shows whether the file gets "\r\n", and the largest uint16_t shows whether
// the result stays unsigned on its way: 65535 is expected, not -1.
uint16_t HDLAssist(int32_t window, int32_t mode, char* text, int32_t size) {
  wizard_calls.push_back(pexin::platform::Format("%d %d '%s' %d", window, mode, text, size));
  pexin::platform::CopyCut("one\ntwo", {text, static_cast<size_t>(size)});
  return UINT16_MAX;
}

namespace pexin::bridges {
namespace {

using platform::Format;
using platform::Message;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WizardTest : public testing::Fixture {
 protected:
  void Run(const std::string& rest) { RunWizard(Format(" %d\t%s", caller_.handle(), rest)); }

  std::string Call(int mode, std::string_view text) const {
    return Format("%d %d '%s' 260", caller_.handle(), mode, text);
  }

  // The order counts: the caller's window is activated before the wizard runs, and the answer
  // follows after it.
  static auto Answer(int64_t result) {
    return ElementsAre(Message{.id = platform::kActivateMessage},
                       Message{.id = platform::RegisterMessage("Done"), .first = result});
  }

  testing::RecordingWindow caller_;
};

TEST_F(WizardTest, ANewDesignReplacesTheFileAndAnswersUnsigned) {
  testing::WriteFile("D:\\out.txt", "the text of an earlier run");
  // "Nx" counts as a new design because only the first letter is compared, and a fourth field
  // after the window is ignored.
  Run("Nx Done D:\\out.txt ignored");

  EXPECT_THAT(wizard_calls, ElementsAre(Call(4, "")));
  EXPECT_EQ(testing::ReadFile("D:\\out.txt"), "one\r\ntwo");
  EXPECT_THAT(caller_.messages(), Answer(65535));
}

TEST_F(WizardTest, AnyOtherModeEditsTheTextAndWritesNothing) {
  Run("x Done top.vhd");

  EXPECT_THAT(wizard_calls, ElementsAre(Call(5, "top.vhd")));
  EXPECT_FALSE(platform::FileExists("top.vhd"));
  EXPECT_THAT(caller_.messages(), Answer(65535));
}

TEST_F(WizardTest, AnswersAlthoughTheFileCannotBeWritten) {
  Run("new Done D:\\missing\\out.txt");
  EXPECT_THAT(caller_.messages(), Answer(65535));
}

TEST_F(WizardTest, MissingAndOverlongFieldsAreRefused) {
  RunWizard("window new Done out.txt");
  Run("new Done");
  // Mode and message may have 255 characters. The operand may have 259, since its buffer of 260
  // also holds the ending zero.
  Run(std::string(256, 'n') + " Done out.txt");
  Run("new " + std::string(256, 'm') + " out.txt");
  Run("edit Done " + std::string(260, 't'));
  EXPECT_THAT(wizard_calls, IsEmpty());
  EXPECT_THAT(caller_.messages(), IsEmpty());

  Run("edit Done " + std::string(259, 't'));
  EXPECT_THAT(wizard_calls, ElementsAre(Call(5, std::string(259, 't'))));
}

TEST_F(WizardTest, TheAnswerArrivesAfterTheProgramHasEnded) {
  testing::WriteFile("D:\\out.txt", "the text of an earlier run");
  auto program =
      platform::Process::Start({.program = testing::DeliveredProgram("WIZDRIVE"),
                                .arguments = {std::to_string(caller_.handle()), "new Done", "D:\\out.txt"},
                                .environment = {{"QT_QPA_PLATFORM", ""}}});
  siginfo_t ended;
  // WNOWAIT leaves the ended process to be collected later by its Process object.
  ASSERT_EQ(waitid(P_PID, program->id(), &ended, WEXITED | WNOWAIT), 0);  // Serves no messages.

  EXPECT_THAT(caller_.messages(), Answer(HDL_ASSIST_CANCELLED));
  EXPECT_EQ(testing::ReadFile("D:\\out.txt"), "");
}

}  // namespace
}  // namespace pexin::bridges
