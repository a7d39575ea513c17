/*
 * The generation options are followed from the product's ini file into Options, and through the
 * page setup dialog back into the file. The dialog is reached by the extra button of the file
 * dialog or by the exported hook procedures, which are fed window messages directly. Handlers
 * placed in user_ act as the user while a dialog is open, and SavedOptions() then shows what
 * reached the file.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "platform/ini.h"
#include "schematic/options/options.h"
#include "schematic/tests/generation_fixture.h"

namespace pexin::schematic {
namespace {

using sheet::Point;
using ::testing::IsEmpty;

// The values come in the order Wireless, HV, Item; a missing key shows as "-".
std::string SavedOptions() {
  std::string text;
  for (const char* key : {"Wireless", "HV", "Item"})
    text += platform::ReadIni(testing::kProductIni, "GenSC", key, "-") + ' ';
  return text;
}

using DialogsTest = GenerationFixture;

TEST_F(DialogsTest, OptionsAreReadLeniently) {
  // TRUE in capitals switches Wireless on, but yes does not. HV=no still gives a lying sheet,
  // while 0 or a missing key gives a standing one, and Item=12 falls back to the A size. The
  // usable width is 8 less than that of the sheet: 102 by 85 for a lying A sheet of 110 by 85.
  const struct {
    std::string ini;
    bool wireless;
    Point usable;
  } kCases[] = {
      {"", false, {77, 110}},
      {"Wireless=TRUE\nHV=no\nItem=6", true, {162, 110}},
      {"Wireless=yes\nHV=0\nItem=9", false, {332, 440}},
      {"HV=1\nItem=12", false, {102, 85}},
  };
  for (const auto& expected : kCases) {
    SCOPED_TRACE(expected.ini);
    testing::WriteFile(testing::kProductIni, "[GenSC]\n" + expected.ini);
    Options options;
    options.ReadOptions();
    options.ApplySheetSize();
    EXPECT_EQ(options.Wireless, expected.wireless);
    EXPECT_EQ((Point{options.Wx, options.Wy}), expected.usable);
  }
}

TEST_F(DialogsTest, TheOpenDialogRemembersThePathAndMayBeCancelled) {
  Generate(MakeNetlist({"BUF"}, {}));
  log_.Clear();
  // Generate has used up its file choice and no other is queued, which stands for a cancelled
  // dialog. It must leave no log lines.
  EXPECT_EQ(IMPORT_SCHEMATIC_FROM_NETLIST(0, 0, &document_, nullptr), 0);
  EXPECT_THAT(log_.Texts(), IsEmpty());

  // Request 0 is that of Generate; the fixture does not clear the list between runs.
  const platform::FileRequest& request = user_.file_requests.at(1);
  EXPECT_EQ(request.title, "Generating Schematic");
  EXPECT_EQ(request.filters.at(1), (platform::FileFilter{"Edif (*.ED*)", "*.ed*"}));
  EXPECT_EQ(request.initial_directory, "C:\\PEXIN\\PROJECTS\\DEMO");
  EXPECT_EQ(request.initial_name, kNetlistPath);
  EXPECT_EQ(request.extra_button, "&Options");
}

TEST_F(DialogsTest, TheExportedProceduresDriveACallersOwnDialog) {
  const platform::Window dialog({.class_name = "Dialog"});
  const platform::Window help({.title = "&Help", .parent = dialog.handle(), .control_id = kOptionsButton});
  const auto hook = [&](uint16_t message, uint16_t first, int32_t second) {
    return NETHOOK(static_cast<int16_t>(dialog.handle()), message, first, second);
  };
  user_.on_dialog = [](const platform::DialogRequest& request) {
    // The box has to be checked before its message is sent, as the message carries no state of its
    // own.
    platform::StateOf(platform::FindControl(request.window, kWirelessBox))->checked = true;
    const auto page_setup = static_cast<int16_t>(request.window);
    EXPECT_EQ(DLGSIZE(page_setup, platform::kCommandMessage, kWirelessBox, 0), 1);
    EXPECT_TRUE(platform::InfoOf(page_setup)->visible);
    DLGSIZE(page_setup, platform::kCommandMessage, platform::kOkControl, 0);
  };

  hook(platform::kCommandMessage, kOptionsButton, 0);  // Still the help button.
  // Had the page setup opened, on_dialog would have saved True.
  EXPECT_EQ(SavedOptions(), "False 1 5 ");
  EXPECT_EQ(hook(kControlColourMessage, 0, ControlColourArgument(0, ControlKind::Edit)), 0);
  // After this message the same command opens the page setup, so it has to come between the two
  // clicks.
  EXPECT_EQ(hook(kControlColourMessage, 0, ControlColourArgument(help.handle(), ControlKind::Button)),
            0xC0C0C0);
  hook(platform::kCommandMessage, kOptionsButton, 0);
  EXPECT_EQ(SavedOptions(), "True 1 5 ");
}

TEST_F(DialogsTest, PageSetupSavesOnOkAndAppliesOnlyTheSizeWhenClosed) {
  // QApplication keeps a reference to argc, so the variable must outlive it.
  int argc = 0;
  const QApplication application(argc, nullptr);
  // The case that saves must stay last: each run expects the dialog to open with the A size on a
  // lying sheet, which also shows that the runs before it left the file alone.
  const struct {
    std::function<void(QDialog&)> leave;
    int width;
    bool wireless;
    std::string saved;
  } kCases[] = {
      {[](QDialog& dialog) { dialog.findChild<QPushButton*>("2")->click(); }, 2200, false, "False 1 5 "},
      {[](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, 2200, false, "False 1 5 "},
      {[](QDialog& dialog) { dialog.close(); }, 3400, false, "False 1 5 "},
      {[](QDialog& dialog) { dialog.findChild<QPushButton*>("1")->click(); }, 3400, true, "True 0 7 "},
  };
  user_.on_file_dialog = [](const platform::FileRequest& request) { request.on_extra_button(); };
  for (const auto& expected : kCases) {
    SCOPED_TRACE(&expected - kCases);
    user_.on_dialog = [&](const platform::DialogRequest& request) {
      // The dialog blocks inside show(), so the clicks are queued first and run from its own event
      // loop, once it is the active modal widget.
      QTimer::singleShot(0, [&] {
        auto& dialog = *qobject_cast<QDialog*>(QApplication::activeModalWidget());
        EXPECT_EQ(dialog.findChild<QComboBox*>("202")->currentText().toStdString(), "A  -  11  x 8.5 in");
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("200")->isChecked());
        // Item 7 is the C size, 4400 wide when lying. The next click stands it up, which gives the
        // 3400 expected above.
        dialog.findChild<QComboBox*>("202")->setCurrentIndex(7);
        dialog.findChild<QRadioButton*>("201")->click();
        dialog.findChild<QCheckBox*>("203")->click();
        expected.leave(dialog);
      });
      request.show();
    };
    Generate(MakeNetlist({"BUF", "BUF"}, {"1.Y 2.A"}));
    EXPECT_EQ(outcome_.sheets.at(0).width, expected.width);
    // A wireless net has a stub at each of its two pins, a wired one a single wire between them.
    EXPECT_EQ(outcome_.sheets[0].nets.at(0).wires.size(), expected.wireless ? 2U : 1U);
    EXPECT_EQ(SavedOptions(), expected.saved);
  }
}

}  // namespace
}  // namespace pexin::schematic
