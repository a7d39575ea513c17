// Keys, counters, two writers at once, and damaged files.

#include <random>
#include <set>

#include "library/tests/library_state.h"
#include "library/tests/store_fixture.h"
#include "shared/memory.h"

namespace pexin::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Pair;

const std::string kWork = kWorkLibrary;

class IntegrityTest : public LibraryFixture {
 protected:
  // Takes the name by value because the lookup wants a buffer it may write to. When the lookup
  // fails, the test is marked as failed and the key is whatever the call left, 0 at first.
  int32_t KeyOf(std::string name) const {
    int16_t id = work_library_;
    int32_t key = 0;
    EXPECT_EQ(LM_GET_OBJECT_ID(&id, name.data(), &key), kLmOk) << name;
    return key;
  }
};

TEST_F(IntegrityTest, AKeyIsNeverOneThatIsInUse) {
  // The rows build on one another, as the objects stay in the library. With "5" in the file and 99
  // in use, the object gets 100 and the file then says 101. The number with fifteen digits does
  // not count either, so the next key is 101. A line end after 200 does no harm.
  const struct {
    const char* counter;
    int32_t key;
    const char* next;
  } cases[] = {{"junk", 1, "2"},
               {"99", 99, "100"},
               {"5", 100, "101"},
               {"123456789012345", 101, "102"},
               {"200\r\n", 200, "201"}};
  for (const auto& [counter, key, next] : cases) {
    WriteFile(kWork + ".ID", counter);
    // The expected next counter serves as the object's name too, which gives each row a name of
    // its own.
    ASSERT_EQ(StoreSymbol(work_library_, {next}, {}), kLmOk) << counter;
    EXPECT_EQ(KeyOf(next), key);
    EXPECT_EQ(ReadFile(kWork + ".ID"), next);
  }
  // An empty counter, unlike junk, fails the store.
  WriteFile(kWork + ".ID", "");
  EXPECT_EQ(StoreSymbol(work_library_, {"NONE"}, {}), 722);
}

TEST_F(IntegrityTest, AMissingModelFileIsMadeWithItsCounter) {
  ASSERT_TRUE(platform::RemoveFile(kWork + ".MOD"));
  ASSERT_EQ(StoreSymbol(work_library_, {"AND2"}, {}), kLmOk);
  // The stored model is the pin block with one zero byte after it.
  const std::string model = samples::PinBlock(samples::kGatePins) + '\0';
  // The four characters only hold the place of the counter, which Patched overwrites with the
  // number of bytes that follow it.
  EXPECT_EQ(ReadFile(kWork + ".MOD"),
            samples::Patched("1234", 0, static_cast<int32_t>(model.size())) + model);
}

TEST_F(IntegrityTest, TwoProcessesFillOneLibrary) {
  constexpr int kEach = 200;
  // Runs in a forked child, where a failed expectation would not reach the parent; the exit code
  // tells of it instead.
  const auto store = [this](const std::string& prefix) {
    for (int i = 0; i < kEach; ++i) {
      const std::string name = prefix + std::to_string(i);
      if (StoreSymbol(work_library_, {name}, GateSymbol(name)) != kLmOk) return 1;
    }
    return 0;
  };
  // Both children are started before either is waited for, so that their calls overlap.
  ForkedChild first([&] { return store("A"); });
  ForkedChild second([&] { return store("B"); });
  ASSERT_EQ(first.Wait().code, 0);
  ASSERT_EQ(second.Wait().code, 0);

  std::set<int32_t> keys;
  for (int i = 0; i < 2 * kEach; ++i) {
    // The index runs through both prefixes: 0 to 199 give A0 to A199, and 200 to 399 give B0 to
    // B199.
    std::string name = (i < kEach ? "A" : "B") + std::to_string(i % kEach);
    int16_t id = work_library_;
    int32_t key = 0;
    uint16_t size = 0;
    void* symbol = nullptr;
    char second_name[kLmNameSize];
    ASSERT_EQ(LM_GET_SYMBOL(&id, name.data(), &size, &symbol, second_name, &key), kLmOk) << name;
    // The caller owns the block that the library returns, and it is freed at the end of the round.
    const memory::UniqueBlock<char> bytes(static_cast<char*>(symbol));
    ASSERT_EQ(std::string(bytes.get(), size), GateSymbol(name).Bytes());
    keys.insert(key);
  }
  // Equal keys would merge in the set, so 400 entries mean that no two objects share one.
  EXPECT_EQ(keys.size(), 2U * kEach);
}

TEST_F(IntegrityTest, NoticedDamageGivesAStatus) {
  FillLibrary(work_library_);
  const std::string blocks = ReadFile(kWork + ".BLK");
  // Three kinds of damage: a file cut in half, one with no valid records, and a model file of
  // three bytes, shorter than its four-byte counter.
  WriteFile(kWork + ".BLK", blocks.substr(0, blocks.size() / 2));
  WriteFile(kWork + ".FIG", "not a record file");
  WriteFile(kWork + ".MOD", "cut");
  RestartSession();
  EXPECT_THAT(ReadLibrary(work_library_), Contains(Pair("AND2", HasSubstr("symbol: status 1200"))));
  EXPECT_EQ(StoreSymbol(work_library_, {"OR2"}, {}), 30);
  EXPECT_NE(LM_OPTIM_LIB(nullptr, work_library_), kLmOk);
  // The refused optimisation must not have replaced the damaged file with what it could still
  // read.
  EXPECT_EQ(ReadFile(kWork + ".BLK").size(), blocks.size() / 2);
}

// Damage is aimed at bytes that are in use, since most of a small record file is zeros.
std::string Damaged(std::string bytes, std::mt19937& random) {
  // One time in four the file is cut to a shorter length, possibly to nothing. The file must hold
  // at least one non-zero byte, as both this remainder and the one below divide by a count.
  if (random() % 4 == 0) return bytes.substr(0, random() % bytes.size());
  std::vector<size_t> used;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != 0) used.push_back(i);
  }
  for (auto count = 1 + random() % 12; count > 0; --count) {
    // Hits a used byte or one of the three after it, so that zeros inside a record are reached
    // too; the minimum keeps the position within the file.
    bytes[std::min(used[random() % used.size()] + random() % 4, bytes.size() - 1)] =
        static_cast<char>(random());
  }
  return bytes;
}

class DamageTest : public IntegrityTest, public ::testing::WithParamInterface<const char*> {};

// The statuses are ignored on purpose, since any answer will do as long as the process survives
// and returns.
TEST_P(DamageTest, NeitherCrashesNorHangs) {
  FillLibrary(work_library_);
  const auto files = Snapshot(kWorkLibraryDirectory);
  const std::string name = std::string("DEMO.") + GetParam();
  // Seeded with the file's size, so that a failing round comes back in the next run.
  std::mt19937 random(static_cast<unsigned>(files.at(name).size()));
  for (int round = 0; round < 25; ++round) {
    B_BTRVSTOP();
    // All files are written anew each round, or the damage of earlier rounds and the calls below
    // would pile up.
    for (const auto& [file, bytes] : files)
      WriteFile(kWorkLibraryDirectory + file, file == name ? Damaged(bytes, random) : bytes);
    RestartSession();
    ReadLibrary(work_library_);
    StoreSymbol(work_library_, {"AND2", "OR2"}, GateSymbol());
    LM_PUT_NETLIST(nullptr, work_library_, kNand2, "C:\\IN\\NETLIST");
    LM_DELETE_OBJECT(work_library_, kCounter);
    LM_OPTIM_LIB(nullptr, work_library_);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamageTest,
                         ::testing::Values("DIR", "HDR", "BLK", "PIN", "MAP", "FIG", "MOD", "NET"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace pexin::testing
