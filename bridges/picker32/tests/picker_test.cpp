/*
 * Checks the picker from the caller's side: a recording window collects the messages, and a
 * scripted user answers the dialog. The cases cover the order of the replies, the exact bytes of
 * the name buffer, how the INI file and the options are read, and the settings that must fail. One
 * case forks and another runs the delivered program, so that messages also cross from one process
 * to another.
 */
#include "bridges/picker32/picker.h"

#include "platform/format.h"
#include "testing/fixture.h"

namespace pexin::bridges {
namespace {

using platform::Format;
using platform::Message;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::string_literals;

class PickerTest : public testing::Fixture {
 protected:
  static void Describe(const std::string& keys) { testing::WriteFile("D:\\pick.ini", "[PICKER32]\n" + keys); }

  static std::string Line(const testing::RecordingWindow& receiver) {
    return Format("-m Picked -f D:\\pick.ini -h %d", receiver.handle());
  }

  static Message Notice(PickerReply reply) {
    return {.id = platform::RegisterMessage("Picked"), .first = reply};
  }

  static Message Names(const testing::RecordingWindow& receiver, std::string names, size_t size) {
    // Fills up with zeros to the full buffer size, as the picker does, so that comparing the
    // messages also checks the bytes behind the names.
    names.resize(size);
    return {.id = platform::kCopyDataMessage,
            .first = receiver.handle(),
            .data_kind = 1,
            .data = {names.begin(), names.end()}};
  }

  testing::RecordingWindow caller_;
};

TEST_F(PickerTest, AnotherProcessGetsTheWholeBufferWithNothingBehindTheName) {
  // The initial name is longer than the chosen one, so any rest of it left in the buffer would
  // make the comparison fail.
  Describe("nMaxFile=64\nlpstrFile=D:\\an initial name that is longer.vhd\n");
  user_.file_choices = {{{"D:\\w\\top.vhd"}}};
  // The window belongs to the parent, while the picker runs in the child and must reach it by its
  // handle.
  testing::ForkedChild([&] {
    RunPicker(Line(caller_));
    return 0;
  }).Wait();

  EXPECT_THAT(caller_.messages(),
              ElementsAre(Notice(kOpening), Names(caller_, "D:\\w\\top.vhd", 64), Notice(kChosen)));
}

TEST_F(PickerTest, TheProgramCancelsWithoutADisplay) {
  const std::string program = testing::DeliveredProgram("PICKER32");
  // Without arguments the line is empty, and the program ends with 0 before doing anything.
  EXPECT_EQ(testing::RunProgram(program).status.code, 0);
  // "-m Picked" comes as one argument and "-h" apart from its value; joined with blanks they read
  // the same.
  testing::RunProgram(program, {"-h", std::to_string(caller_.handle()), "-m Picked"});

  EXPECT_THAT(caller_.messages(), ElementsAre(Notice(kOpening), Notice(kNotChosen)));
}

TEST_F(PickerTest, TheIniFileDescribesTheDialog) {
  Describe(
      "lpstrFile=a.vhd\nlpstrFilter=VHDL|*.vhd|All|*.*|\nlpstrInitialDir=D:\\w\nlpstrTitle=Add "
      "file\nFlags=4096\n");
  // Both -hp and -f come twice, and the first of each must win. The INI file is given by its host
  // path, whose slashes make PathArgument convert it.
  RunPicker("-hp 77  -f " + testing::HostPath("D:\\pick.ini") + " -hp 5 -f other.ini");

  const platform::FileRequest& request = user_.file_requests.at(0);
  EXPECT_EQ(request.owner, 77);
  EXPECT_EQ(request.title, "Add file");
  EXPECT_THAT(request.filters,
              ElementsAre(platform::FileFilter{"VHDL", "*.vhd"}, platform::FileFilter{"All", "*.*"}));
  EXPECT_EQ(request.initial_directory, "D:\\w");
  EXPECT_EQ(request.initial_name, "a.vhd");
  // 4096 is 0x1000, the bit for an existing file; the bit for several files, 0x200, isn't in it.
  EXPECT_TRUE(request.must_exist);
  EXPECT_FALSE(request.several);
}

TEST_F(PickerTest, SeveralFilesComeAsTheDirectoryAndTheNames) {
  Describe("Flags=512\n");
  // The second choice lies in a root directory, whose backslash must stay in the answer.
  user_.file_choices = {{{"D:\\w\\a b.vhd", "D:\\w\\c.vhd"}}, {{"D:\\a.vhd"}}};
  // Without -m there are no notices, so the name buffers are the only messages.
  const std::string without_message = Format("-h %d -f D:\\pick.ini", caller_.handle());
  RunPicker(without_message);
  RunPicker(without_message);

  // The "s" literals keep the zeros inside the text. 2048 is the size used when the INI file gives
  // none.
  EXPECT_THAT(caller_.messages(), ElementsAre(Names(caller_, "D:\\w\0a b.vhd\0c.vhd"s, 2048),
                                              Names(caller_, "D:\\\0a.vhd"s, 2048)));
}

TEST_F(PickerTest, WhatDoesNotFitFailsTheDialog) {
  // With 8 the chosen name lacks room for its zero, and with 9 the initial name does. The title of
  // 1024 characters is one over the limit, and the other sizes are out of range.
  for (const std::string& keys :
       {"nMaxFile=8"s, "nMaxFile=0"s, "nMaxFile=-1"s, "nMaxFile=2000000000"s,
        "nMaxFile=9\nlpstrFile=123456789"s, "lpstrTitle=" + std::string(1024, 't')}) {
    Describe(keys);
    // A file is offered every time, so kNotChosen can only come from a refusal and not from a
    // cancelled dialog.
    user_.file_choices = {{{"D:\\a.vhd"}}};
    const testing::RecordingWindow receiver;
    RunPicker(Line(receiver));
    EXPECT_THAT(receiver.messages(), ElementsAre(Notice(kOpening), Notice(kNotChosen))) << keys;
  }
}

TEST_F(PickerTest, AnEmptyLineShowsNothing) {
  RunPicker("");
  EXPECT_THAT(user_.file_requests, IsEmpty());
}

}  // namespace
}  // namespace pexin::bridges
