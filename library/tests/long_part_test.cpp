// Long netlists go through buffers of a fixed size, and a failed append tells what it was writing.

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "library/tests/disk_hook.h"
#include "library/tests/library_state.h"
#include "library/tests/store_fixture.h"
#include "platform/format.h"

namespace pexin::testing {
namespace {

using ::testing::Contains;
using ::testing::EndsWith;

constexpr char kNetlistFile[] = "C:\\IN\\NETLIST";
constexpr char kBlockFile[] = "C:\\IN\\BLOCK";
constexpr char kOutput[] = "C:\\OUT";

// In KiB, of this process.
int64_t MemoryFigure(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(name + ":")) return platform::LeadingInteger(line.substr(name.size() + 1));
  }
  throw std::runtime_error("no " + name);
}

// How far the resident memory rose above what it was at the start.
int64_t PeakGrowth(const std::function<void()>& action) {
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from the present
  const int64_t start = MemoryFigure("VmRSS");
  action();
  return MemoryFigure("VmHWM") - start;
}

class LongPartTest : public LibraryFixture {
 protected:
  LongPartTest() {
    if (StoreSymbol(work_library_, {"TOP"}, GateSymbol()) != kLmOk) throw std::runtime_error("symbol");
  }

  int32_t Key(std::string name) {
    int16_t library = work_library_;
    int32_t key = 0;
    LM_GET_OBJECT_ID(&library, name.data(), &key);
    return key;
  }

  std::string Netlist(const char* name) {
    return LM_GET_NETLIST_FILE(work_library_, name, kOutput) == 1 ? ReadFile(kOutput) : "none";
  }

  static platform::FileStatus Net() { return *platform::StatusOf(std::string(kWorkLibrary) + ".NET"); }
};

// Nor does a single write to the file that takes the netlist: a file is copied through a buffer of 4,009
// bytes, and all else goes in blocks of at most 16,384.
TEST_F(LongPartTest, NoCallHoldsALongNetlistInMemory) {
  constexpr size_t kNetlistSize = size_t{64} << 20;
  constexpr int64_t kMostGrowth = kNetlistSize / 4 / 1024;
  constexpr size_t kCopyBuffer = 4'009;
  constexpr size_t kBlock = 16'384;
  const std::string netlist = samples::Pattern(kNetlistSize, 3);
  WriteFile(kNetlistFile, netlist);
  WriteFile(kBlockFile, samples::Block{.symbol = GateSymbol(), .netlist = netlist}.Bytes());
  const std::string net = std::string(kWorkLibrary) + ".NET";
  const struct {
    const char* name;
    std::function<LM_STATUS(int32_t)> call;
    std::string taker;
    size_t largest_write;
  } calls[] = {
      {"stored", [&](int32_t key) { return LM_PUT_NETLIST(nullptr, work_library_, key, kNetlistFile); }, net,
       kCopyBuffer},
      {"stored with a block",
       [&](int32_t key) {
         return LM_PUT_BLOCK_F(nullptr, work_library_, nullptr, nullptr, kBlockFile, &key);
       },
       net, kBlock},
      {"read back", [&](int32_t) { return LM_GET_NETLIST_FILE(work_library_, "TOP", kOutput) == 1 ? 0 : 1; },
       kOutput, kCopyBuffer},
      {"copied", [&](int32_t key) { return LM_COPY_OBJECT(work_library_, work_library_, key, "COPY"); }, net,
       kBlock},
      {"optimised", [&](int32_t) { return LM_OPTIM_LIB(nullptr, work_library_); }, net, kBlock},
  };
  ASSERT_EQ(LM_PUT_NETLIST(nullptr, work_library_, Key("TOP"), kNetlistFile), kLmOk);
  for (const auto& [name, call, taker, largest_write] : calls) {
    SCOPED_TRACE(name);
    const int32_t key = Key("TOP");
    std::map<uint64_t, size_t> largest;  // by inode
    SetDiskHook([&](const DiskChange& change) {
      largest[change.inode] = std::max(largest[change.inode], change.size);
      return true;
    });
    LM_STATUS status = -1;
    EXPECT_LT(PeakGrowth([&] { status = call(key); }), kMostGrowth);
    SetDiskHook({});
    EXPECT_EQ(status, kLmOk);
    EXPECT_EQ(largest[platform::StatusOf(taker)->inode], largest_write);
  }
  EXPECT_TRUE(ReadFile(kOutput) == netlist);
  EXPECT_TRUE(Netlist("COPY") == netlist);
}

// The netlists are 70,000 bytes long: each takes two pieces of 32,000 and the rest, or when it is copied, the
// rest first and two pieces of 32,767.
TEST_F(LongPartTest, AFailedAppendTracesThePieceOrTheCounterThatFailed) {
  const samples::Block block{.symbol = GateSymbol(), .netlist = samples::Pattern(70'000)};
  ASSERT_EQ(StoreBlock(work_library_, "FIRST", block), kLmOk);
  const struct {
    const char* name;
    std::function<LM_STATUS()> call;
    int64_t failing_from;  // writes to the .NET fail once it has grown by this much
    const char* line;
  } cases[] = {
      {"stored", [&] { return StoreBlock(work_library_, "SECOND", block); }, 64'000,
       "Append_To_NET2 -1, 6000"},
      {"counted", [&] { return StoreBlock(work_library_, "SECOND", block); }, 70'000,
       "Append_To_NET3 -1, 140000"},
      {"copied", [&] { return LM_COPY_OBJECT(work_library_, work_library_, Key("FIRST"), "SECOND"); }, 0,
       "Append_To_NET2 -1, 4466"},
  };
  LM_WRITE_MARK_IN_LIBRARY(R"(\\\trace$$$)");
  for (const auto& [name, call, failing_from, line] : cases) {
    SCOPED_TRACE(name);
    const platform::FileStatus net = Net();
    log_.Clear();
    SetDiskHook([&](const DiskChange& change) {
      return change.inode != net.inode || Net().size < net.size + failing_from;
    });
    EXPECT_EQ(call(), 1200);
    SetDiskHook({});
    EXPECT_THAT(log_.Texts(), Contains(EndsWith(line)));
    EXPECT_EQ(Net().size, net.size);
  }
}

}  // namespace
}  // namespace pexin::testing
