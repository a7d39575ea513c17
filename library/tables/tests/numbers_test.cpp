/*
 * Runs the exported calls for manufacturers, technologies and packages against table files on
 * disk, and compares statuses, log entries and the blocks handed out. The fixture makes the tables
 * empty before each test, so every number and name that a test expects comes from its own steps.
 * Blocks from the library go into a UniqueBlock, which frees them. Statuses stand as plain
 * numbers, as a caller of the interface sees them.
 */
#include "library/tables/tests/tables_fixture.h"
#include "library/tests/disk_hook.h"
#include "platform/format.h"
#include "shared/memory.h"

namespace pexin::library {
namespace {

using memory::UniqueBlock;
using ::testing::ElementsAre;
using TablesTest = TablesFixture;

// Or the status.
std::string Group(decltype(&LM_GET_ALL_MAN) list_group) {
  LM_TECHMAN_RECORD* list = nullptr;
  int16_t count = -1;
  const LM_STATUS status = list_group(&list, &count);
  // Keeps the start of the block, as `list` itself moves on during the walk.
  const UniqueBlock<LM_TECHMAN_RECORD> block(list);
  std::string text = status == kLmOk ? "" : std::to_string(status);
  for (; count > 0; --count) {
    // A name starts right behind its record and the next record right behind the name's zero. With
    // "CMOS" the step is 4 + 5 = 9 bytes, so records need not lie on even addresses.
    char* name = reinterpret_cast<char*>(list + 1);
    text += platform::Format("%d.%d=%s;", +list->group, +list->number, name);
    list = reinterpret_cast<LM_TECHMAN_RECORD*>(name + strlen(name) + 1);
  }
  return text;
}

TEST_F(TablesTest, AnExistingTableIsLeftAlone) {
  EXPECT_EQ(LM_CREATE_SYN_FILE("C:\\PEXIN\\LIBDIR\\"), kLmOk);
  EXPECT_EQ(LM_CREATE_TECHMAN_FILE(kTablesDirectory), kLmOk);
  EXPECT_EQ(LM_CREATE_PACKAGE_FILE(kPackageTable), 2003);
  // All three calls log 2003, though just the package call returns it.
  EXPECT_THAT(log_.Numbers(), ElementsAre(2003, 2003, 2003));
  EXPECT_EQ(LM_CREATE_TECHMAN_FILE(std::string(129, 'x').c_str()), 3405);
}

TEST_F(TablesTest, TheHostMakesTheMissingTables) {
  int16_t number = 0;
  ASSERT_EQ(LM_ADD_PACKAGE("DIP8", &number), kLmOk);
  for (const char* name : {"\\SYNONYMS.DAT", "\\TECHMAN.DAT"})
    platform::RemoveFile(kTablesDirectory + std::string(name));
  EXPECT_EQ(testing::RunProgram(testing::DeliveredProgram("pexin-host"), {"init"}).errors, "");

  char name[kLmPackageNameSize];
  EXPECT_EQ(LM_GET_PACKAGE_TEXT(number, name), kLmOk);
  // 9 says that the table opens but holds nothing of the group. The package found above shows that
  // the table which was not missing kept its content.
  EXPECT_EQ(Group(LM_GET_ALL_MAN), "9");
  EXPECT_EQ(LM_DELETE_ENTITY("NONE"), kLmOk);
}

TEST_F(TablesTest, LoadingAddsOrReplacesAGroupsNames) {
  // Blanks and tabs before a name are dropped, those inside it are kept, and the lines need not be
  // in order.
  ASSERT_EQ(LM_INSERT_INTO_TECHMAN(Input("300 Gamma\r\n 1\t Alpha  One\r\n"), kLmManufacturers), kLmOk);
  EXPECT_EQ(Group(LM_GET_ALL_TECH), "9");
  ASSERT_EQ(LM_INSERT_INTO_TECHMAN(Input("1 CMOS\r"), kLmTechnologies), kLmOk);
  // A number alone stores an empty name, and 300 gets its new name instead of a second record.
  ASSERT_EQ(LM_INSERT_INTO_TECHMAN(Input("2\r\n300 G\r\n"), kLmManufacturers), kLmOk);
  EXPECT_EQ(Group(LM_GET_ALL_MAN), "0.1=Alpha  One;0.2=;0.300=G;");
  EXPECT_EQ(Group(LM_GET_ALL_TECH), "1.1=CMOS;");
}

TEST_F(TablesTest, LoadingEndsAtAMalformedLine) {
  // In turn: a line that ends in a lone line feed, a last line without an ending, and a line
  // without a number.
  for (const std::string rest : {"2 TTL\n3 ECL\r\n", "2 TTL", " \r\n3 ECL\r\n"}) {
    EXPECT_EQ(LM_INSERT_INTO_TECHMAN(Input("1 CMOS\r\n" + rest), kLmTechnologies), 1003);
    EXPECT_EQ(Group(LM_GET_ALL_TECH), "1.1=CMOS;");
  }
  EXPECT_EQ(LM_INSERT_INTO_TECHMAN(Input(""), kLmTechnologies), 1201);
  EXPECT_EQ(LM_INSERT_INTO_TECHMAN("C:\\MISSING", kLmTechnologies), 702);
}

TEST_F(TablesTest, AnObjectsNumbersAreSetByHalvesAndNamedInBlocksOfTheirOwn) {
  const std::string long_name(2000, 'm');
  ASSERT_EQ(LM_INSERT_INTO_TECHMAN(Input("3 " + long_name + "\r\n"), kLmManufacturers), kLmOk);
  ASSERT_EQ(LM_PUT_TECHMAN(library_, 1, 0x0009'0003), kLmOk);
  // The low half is 0, so manufacturer 3 stays and technology 9 becomes 5.
  ASSERT_EQ(LM_PUT_TECHMAN(library_, 1, 0x0005'0000), kLmOk);
  std::pair<int16_t, int16_t> numbers;
  ASSERT_EQ(LM_GET_NR_TECHMAN(library_, 1, &numbers.first, &numbers.second), kLmOk);
  EXPECT_THAT(numbers, ::testing::Pair(3, 5));

  char* manufacturer = nullptr;
  char* technology = nullptr;
  ASSERT_EQ(LM_GET_TECHMAN(library_, 1, &manufacturer, &technology), kLmOk);
  EXPECT_EQ(UniqueBlock<char>(manufacturer).get(), long_name);
  // Technology 5 was never loaded, which gives null and not an error.
  EXPECT_EQ(technology, nullptr);
  EXPECT_EQ(LM_GET_TECHMAN(library_, 99, &manufacturer, &technology), 1001);
}

TEST_F(TablesTest, PackagesAreNumberedAndLookedUpAsGiven) {
  int16_t number = 0;
  EXPECT_EQ(LM_ADD_PACKAGE("dip14", &number), kLmOk);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(LM_PUT_PACKAGE(library_, 2, "plcc-with-a-very-long-name", &number), kLmOk);
  EXPECT_EQ(LM_ADD_PACKAGE("DIP14", &number), kLmOk);
  EXPECT_EQ(number, 1);
  // Names are stored in capitals but looked up as given: "DIP14" finds number 1, while "dip14" is
  // not found and its insert meets the stored DIP14 as a duplicate key.
  EXPECT_EQ(LM_ADD_PACKAGE("dip14", &number), 5);

  ASSERT_EQ(LM_ASSIGN_PACKAGE(library_, 3, 77), kLmOk);
  // A name is cut to 20 characters, and a number without a package, such as 77, comes with an
  // empty name.
  const std::pair<std::string, std::string> kPackages[] = {
      {"and2", "0 "}, {"or2", "2 PLCC-WITH-A-VERY-LON"}, {"inv", "77 "}};
  for (auto [object, package] : kPackages) {
    int16_t library = 0;
    int32_t key = 0;
    char name[kLmPackageNameSize] = "junk";
    EXPECT_EQ(LM_GET_PACKAGE(&library, &key, object.data(), name, &number), kLmOk);
    EXPECT_EQ(std::to_string(number) + " " + name, package);
  }
}

TEST_F(TablesTest, UnknownPackagesAndReadOnlyLibrariesAreRefused) {
  char name[kLmPackageNameSize];
  EXPECT_EQ(LM_GET_PACKAGE_TEXT(0, name), 1005);
  EXPECT_EQ(LM_GET_PACKAGE_TEXT(8, name), 1005);
  // Number 0 gives the same status as 8 but leaves no message.
  EXPECT_THAT(log_.Texts(), ElementsAre("Package '8' does not exists in package data base "));
  ASSERT_EQ(LM_CHANGE_ACS_MODE(library_, kLmReadOnly, nullptr), kLmOk);
  EXPECT_EQ(LM_ASSIGN_PACKAGE(library_, 1, 1), 1002);
}

TEST_F(TablesTest, PackagesAreListedByNumberInAChain) {
  LM_LIST_BLOCK* list = nullptr;
  ASSERT_EQ(LM_LIST_PACKAGES(&list), kLmOk);
  EXPECT_EQ(+UniqueBlock<LM_LIST_BLOCK>(list)->count, 0);

  testing::SetSyncing(false);
  int16_t number = 0;
  // The names count down while the numbers count up, so "1" gets 2849 and a list sorted by name
  // would fail below. One block takes 2848 packages, so the last one needs a second.
  for (int i = 2849; i > 0; --i) ASSERT_EQ(LM_ADD_PACKAGE(std::to_string(i).c_str(), &number), kLmOk);
  ASSERT_EQ(LM_LIST_PACKAGES(&list), kLmOk);
  const UniqueBlock<LM_LIST_BLOCK> first(list);
  const UniqueBlock<LM_LIST_BLOCK> second(list->next);
  EXPECT_EQ(+first->count, 2848);
  ASSERT_TRUE(second && second->count == 1 && !second->next);
  EXPECT_STREQ(LmEntries<LM_PACKAGE_RECORD>(second.get())[0].name, "1");
  EXPECT_EQ(+LmEntries<LM_PACKAGE_RECORD>(second.get())[0].number, 2849);
}

}  // namespace
}  // namespace pexin::library
