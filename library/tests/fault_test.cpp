// Every writing call is killed, or meets a full disk, at its first change of the disk, then at its second,
// and so on. Afterwards each object must be wholly as before or wholly as after an undisturbed call.

#include <climits>
#include <csignal>
#include <filesystem>
#include <set>

#include "library/tests/disk_hook.h"
#include "library/tests/library_state.h"
#include "library/tests/store_fixture.h"
#include "platform/format.h"

namespace pexin::testing {
namespace {

namespace fs = std::filesystem;

constexpr int16_t kWork = 1001;

samples::Symbol OtherPins() { return {.pins = {{"D", 0x40}, {"Q", 0x80}}, .contour_first = "dddqqq"}; }

samples::Block NewBlock() {
  return {.symbol = GateSymbol("new"),
          .netlist = samples::Pattern(500, 5),
          .schematic = samples::Pattern(900, 6)};
}

struct WritingCall {
  const char* name;
  LM_STATUS (*run)();
};

const WritingCall kCalls[] = {
    {"NewSymbols",
     [] {
       return StoreSymbol(kWork, {"OR2", "NOR2"}, GateSymbol("new"));
     }},
    {"UpdatedSymbol", [] { return StoreSymbol(kWork, {"AND2"}, GateSymbol("new")); }},
    // Without pins there are no port offsets, which are set afterwards and may fail with only a warning.
    {"OverwrittenSymbol", [] { return StoreSymbol(kWork, {"MACRO"}, {.pins = {}}); }},
    {"BlockFromMemory", [] { return StoreBlock(kWork, "MACRO", NewBlock()); }},
    {"BlockOverCode",
     [] {
       int32_t key = kCounter;
       return LM_PUT_BLOCK_F(nullptr, kWork, nullptr, nullptr, "C:\\NEW\\BLOCK", &key);
     }},
    {"Schematic",
     [] {
       char name[] = "MACRO";
       return LM_PUT_BLOCK_SCHEMATIC(nullptr, kWork, name, "C:\\NEW\\DATA", 700, 0);
     }},
    {"CodeWithReorderedPins",
     [] { return LM_PUT_CODE(nullptr, kWork, "C:\\NEW\\REORDERED", "C:\\IN\\COUNTER.VHD"); }},
    {"CodeWithOtherPins", [] { return LM_PUT_CODE(nullptr, kWork, "C:\\NEW\\CODE", "C:\\IN\\COUNTER.VHD"); }},
    {"Netlist", [] { return LM_PUT_NETLIST(nullptr, kWork, kMacro, "C:\\NEW\\DATA"); }},
    {"InitialState", [] { return LM_PUT_INI(nullptr, kWork, kNand2, "C:\\NEW\\DATA"); }},
    {"Screen", [] { return LM_PUT_SCREEN_DESCR(nullptr, kWork, "C:\\NEW\\SCREEN"); }},
    {"Text", [] { return StoreText(kWork, kAnd2, samples::Pattern(900)); }},
    {"Parameter",
     []() -> LM_STATUS { return LM_SET_OBJECT_PARAMETER(kWork, "AND2", "DELAY", "5") == 1 ? 0 : 1; }},
    {"Attribute", [] { return LM_SET_OBJ_ATTRIB(kWork, kAnd2, 77); }},
    {"PinDescriptors",
     [] {
       const LM_PIN_DESCRIPTOR descriptors[3] = {{.flags = 1}, {.flags = 2}, {.flags = 3}};
       return LM_PUT_PIN_DESCRIPTORS(nullptr, kWork, kAnd2, descriptors, 3);
     }},
    {"Contour", [] { return LM_PUT_FACE_CONTOUR(nullptr, kWork, kAnd2, "AAABBBYYYnew", 9, 3); }},
    {"Loading", [] { return LM_PUT_PIN_LOADING(nullptr, kWork, kCounter, "other loading", 13); }},
    {"DeleteObject", [] { return LM_DELETE_OBJECT(kWork, kMacro); }},
    {"LibraryComment", [] { return LM_CHANGE_LIB_COMMENT(kWork, "new"); }},
    {"CreateLibrary",
     [] {
       int16_t id = 0;
       return LM_CREATE_LIB("D:\\NEW", &id);
     }},
    {"Optimise", [] { return LM_OPTIM_LIB(nullptr, kWork); }},
    {"CopyLibrary", [] { return LM_COPY_LIB(kWork, "D:\\"); }},
    {"MoveLibrary", [] { return LM_MOVE_LIB(kWork, "D:\\"); }},
    {"RenameLibrary", [] { return LM_RENAME_LIB(kWork, "RENAMED"); }},
};

void WriteInputs() {
  WriteFile("C:\\NEW\\DATA", samples::Pattern(700, 7));
  WriteFile("C:\\NEW\\BLOCK", NewBlock().Bytes());
  WriteFile("C:\\NEW\\SCREEN", samples::ScreenFile({"AND2", "MACRO"}, "new screen"));
  WriteFile("C:\\NEW\\REORDERED",
            samples::CodeFile{.models = {{"AND2", "load"}}, .pins = {{"Y", 0x80}, {"A", 0x40}, {"B", 0x40}}}
                .Bytes());
  WriteFile("C:\\NEW\\CODE",
            samples::CodeFile{.models = {{"COUNTER", "load"}, {"FASTER"}}, .pins = OtherPins().pins}.Bytes());
}

// The state of the list and of every listed library, as a process that starts now finds it.
LibraryState ReadEverything() {
  RestartSession();
  LibraryState state;
  for (const platform::IniEntry& entry : ListEntries()) {
    const auto id = static_cast<int16_t>(std::stoi(entry.key));
    state[entry.key] = platform::Format("%s '%s' %d", entry.value, +InfoOf(id).comment,
                                        LM_IS_LIB_COMPLETE(entry.value.c_str()));
    state[entry.key + " component list"] = platform::ReadFileText(entry.value + ".ACL").value_or("none");
    for (const auto& [name, object] : ReadLibrary(id)) state[entry.key + " " + name] = object;
  }
  B_BTRVSTOP();
  return state;
}

// Not listed, so compared as bytes.
std::string ReadCopy() {
  std::string copy;
  for (const char* name : {"DEMO.DIR", "DEMO.MOD", "DEMO.SYN", "COUNTER.VHD"}) {
    copy += platform::ReadFileText(std::string("D:\\") + name, platform::Mode::kBinary).value_or("none");
  }
  return copy;
}

using Files = std::map<std::string, size_t>;  // a digest by host path

enum class Fault { kKill, kFullDisk };

struct Outcome {
  bool disturbed = false;
  bool reported_success = false;
};

class FaultTest : public LibraryFixture,
                  public ::testing::WithParamInterface<std::tuple<WritingCall, Fault>> {
 protected:
  void SetUp() override {
    FillLibrary(kWork);
    WriteInputs();
    user_.answers.assign(3, platform::Answer::kOk);
    B_BTRVSTOP();
    original_ = ReadFiles();
    fs::copy(home_.host_path(), backup_.host_path(), fs::copy_options::recursive);
  }

  Files ReadFiles() const {
    Files files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home_.host_path())) {
      if (entry.is_regular_file())
        files[entry.path()] = std::hash<std::string>()(ReadFile("Z:" + entry.path().string()));
    }
    return files;
  }

  void RestoreFiles() const {
    const Files found = ReadFiles();
    for (const auto& [path, digest] : found) {
      if (!original_.contains(path) || original_.at(path) != digest) fs::remove(path);
    }
    for (const auto& [path, digest] : original_) {
      if (!fs::exists(path)) fs::copy_file(backup_.host_path() + path.substr(home_.host_path().size()), path);
    }
  }

  // Most writes go to a journal. While no other file differs from a state that has passed, there is nothing
  // new to read.
  bool IsNewState() {
    Files files = ReadFiles();
    std::erase_if(files, [](const auto& file) { return file.first.ends_with("-journal"); });
    return seen_.insert(std::move(files)).second;
  }

  // On the full disk the file that was refused stays unwritable and the others do not, so that an ignored
  // failure is not hidden by a later one.
  static Outcome Run(const WritingCall& call, Fault fault, int disturbed_change) {
    ForkedChild child([&] {
      RestartSession();
      int changes = 0;
      uint64_t refused = 0;
      SetDiskHook([&](const DiskChange& change) {
        if (fault == Fault::kFullDisk && !change.needs_space) return true;
        if (++changes != disturbed_change) return refused == 0 || change.inode != refused;
        if (fault == Fault::kKill) raise(SIGKILL);
        refused = change.inode;
        return false;
      });
      const LM_STATUS status = call.run();
      SetDiskHook({});
      return (changes >= disturbed_change ? 0x10 : 0) | (status == kLmOk ? 0x20 : 0);
    });
    const platform::ExitStatus exit = child.Wait();
    EXPECT_THAT(exit.signal, ::testing::AnyOf(0, SIGKILL));
    EXPECT_EQ(exit.code & 0x0F, 0);
    return {.disturbed = exit.signal != 0 || (exit.code & 0x10) != 0,
            .reported_success = exit.signal == 0 && (exit.code & 0x20) != 0};
  }

  const platform::TemporaryDirectory backup_ = *platform::TemporaryDirectory::Create();
  Files original_;
  std::set<Files> seen_;
};

TEST_P(FaultTest, EveryObjectIsOldOrNew) {
  const auto& [call, fault] = GetParam();
  LibraryState before = ReadEverything();
  ASSERT_TRUE(Run(call, fault, INT_MAX).reported_success);
  const LibraryState after = ReadEverything();
  const std::string copy = ReadCopy();

  int change = 1;
  for (;; ++change) {
    SCOPED_TRACE("at change " + std::to_string(change));
    RestoreFiles();
    const Outcome outcome = Run(call, fault, change);
    if (!outcome.disturbed) break;
    if (!IsNewState() && !outcome.reported_success) continue;
    LibraryState found = ReadEverything();
    if (outcome.reported_success) {
      ASSERT_EQ(found, after);
      ASSERT_TRUE(ReadCopy() == copy);
    }
    std::set<std::string> names;
    for (const LibraryState* state : std::initializer_list<const LibraryState*>{&before, &after, &found}) {
      for (const auto& [name, object] : *state) names.insert(name);
    }
    for (const std::string& name : names) {
      ASSERT_THAT(found[name], ::testing::AnyOf(before[name], after.contains(name) ? after.at(name) : ""))
          << name;
    }
  }
  EXPECT_GT(change, 1) << "the call changed nothing that the hook saw";
}

INSTANTIATE_TEST_SUITE_P(Writes, FaultTest,
                         ::testing::Combine(::testing::ValuesIn(kCalls),
                                            ::testing::Values(Fault::kKill, Fault::kFullDisk)),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) +
                                  (std::get<1>(test.param) == Fault::kKill ? "Killed" : "OnAFullDisk");
                         });

using GateTest = LibraryFixture;

TEST_F(GateTest, ACallDuringARecordCallIsRefusedAndTheOuterOneGoesOn) {
  ASSERT_EQ(OpenLibrary(work_library_), kLmOk);
  LM_STATUS nested = kLmOk;
  SetDiskHook([&](const DiskChange&) {
    if (nested == kLmOk) nested = OpenLibrary(work_library_);
    return true;
  });
  EXPECT_EQ(LM_CHANGE_LIB_COMMENT(work_library_, "outer"), kLmOk);
  SetDiskHook({});
  EXPECT_EQ(nested, 1018);
  ASSERT_EQ(log_.lines.size(), 1U);
  EXPECT_EQ(log_.lines[0].title, "Lm_zqs");
  EXPECT_STREQ(InfoOf(work_library_).comment, "outer");
}

}  // namespace
}  // namespace pexin::testing
