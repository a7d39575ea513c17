/*
 * Exercises reading, writing and locking of INI files through files on the fixture's drives. The
 * single-process tests compare call results, or the whole file text, with what is expected. The
 * last two tests fork writers onto one file: the first shows that concurrent updates do not
 * overwrite each other, the second that a writer killed midway leaves one complete generation of
 * values.
 */
#include "platform/ini.h"

#include <list>

#include "platform/events.h"
#include "platform/format.h"
#include "testing/fixture.h"

namespace pexin::platform {
namespace {

using ::testing::ElementsAre;
using Ini = testing::Fixture;

constexpr char kFile[] = "C:\\test.ini";

TEST_F(Ini, ReadsWithoutCaseAndTellsEmptyFromMissing) {
  testing::WriteFile(
      kFile, "a=above\r\n[ One ]\r\n Key = \"v \" \r\nkey=second\r\nempty=\r\n;c=1\r\nstray\r\n[]\r\n=x");

  // The section name is matched after trimming "[ One ]". Of the duplicates "Key" and "key" the
  // first wins, and the quotes, dropped on reading, preserve the blank at the end of "v ".
  EXPECT_EQ(ReadIni(kFile, "ONE", "KEY"), "v ");
  EXPECT_EQ(ReadIni(kFile, "one", "empty"), "");
  // "[]" opens a section whose name is empty, and "=x" is an empty key in it. The "a" above the
  // first header belongs to no section, so the next lookup must not find it there.
  EXPECT_EQ(ReadIni(kFile, "", ""), "x");
  EXPECT_EQ(ReadIni(kFile, "", "a"), std::nullopt);
  EXPECT_THAT(ReadIniKeys(kFile, "one"), ElementsAre("Key", "empty"));
}

TEST_F(Ini, WritesKeepOrderCommentsAndForeignLines) {
  testing::WriteFile(kFile,
                     "; top\n[a]\nK=1\nstray\ngone=1\n\n; about b\n[b]\nx=1\n[c]\ny=1\n; about e\n[e]\n");

  EXPECT_TRUE(WriteIni(kFile, "A", "k", "2") && WriteIni(kFile, "a", "new", "\"q\"") &&
              RemoveIniKey(kFile, "a", "GONE") && RemoveIniSection(kFile, "C") &&
              WriteIni(kFile, "d", "z", ""));
  // "new" goes after the last line of its section that is not blank, so the gap before "; about b"
  // survives. Removing "c" leaves "; about e" because that comment belongs to the section below
  // it.
  EXPECT_EQ(testing::ReadFile(kFile),
            "; top\n[a]\nK=2\nstray\nnew=\"\"q\"\"\n\n; about b\n[b]\nx=1\n; about e\n[e]\n[d]\nz=\n");
  // Writing added an outer pair of quotes and reading strips just that pair, so the value's own
  // quotes come back.
  EXPECT_EQ(ReadIni(kFile, "a", "new"), "\"q\"");
}

TEST_F(Ini, NothingCanAddALineOrChangeAnotherKey) {
  const std::array<const char*, 3> cases[] = {{"s\n[t", "k", "v"}, {"s", "k\rj", "v"}, {"s", "k", "v\nj=1"},
                                              {"s]x", "k", "v"},   {"s", "k=j", "v"},  {"s", " [t]", "v"}};
  for (const auto& [section, key, value] : cases) EXPECT_FALSE(WriteIni(kFile, section, key, value));
  EXPECT_FALSE(FileExists(kFile));
}

TEST_F(Ini, AnyNameHasAStorableKeyThatReadsBack) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"a=b", "a_b"},     {" ;a ", "_a"},       {"[a]", "_a]"}, {"a;[", "a;["},
      {"a\r\nb", "a__b"}, {{"a\0b", 3}, "a_b"}, {"\t=", "_"},   {"", ""},
  };
  for (const auto& [name, key] : cases) {
    // Blanks are trimmed before the first character is judged: " ;a " becomes ";a" and then "_a".
    // In "a;[" the same characters stay, since they matter only at the start.
    EXPECT_EQ(StorableKey(name), key);
    EXPECT_TRUE(WriteIni(kFile, "s", StorableKey(name), "v"));
    EXPECT_EQ(ReadIni(kFile, "s", key), "v");
  }
}

TEST_F(Ini, NoticesAnEditThatKeepsSizeAndInode) {
  for (const std::string value : {"1", "2", "3"}) {
    testing::WriteFile("C:\\WINDOWS\\BARE.INI", "[s]\nk=" + value);
    EXPECT_EQ(ReadIni("bare.ini", "s", "k"), value);
  }
}

TEST_F(Ini, ConcurrentWritersLoseNoKey) {
  std::list<testing::ForkedChild> writers;
  for (int writer = 0; writer < 4; ++writer) {
    writers.emplace_back([writer] {
      int failures = 0;
      for (int key = 0; key < 250; ++key)
        failures += WriteIni(kFile, "s", Format("%d-%d", writer, key), "v") ? 0 : 1;
      return failures;
    });
  }
  for (testing::ForkedChild& writer : writers) EXPECT_EQ(writer.Wait().code, 0);
  // Four writers with 250 distinct keys each make 1000; an update based on a stale read would drop
  // some.
  EXPECT_EQ(ReadIniKeys(kFile, "s").size(), 1000U);
}

TEST_F(Ini, AKilledWriterLeavesTheOldOrTheNewFile) {
  const auto write_all = [](int generation) {
    return UpdateIni(kFile, [&](IniDocument& document) {
      for (int key = 0; key < 500; ++key) document.Set("s", std::to_string(key), std::to_string(generation));
      return true;
    });
  };
  ASSERT_TRUE(write_all(0));

  for (int round = 0; round < 20; ++round) {
    testing::ForkedChild writer([&] {
      // The loop ends only when a write fails, so the child normally runs until it is killed.
      for (int generation = 1; write_all(generation);) ++generation;
      return 1;
    });
    // The growing delay only moves the moment of the kill.
    WaitUntil([] { return false; }, {.timeout = std::chrono::milliseconds(round)});
    writer.Kill();

    const std::vector<IniEntry> entries = LoadIni(kFile)->Entries("s");
    ASSERT_EQ(entries.size(), 500U);
    // Each generation gives all 500 keys the same number, so differing first and last values would
    // reveal a mixture of two generations.
    EXPECT_EQ(entries.front().value, entries.back().value);
  }
  EXPECT_TRUE(write_all(0)) << "the lock must have died with its holder";
}

}  // namespace
}  // namespace pexin::platform
