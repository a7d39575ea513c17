/*
 * Exercises the support library's paths, settings, log channels, text writer and message libraries
 * against files and a user interface that the fixture provides. Log and output are read back as
 * raw bytes, so line feeds show up as CR LF.
 */
#include "platform/ini.h"
#include "support/format.h"
#include "support/log_channel.h"
#include "support/paths.h"
#include "support/profile.h"
#include "support/resource_library.h"
#include "support/text_file_writer.h"
#include "testing/fixture.h"

namespace pexin::support {
namespace {

using SupportTest = testing::Fixture;

TEST_F(SupportTest, PathsAreCutAtTheirLastDotAndSeparator) {
  // The dot in dir.x belongs to a directory, so the extension is appended and nothing is cut.
  EXPECT_EQ(ChangeExtension("D:\\dir.x\\file", "vhd"), "D:\\dir.x\\file.vhd");
  EXPECT_EQ(ChangeExtension("a.b.c", ""), "a.b");
  EXPECT_EQ(ChangeExtension("", "vhd"), "");
  EXPECT_EQ(ExtensionOf("D:\\x\\name."), "");
  EXPECT_EQ(ExtensionOf("name.tar.gz"), "gz");
  EXPECT_EQ(FileNamePtr("D:\\dir\\"), "D:\\dir\\");
}

TEST_F(SupportTest, OnlyFilesDirectlyInTheProjectDirectoryLoseTheirDirectory) {
  // Asked before a project is laid out, hence only the backslash.
  EXPECT_EQ(GetProjectDir(), "\\");
  testing::LayOutProject();
  platform::WriteIni(GetCurrentProjectFile(), "project", "directory", "D:\\proj");

  EXPECT_EQ(ProjectRelativeName("d:\\PROJ\\top.vhd"), "top.vhd");
  EXPECT_EQ(ProjectRelativeName("D:\\proj\\sub\\top.vhd"), "D:\\proj\\sub\\top.vhd");
}

TEST_F(SupportTest, SettingsAreReadWholeAndFormattedTextsAreCut) {
  testing::LayOutProject();
  // Longer than the 2047 characters FormatString keeps, so a cut in either path would show.
  const std::string long_name(3000, 'd');
  platform::WriteIni(GetCurrentProjectFile(), "project", "directory", long_name);
  ASSERT_TRUE(WriteProjectSettingInt("numbers", "n", -4));

  EXPECT_EQ(GetProjectDir(), long_name + "\\");
  EXPECT_EQ(ReadProjectSetting("numbers", "n"), "-4");
  EXPECT_EQ(FormatString("%s", long_name).size(), 2047u);
}

TEST_F(SupportTest, AChannelPassesWholeLinesAndCompletesItsLast) {
  {
    // The inner block ends the channel, and its destructor completes "xyz" with a line feed.
    LogChannel channel(LOG_WR);
    channel.Write("abc").Write("def\nxyz");
    EXPECT_EQ(testing::ReadFile("Q48.log"), "WR: abcdef\r\n");
  }
  EXPECT_EQ(testing::ReadFile("Q48.log"), "WR: abcdef\r\nWR: xyz\r\n");
}

TEST_F(SupportTest, TheWriterFlushesLinesOnRequestAndThrowsOnFailure) {
  TextFileWriter writer("out.txt", /*flush_each_line=*/true);
  writer.Write("n = ").WriteNumber(-12).Write("\n").Write("tail");
  // "tail" has no line feed yet, so it is still in memory and reaches the file with Close().
  EXPECT_EQ(testing::ReadFile("out.txt"), "n = -12\r\n");
  writer.Close();
  EXPECT_EQ(testing::ReadFile("out.txt"), "n = -12\r\ntail");

  EXPECT_THROW(writer.Write("late"), FileError);
  EXPECT_THROW(TextFileWriter("C:\\nowhere\\out.txt"), FileError);
}

TEST_F(SupportTest, AMissingResourceLibraryIsReportedAsAskedAndGivesEmptyTexts) {
  using IfMissing = ResourceLibrary::IfMissing;
  // Only this request shows a box; kThrow throws without one, which is why a single text is
  // expected at the end.
  EXPECT_EQ(ResourceLibrary("absent", IfMissing::kTellUser).LoadAppString(RES_LIBRARY_NOT_FOUND), "");
  EXPECT_THROW(ResourceLibrary("absent", IfMissing::kThrow), KELibraryNotFound);
  EXPECT_EQ(LoadResString(1), "");

  EXPECT_THAT(user_.BoxTexts(), ::testing::ElementsAre("Cannot load library absent"));
}

}  // namespace
}  // namespace pexin::support
