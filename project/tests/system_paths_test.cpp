/*
 * Checks where the library finds its directories: in the [Paths] section of the product's ini
 * file, and from the place where the libraries themselves are installed. The SystemPaths tests
 * write that file and call the exported functions in this process, where paths once read are kept
 * until LIBMAIN runs. The Installation tests lay the libraries out in another directory, start a
 * separate host program on it and compare the lines that it prints.
 */
#include <unistd.h>

#include "platform/ini.h"
#include "platform/module.h"
#include "platform/path.h"
#include "platform/system.h"
#include "project/tests/output.h"
#include "testing/fixture.h"

extern "C" int16_t LIBMAIN(uint16_t instance, uint16_t data_segment, uint16_t heap_size,
                           const char* command_line);

namespace pexin::project {
namespace {

using testing::kProductIni;
using testing::WriteFile;

using SystemPaths = testing::Fixture;

TEST_F(SystemPaths, AreReadOnFirstUseAndAgainOnlyByLibmain) {
  // LIBDIR already ends in a backslash and the others do not, yet each getter gives exactly one at
  // the end.
  WriteFile(kProductIni, "[Paths]\nPROJECTS=C:\\P\nLIBDIR=C:\\L\\\nLIBID=7\nSYSLIB=D:\\S\n");
  EXPECT_EQ(Output(PCM_GET_PEXIN_PDF), "C:\\P\\");
  // The new file lacks PROJECTS and SYSLIB, yet the old values must still come back, which shows
  // that the first call read them all.
  WriteFile(kProductIni, "[Paths]\nLIBDIR=\nLIBID=" + std::string(127, '1') + "\n");
  EXPECT_EQ(Output(PCM_GET_PEXIN_LIBDIR), "C:\\L\\");
  EXPECT_EQ(Output(PCM_GET_PEXIN_LIBID), "7\\");
  EXPECT_EQ(Output(PCM_GET_SYSLIB_PATH), "D:\\S\\");
  EXPECT_EQ(Output(GET_CURRENT_PDF_NAME), "C:\\P\\current.pdf");

  // From here the second file counts: PROJECTS is missing, LIBDIR is empty and LIBID has 127
  // characters, and each of these makes its getter fail.
  EXPECT_EQ(LIBMAIN(0, 0, 0, ""), 1);
  for (const auto getter :
       {PCM_GET_PEXIN_PDF, PCM_GET_PEXIN_LIBDIR, PCM_GET_PEXIN_LIBID, PCM_GET_CURRENT_PDF}) {
    // The "x" shows that a failing getter returns 0 without touching the caller's buffer.
    char untouched[kPathSize] = "x";
    EXPECT_EQ(getter(untouched), 0);
    EXPECT_STREQ(untouched, "x");
  }
}

TEST_F(SystemPaths, WithoutAProjectsDirectoryTheCurrentProjectFails) {
  char buffer[kPathSize];
  EXPECT_EQ(PCM_EXIST_PROJECT(), 0);
  EXPECT_EQ(PUT_PROJECT_PARAM(kKeyName, "x", 1, nullptr), 0);
  EXPECT_EQ(PCM_CLEAR_GROUP(kGroupSheets), 0);
  // Functions that return a number fail with -1, because 0 would be a valid count.
  EXPECT_EQ(PCM_COUNT_PARAMS("sheets", buffer, sizeof buffer), -1);
  EXPECT_EQ(PCM_GET_BUFFER_SIZE_4_PARAMS("sheets"), -1);
  EXPECT_EQ(PCM_GET_LIBNO(), -1);
}

TEST_F(SystemPaths, ProductIniKeysAreWrittenReadAndDeleted) {
  // Room for three characters and the terminator, so "value" is read back as "val" and the call
  // still returns 1.
  char value[4];
  EXPECT_EQ(WRITE_PXN_INI_STRING("S", "k", "value", 0), 1);
  EXPECT_EQ(WRITE_PXN_INI_STRING("S", "empty", "", 0), 1);
  // A line break in a value could start a section of its own, here a second [Paths], so the write
  // is refused.
  EXPECT_EQ(WRITE_PXN_INI_STRING("S", "k", "x\n[Paths]", 0), 0);
  EXPECT_EQ(WRITE_PXN_INI_STRING("S", "", "value", 0), 0);
  EXPECT_EQ(WRITE_PXN_INI_STRING("S", " ", "value", 0), 0);
  EXPECT_EQ(DELETE_PXN_INI_SECTION("S", 0), 1);
  EXPECT_EQ(GET_PXN_INI_STRING("s", "K", value, sizeof value, 0), 1);
  EXPECT_STREQ(value, "val");
  EXPECT_EQ(GET_PXN_INI_STRING("S", "empty", value, sizeof value, 0), 0);

  // A null value deletes the key, whereas an empty string keeps the key with nothing in it.
  EXPECT_EQ(WRITE_PXN_INI_STRING("S", "k", nullptr, 0), 1);
  EXPECT_THAT(platform::ReadIniKeys(kProductIni, "S"), ::testing::ElementsAre("empty"));
}

// The libraries in another directory, loaded by a program that links nothing of ours and has no display.
class Installation : public testing::Fixture {
 protected:
  static void InstallIn(const std::string& directory) {
    const std::string built = platform::SystemDirectory();
    EXPECT_TRUE(platform::MakeDirectories(directory));
    for (const std::string& library : platform::ListFiles(built, "lib*.so")) {
      // This library becomes a real file in the new directory, while the rest are only links back
      // to the built ones.
      if (library == "libPCM_ZQS.so") {
        EXPECT_TRUE(platform::CopyFile(built + library, directory + library));
      } else {
        EXPECT_EQ(symlink(testing::HostPath(built + library).c_str(),
                          testing::HostPath(directory + library).c_str()),
                  0);
      }
    }
  }

  static std::string PathsFrom(const std::string& directory) {
    // A directory that exists is used as it is, so a test can run the same installation twice.
    if (!platform::DirectoryExists(directory)) InstallIn(directory);
    platform::SetEnvironmentVariable("QT_QPA_PLATFORM", std::nullopt);
    const auto run = testing::RunProgram(testing::TestProgram("plain_host"), {testing::HostPath(directory)});
    EXPECT_EQ(run.status.code, 0) << run.errors;
    EXPECT_EQ(run.status.signal, 0) << run.errors;
    return run.output;
  }
};

TEST_F(Installation, TheSystemLibraryLiesBesideExeOrElseAmongTheProjects) {
  EXPECT_EQ(PathsFrom("D:\\Root\\Executables\\"), "D:\\Root\\Executables\\\nD:\\Root\\config\\\nnone\n");
  testing::LayOutProject();
  platform::MakeDirectory("D:\\Root\\SysLib");
  // SysLib lies beside bin as well, but only the directory whose name begins with Exe leads to it;
  // bin falls back to the projects' lib.
  EXPECT_THAT(PathsFrom("D:\\Root\\bin\\"), ::testing::EndsWith("\nC:\\PEXIN\\PROJECTS\\lib\n"));
  EXPECT_THAT(PathsFrom("D:\\Root\\Executables\\"), ::testing::EndsWith("\nd:\\root\\syslib\\\n"));
}

TEST_F(Installation, ADeepOneGetsADriveOfItsOwnAndKeepsIt) {
  const std::string root = "D:\\" + std::string(150, 'x') + "\\";
  WriteFile(root + "syslib\\marker", "");
  // The root is 154 characters long, and drive Y: stands for it. The second run must find the same
  // letter instead of taking another.
  for (int run = 0; run < 2; ++run) {
    EXPECT_EQ(PathsFrom(root + "exe\\"), "Y:\\exe\\\nY:\\config\\\ny:\\syslib\\\n");
  }
}

}  // namespace
}  // namespace pexin::project
