// Every wait for a library that another process keeps ends: a holder that sleeps or is stopped costs a
// writer no more than the busy wait, after which it answers 81 and has written nothing; holds in opposite
// orders end the same way; a hold follows a library that moves meanwhile; and a waiting hold gets its turn
// beside a process that takes the library again and again.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "library/tests/disk_hook.h"
#include "library/tests/library_fixture.h"
#include "library/tests/library_state.h"
#include "platform/events.h"
#include "platform/system.h"

namespace pexin::testing {
namespace {

using ::testing::AnyOf;
using ::testing::Contains;

// Short, so that a test does not sit through the usual half minute.
constexpr char kBusyWait[] = "300";

// A pipe whose reader waits for a byte, at most `limit`.
class Signal {
 public:
  Signal() { EXPECT_EQ(pipe(ends_), 0); }
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    close(ends_[0]);
    close(ends_[1]);
  }
  void Give() const { EXPECT_EQ(write(ends_[1], "!", 1), 1); }
  bool Await(std::chrono::milliseconds limit = std::chrono::seconds(60)) const {
    bool given = false;
    platform::WaitUntil(
        [&] {
          char byte = 0;
          given = given || (fcntl(ends_[0], F_SETFL, O_NONBLOCK) == 0 && read(ends_[0], &byte, 1) == 1);
          return given;
        },
        {.descriptors = {ends_[0]}, .timeout = limit});
    return given;
  }

 private:
  int ends_[2] = {-1, -1};
};

// Another process that holds `library` until it is killed; stopped, or asleep on a pipe.
std::unique_ptr<ForkedChild> Holder(int16_t library, bool stopped) {
  Signal held;
  auto child = std::make_unique<ForkedChild>([&] {
    if (LM_HOLD_LIB(library, 1) != kLmOk) return 1;
    held.Give();
    if (stopped) raise(SIGSTOP);
    pause();
    return 0;
  });
  EXPECT_TRUE(held.Await());
  return child;
}

class WaitTest : public LibraryFixture {
 protected:
  void SetUp() override {
    platform::SetEnvironmentVariable("PEXIN_BUSY_WAIT", kBusyWait);
    FillLibrary(work_library_);
    other_ = CreateLibrary("D:\\OTHER\\OTHER");
    AddToProject(other_);
    FillLibrary(other_);
    ASSERT_EQ(LM_SYNONYM_IN_USE(work_library_, kAnd2, "AND2A"), kLmOk);
  }

  int16_t other_ = 0;
};

TEST_F(WaitTest, EveryWriteBesideAHeldLibraryAnswersBusyAndWritesNothing) {
  const std::string symbol = GateSymbol("new").Bytes();
  const auto* image = reinterpret_cast<const LM_SYMBOL_DATA*>(symbol.data());
  const std::pair<const char*, std::function<LM_STATUS()>> writes[] = {
      {"comment", [&] { return LM_PUT_OBJ_COMMENT(work_library_, kAnd2, "changed"); }},
      {"parameter",
       [&] { return LM_SET_OBJECT_PARAMETER(work_library_, "AND2", "P", "1") == 1 ? kLmOk : kLmLocked; }},
      {"put symbol", [&] { return StoreSymbol(work_library_, {"NEW"}, GateSymbol("new")); }},
      {"delete", [&] { return LM_DELETE_OBJECT(work_library_, kNand2); }},
      {"replace symbol",
       [&] {
         char name[kLmNameSize] = "AND2";
         return LM_REPLACE_SYMBOL(work_library_, kAnd2, name, image, nullptr);
       }},
      {"object copy in", [&] { return LM_COPY_OBJECT(other_, work_library_, kMacro, "COPIED"); }},
      {"library copy out", [&] { return LM_COPY_LIB(work_library_, "D:\\COPY"); }},
      {"synonym", [&] { return LM_SYNONYM_IN_USE(work_library_, kNand2, "NAND2A"); }},
      {"synonym deletion", [&] { return LM_DELETE_LIBSYNONYM(work_library_, "AND2A"); }},
  };
  const LibraryState before = ReadLibrary(work_library_);
  for (const bool stopped : {false, true}) {
    const auto holder = Holder(work_library_, stopped);
    for (const auto& [name, write] : writes) {
      SCOPED_TRACE(std::string(name) + (stopped ? " beside a stopped holder" : " beside a holder"));
      log_.Clear();
      EXPECT_EQ(write(), kLmLocked);
      EXPECT_THAT(log_.Numbers(), Contains(81));
    }
    holder->Kill();
    EXPECT_EQ(ReadLibrary(work_library_), before);
    EXPECT_FALSE(platform::StatusOf("D:\\COPY\\DEMO.HDR"));
  }
  // And once the holder is gone, each goes through.
  EXPECT_EQ(LM_PUT_OBJ_COMMENT(work_library_, kAnd2, "changed"), kLmOk);
}

TEST_F(WaitTest, HoldsInOppositeOrdersEndWithTheBusyAnswer) {
  Signal ready[2];
  Signal go[2];
  const auto copier = [&](int side, int16_t held, int16_t destination, int32_t key) {
    return std::make_unique<ForkedChild>([&, side, held, destination, key] {
      if (LM_HOLD_LIB(held, 1) != kLmOk) return 100;
      ready[side].Give();
      if (!go[side].Await()) return 101;
      return static_cast<int>(LM_COPY_OBJECT(held, destination, key, side == 0 ? "FROMW" : "FROMP"));
    });
  };
  const auto x = copier(0, work_library_, other_, kMacro);
  const auto y = copier(1, other_, work_library_, kMacro);
  ASSERT_TRUE(ready[0].Await() && ready[1].Await());
  go[0].Give();
  go[1].Give();
  const int first = x->Wait().code;
  const int second = y->Wait().code;
  EXPECT_THAT(first, AnyOf(kLmOk, kLmLocked));
  EXPECT_THAT(second, AnyOf(kLmOk, kLmLocked));
  EXPECT_TRUE(first == kLmLocked || second == kLmLocked);
}

// Waiters that lined up behind a move or a rename are given the library one at a time, in its new place.
TEST_F(WaitTest, HoldsThatWaitedForAMoveFollowTheLibraryOneAtATime) {
  platform::SetEnvironmentVariable("PEXIN_BUSY_WAIT", "20000");
  WriteFile("D:\\MOVED\\README", "");
  const size_t objects = ReadLibrary(work_library_).size();
  const std::pair<const char*, std::function<LM_STATUS()>> upkeep[] = {
      {"move", [&] { return LM_MOVE_LIB(work_library_, "D:\\MOVED"); }},
      {"rename", [&] { return LM_RENAME_LIB(work_library_, "RENAMED"); }},
  };
  for (const auto& [name, relocate] : upkeep) {
    SCOPED_TRACE(name);
    LM_CLOSE_ALL_FILES();
    LM_LIB_INFO info{};
    ASSERT_EQ(LM_GET_LIB_INFO(work_library_, &info), kLmOk);
    struct stat header {};
    ASSERT_EQ(stat(HostPath(std::string(info.directory) + info.name + ".HDR").c_str(), &header), 0);
    const std::string inode = ":" + std::to_string(header.st_ino) + " ";

    // The library is taken for the move, which then waits until two others wait for it.
    Signal moving;
    Signal go;
    ForkedChild mover([&] {
      bool first = true;
      SetDiskHook([&](const DiskChange&) {
        if (std::exchange(first, false)) {
          moving.Give();
          go.Await();
        }
        return true;
      });
      return static_cast<int>(relocate());
    });
    ASSERT_TRUE(moving.Await());
    std::vector<std::unique_ptr<ForkedChild>> waiters;
    for (int i = 0; i < 2; ++i) {
      waiters.push_back(std::make_unique<ForkedChild>([&] {
        if (LM_HOLD_LIB(work_library_, 1) != kLmOk) return 1;
        // While this holds it, no other process may.
        ForkedChild other([&] {
          platform::SetEnvironmentVariable("PEXIN_BUSY_WAIT", "50");
          while (LM_HOLD_LIB(work_library_, 0) == kLmOk) {
          }
          return LM_HOLD_LIB(work_library_, 1) == kLmLocked ? 0 : 2;
        });
        const int alone = other.Wait().code;
        return alone != 0 ? alone : LM_PUT_OBJ_COMMENT(work_library_, kAnd2, "held") == kLmOk ? 0 : 3;
      }));
    }
    // Each waits on the header, as the kernel's table of locks shows.
    EXPECT_TRUE(platform::WaitUntil(
        [&] {
          std::ifstream locks("/proc/locks");
          std::string line;
          int waiting = 0;
          while (std::getline(locks, line))
            waiting += line.find("->") != std::string::npos && line.find(inode) != std::string::npos;
          return waiting >= 2;
        },
        {.interval = std::chrono::milliseconds(1), .timeout = std::chrono::seconds(10)}));
    go.Give();
    ASSERT_EQ(mover.Wait().code, 0);
    for (auto& waiter : waiters) EXPECT_EQ(waiter->Wait().code, 0);
    LM_CLOSE_ALL_FILES();
    EXPECT_EQ(ReadLibrary(work_library_).size(), objects);
  }
}

TEST_F(WaitTest, AHoldGetsItsTurnBesideALoopingOptimiser) {
  platform::SetEnvironmentVariable("PEXIN_BUSY_WAIT", "5000");
  LM_CLOSE_ALL_FILES();
  const std::string runs = HostPath("D:\\RUNS");
  Signal started;
  ForkedChild optimiser([&] {
    std::ofstream count(runs);
    for (bool first = true;; first = false) {
      if (LM_OPTIM_LIB(nullptr, work_library_) == kLmOk) count << '.' << std::flush;
      if (first) started.Give();
    }
    return 0;
  });
  ASSERT_TRUE(started.Await());
  for (int round = 0; round < 5; ++round) {
    const auto size = [&] { return platform::StatusOf("D:\\RUNS").value_or({}).size; };
    const int64_t before = size();
    ASSERT_EQ(LM_HOLD_LIB(work_library_, 1), kLmOk);
    EXPECT_LE(size() - before, 5);
    ASSERT_EQ(LM_HOLD_LIB(work_library_, 0), kLmOk);
  }
}

}  // namespace
}  // namespace pexin::testing
