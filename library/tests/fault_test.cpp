// Every writing call is cut off, or meets a full disk, at its first change of the disk, then at its second,
// and so on. Afterwards each object must be wholly as before or wholly as after an undisturbed call.

#include <csignal>

#include "library/tests/disk_hook.h"
#include "library/tests/library_state.h"
#include "library/tests/store_fixture.h"
#include "platform/format.h"

namespace pexin::testing {
namespace {

using ::testing::AnyOf;

// The calls in kCalls capture nothing, so the id has to be a constant. It is the id that the
// fixture's first library gets, and ExpectOldOrNew spells it out again in the key "1001 component
// list".
constexpr int16_t kWork = 1001;

// Two pins instead of the gate's three, so the first contour shrinks too: three characters for
// each pin make six here, nine in GateSymbol.
samples::Symbol OtherPins() { return {.pins = {{"D", 0x40}, {"Q", 0x80}}, .contour_first = "dddqqq"}; }

// The netlists are long enough to be written in several pieces.
samples::Block NewBlock() {
  return {.symbol = GateSymbol("new"),
          .netlist = samples::Pattern(40'000, 5),
          .schematic = samples::Pattern(900, 6)};
}

// The lambdas convert to plain function pointers because they capture nothing, so whatever a call
// needs is a constant, a local of its own or a file from WriteInputs.
struct WritingCall {
  const char* name;
  LM_STATUS (*run)();
  bool may_drop_list = false;  // a component list that cannot be rewritten is removed
};

// Each call starts from the library that FillLibrary and WriteInputs leave, and may count on its
// objects and keys. A name here also becomes the end of a test's name, so it must be unique and
// made of letters and digits.
const WritingCall kCalls[] = {
    {"NewSymbols",
     [] {
       // Two objects come from one call. The comparison goes object by object, so a cut between
       // them may leave OR2 stored and NOR2 missing.
       return StoreSymbol(kWork, {"OR2", "NOR2"}, GateSymbol("new"));
     }},
    {"UpdatedSymbol", [] { return StoreSymbol(kWork, {"AND2"}, GateSymbol("new")); }},
    {"RebuiltSymbol",
     [] {
       char name[kLmNameSize] = "AND2";
       // The bytes need a name of their own: the pointer passed below must stay valid until the
       // call returns.
       const std::string symbol = OtherPins().Bytes();
       return LM_REPLACE_SYMBOL(kWork, kAnd2, name, reinterpret_cast<const LM_SYMBOL_DATA*>(symbol.data()),
                                nullptr);
     }},
    {"RebuiltSymbolWithParts",
     [] {
       char name[kLmNameSize] = "AND2";
       const std::string symbol = OtherPins().Bytes();
       const std::string text = samples::Pattern(900, 9);
       // The struct only points to the path and the attributes, so text has to outlive the call.
       const LM_REBUILT_PARTS parts{.netlist_path = "C:\\NEW\\NETLIST",
                                    .attributes = text.data(),
                                    .attributes_size = static_cast<uint32_t>(text.size()),
                                    .manufacturer = 2,
                                    .technology = 3,
                                    .package = 5};
       return LM_REPLACE_SYMBOL(kWork, kAnd2, name, reinterpret_cast<const LM_SYMBOL_DATA*>(symbol.data()),
                                &parts);
     }},
    // Without pins there are no port offsets, which are set afterwards and may fail with only a warning.
    {"OverwrittenSymbol", [] { return StoreSymbol(kWork, {"MACRO"}, {.pins = {}}); }},
    {"BlockFromMemory", [] { return StoreBlock(kWork, "MACRO", NewBlock()); }},
    {"BlockOverCode",
     [] {
       // No name is passed, so the key alone picks the object to overwrite, one that FillLibrary
       // stored from a code file.
       int32_t key = kCounter;
       return LM_PUT_BLOCK_F(nullptr, kWork, nullptr, nullptr, "C:\\NEW\\BLOCK", &key);
     }},
    {"Schematic",
     [] {
       char name[] = "MACRO";
       // 700 is the length that WriteInputs gives C:\NEW\DATA; the two have to change together.
       return LM_PUT_BLOCK_SCHEMATIC(nullptr, kWork, name, "C:\\NEW\\DATA", 700, 0);
     }},
    {"CodeWithReorderedPins",
     [] { return LM_PUT_CODE(nullptr, kWork, "C:\\NEW\\REORDERED", "C:\\IN\\COUNTER.VHD"); }},
    {"CodeWithOtherPins", [] { return LM_PUT_CODE(nullptr, kWork, "C:\\NEW\\CODE", "C:\\IN\\COUNTER.VHD"); }},
    {"Netlist", [] { return LM_PUT_NETLIST(nullptr, kWork, kMacro, "C:\\NEW\\NETLIST"); }},
    {"InitialState", [] { return LM_PUT_INI(nullptr, kWork, kNand2, "C:\\NEW\\DATA"); }},
    {"Screen", [] { return LM_PUT_SCREEN_DESCR(nullptr, kWork, "C:\\NEW\\SCREEN"); }},
    {"Text", [] { return StoreText(kWork, kAnd2, samples::Pattern(900)); }},
    // As a text after a clear is stored: apart from any other object's.
    {"TextOfItsOwn", [] { return StoreText(kWork, kNand2, samples::Pattern(900)); }},
    {"Parameter",
     []() -> LM_STATUS { return LM_SET_OBJECT_PARAMETER(kWork, "AND2", "DELAY", "5") == 1 ? 0 : 1; }},
    {"Attribute", [] { return LM_SET_OBJ_ATTRIB(kWork, kAnd2, 77); }},
    {"PinDescriptors",
     [] {
       // One descriptor for each of the gate's three pins, with flags that differ so that a
       // mixed-up order would show.
       const LM_PIN_DESCRIPTOR descriptors[3] = {{.flags = 1}, {.flags = 2}, {.flags = 3}};
       return LM_PUT_PIN_DESCRIPTORS(nullptr, kWork, kAnd2, descriptors, 3);
     }},
    {"Contour", [] { return LM_PUT_FACE_CONTOUR(nullptr, kWork, kAnd2, "AAABBBYYYnew", 9, 3); }},
    {"Loading", [] { return LM_PUT_PIN_LOADING(nullptr, kWork, kCounter, "other loading", 13); }},
    {"DeleteObject", [] { return LM_DELETE_OBJECT(kWork, kMacro); }},
    {"CopyObject", [] { return LM_COPY_OBJECT(kWork, kWork, kNand2, "COPY"); }},
    {"GroupCopyOverAnObject", [] { return LM_COPY_OBJ_FROM_GROUP(kWork, kWork, kCounter, "AND2", 0, 0); }},
    {"RenameObject", [] { return LM_RENAME_OBJ(kWork, kAnd2, "RENAMED"); }},
    {"Equivalent", [] { return LM_CREATE_EQUIVALENT(kWork, kCounter, "TWIN"); }},
    {"ObjectComment", [] { return LM_PUT_OBJ_COMMENT(kWork, kAnd2, "new"); }},
    {"PartNumber", [] { return LM_PUT_PART_NUMBER(nullptr, kWork, kAnd2, "7408"); }, true},
    {"ComponentList", [] { return UPDATE_CMP_LIBRARY(kWorkLibrary, kWork, 0); }, true},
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

// C:\NEW lies outside the directories that disk_ saves and restores, so these inputs are written
// once and must survive every run unchanged. The component list lies inside the library's
// directory and comes back with each restore.
void WriteInputs() {
  // With a list in place beforehand, the states before, after and without a list can be told
  // apart.
  WriteFile(std::string(kWorkLibrary) + ".ACL", "an earlier component list");
  WriteFile("C:\\NEW\\DATA", samples::Pattern(700, 7));
  WriteFile("C:\\NEW\\NETLIST", samples::Pattern(10'000, 8));
  WriteFile("C:\\NEW\\BLOCK", NewBlock().Bytes());
  WriteFile("C:\\NEW\\SCREEN", samples::ScreenFile({"AND2", "MACRO"}, "new screen"));
  WriteFile("C:\\NEW\\REORDERED",
            samples::CodeFile{.models = {{"AND2", "load"}}, .pins = {{"Y", 0x80}, {"A", 0x40}, {"B", 0x40}}}
                .Bytes());
  // The same two model names as in the code file of FillLibrary, now with the pins D and Q, so
  // that existing objects are replaced.
  WriteFile("C:\\NEW\\CODE",
            samples::CodeFile{.models = {{"COUNTER", "load"}, {"FASTER"}}, .pins = OtherPins().pins}.Bytes());
}

// The state of the list and of every listed library, as a process that starts now finds it.
LibraryState ReadEverything() {
  // Opening the library anew is also what lets it finish or undo an interrupted call before its
  // objects are read.
  RestartSession();
  LibraryState state;
  for (const platform::IniEntry& entry : ListEntries()) {
    const auto id = static_cast<int16_t>(std::stoi(entry.key));
    state[entry.key] = platform::Format("%s '%s' %d", entry.value, +InfoOf(id).comment,
                                        LM_IS_LIB_COMPLETE(entry.value.c_str()));
    // A missing list reads as "none", which sets it apart from an empty one and gives
    // ExpectOldOrNew a value to look for.
    state[entry.key + " component list"] =
        platform::ReadFileText(entry.value + ".ACL", platform::Mode::kBinary).value_or("none");
    // The list's key goes before the object's name, as in "1001 AND2", so that equal names in two
    // libraries do not overwrite one another.
    for (const auto& [name, object] : ReadLibrary(id)) state[entry.key + " " + name] = object;
  }
  // The session ends here because the callers go on to read or replace the files on the disk.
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

using Disk = DiskStates::Disk;

// SetUp records the state before the call, the disk at that moment and the state after an
// undisturbed call. The tests then replay the call from the saved disk with a hook that watches or
// refuses changes, and compare what they find with the two recorded states.
class FaultTest : public LibraryFixture, public ::testing::WithParamInterface<WritingCall> {
 protected:
  // The order matters. ReadEverything restarts and stops the session, so the disk is saved after
  // it, with no session running and with whatever the opening itself may have changed.
  void SetUp() override {
    FillLibrary(kWork);
    WriteInputs();
    before_ = ReadEverything();
    original_ = disk_.Read();
    // An empty hook disturbs nothing. If the call failed even so, after_ would be no measure for
    // the other runs.
    ASSERT_EQ(Run({}), kLmOk);
    after_ = ReadEverything();
    copy_ = ReadCopy();
  }

  // Puts the saved disk back, runs the call once under the hook and returns its status. No session
  // may be running on entry, since the files are replaced beneath it; both this method and
  // ReadEverything end by stopping theirs.
  LM_STATUS Run(DiskHook hook) {
    disk_.Write(original_);
    RestartSession();
    // Refilled for each run, because an earlier run of the call may have used up some of the
    // answers.
    user_.answers.assign(3, platform::Answer::kOk);
    // Set after the session has started and removed before it stops, so that the hook sees the
    // changes of the call and not those of starting or closing. The hooks also refer to locals of
    // the tests and must not outlive the run.
    SetDiskHook(std::move(hook));
    const LM_STATUS status = GetParam().run();
    SetDiskHook({});
    B_BTRVSTOP();
    return status;
  }

  // Old and new may be mixed between objects, but not within one. A missing object counts as an
  // empty string: after a cut NewSymbols, found["OR2"] may be "" as in before or the full digest
  // as in after, and nothing else.
  void ExpectOldOrNew() {
    LibraryState found = ReadEverything();
    LibraryState before = before_;
    LibraryState after = after_;
    // Where the call may drop the list, "none" takes the place of the old list, so that it passes
    // as the old state.
    if (GetParam().may_drop_list && found["1001 component list"] == "none")
      before["1001 component list"] = "none";
    // The names of all three states are visited, so that both a lost object and one that belongs
    // to neither state are noticed. The braces hold copies, which keeps the entries that
    // operator[] adds below from upsetting the loop.
    for (const LibraryState& state : {found, before, after}) {
      for (const auto& [name, object] : state)
        ASSERT_THAT(found[name], AnyOf(before[name], after[name])) << name;
    }
  }

  // The directories that Read captures and Write restores; a call that changed a file elsewhere
  // would carry that change into the next run.
  DiskStates disk_{{"C:\\WINDOWS\\", kWorkLibraryDirectory, "D:\\"}};
  Disk original_;
  LibraryState before_;
  LibraryState after_;
  std::string copy_;
};

// A killed process leaves the files as they are at that moment, so one run shows what every kill would leave.
TEST_P(FaultTest, KilledAtAnyChange) {
  std::vector<Disk> remains;
  // The hook runs before a change, so each snapshot is what a kill just ahead of that change would
  // leave. It lets the change go on, and the state after the last one is the undisturbed result
  // that SetUp has already read.
  Run([&](const DiskChange&) {
    if (Disk disk = disk_.Read(); disk_.IsNew(disk)) remains.push_back(std::move(disk));
    return true;
  });
  // Without this the test would pass when the call never reached the hook.
  ASSERT_FALSE(remains.empty());
  // A failed ASSERT in ExpectOldOrNew returns from that method alone, so the loop has to look for
  // the failure itself.
  for (size_t i = 0; i < remains.size() && !HasFailure(); ++i) {
    SCOPED_TRACE("state " + std::to_string(i));
    disk_.Write(remains[i]);
    ExpectOldOrNew();
  }
}

// The file that was refused stays unwritable and the others do not, so that a later failure cannot hide an
// ignored one.
TEST_P(FaultTest, DiskFullAtAnyWrite) {
  // Each round refuses one write later than the round before. A call with three writes that need
  // space has rounds 1 to 3 refused; round 4 counts three writes and ends the loop.
  for (int failing = 1; !HasFailure(); ++failing) {
    SCOPED_TRACE("write " + std::to_string(failing));
    int writes = 0;
    uint64_t refused = 0;
    const LM_STATUS status = Run([&](const DiskChange& change) {
      // Changes that need no space go through on a full disk and are not counted.
      if (!change.needs_space) return true;
      // Before the refused write, refused is 0 and everything passes. After it, writes to that
      // same file go on failing. A change of a directory has inode 0, so when one of those is
      // refused, the later changes pass again.
      if (++writes != failing) return refused == 0 || change.inode != refused;
      refused = change.inode;
      return false;
    });
    // A call that needed no space at all would end the loop in its first round with nothing
    // tested.
    ASSERT_GT(writes, 0);
    if (writes < failing) break;
    // Success despite a refused write is allowed, but then the result has to be complete, not
    // merely old or new object by object.
    if (status == kLmOk) {
      EXPECT_EQ(ReadEverything(), after_);
      // Compared inside EXPECT_TRUE, so that a failure does not print the binary files.
      EXPECT_TRUE(ReadCopy() == copy_);
    } else if (disk_.IsNew(disk_.Read())) {
      // A failed call may leave either state of an object. Disks that were met before are skipped,
      // as reading a library back takes time.
      ExpectOldOrNew();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Writes, FaultTest, ::testing::ValuesIn(kCalls),
                         [](const auto& test) { return std::string(test.param.name); });

using InterruptionTest = LibraryFixture;

TEST_F(InterruptionTest, TheNextOpenFinishesTheSwapOfAKilledOptimisation) {
  FillLibrary(kWork);
  // Deleting the object that owns the netlist gives the optimisation something to drop, which the
  // size of .NET shows at the end.
  ASSERT_EQ(LM_DELETE_OBJECT(kWork, kMacro), kLmOk);
  const LibraryState objects = ReadLibrary(kWork);
  const std::vector<std::string> files = platform::ListFiles(kWorkLibraryDirectory);
  const std::string base = kWorkLibrary;
  // The kill has to strike a process of its own, since SIGKILL would end the test program as well.
  ForkedChild child([&] {
    SetDiskHook([&](const DiskChange&) {
      // Half way means that the swap has been announced by .DIR-swap and that .BLK-new is already
      // gone from its place.
      const bool half_way =
          platform::FileExists(base + ".DIR-swap") && !platform::FileExists(base + ".BLK-new");
      // raise does not return from SIGKILL; the comparison merely gives the lambda its bool.
      return !half_way || raise(SIGKILL) != 0;
    });
    return LM_OPTIM_LIB(nullptr, kWork);
  });
  // Any other end would mean that the half-way state was not met, and the checks below would prove
  // nothing.
  ASSERT_EQ(child.Wait().signal, SIGKILL);
  // The swap has to be finished by this read itself, as no restart comes before it.
  EXPECT_EQ(ReadLibrary(kWork), objects);
  EXPECT_EQ(platform::ListFiles(kWorkLibraryDirectory), files);
  // Four bytes are what .NET holds in a new library. The deleted object's netlist is gone, so the
  // swap was completed and not undone.
  EXPECT_EQ(ReadFile(base + ".NET").size(), 4U);
}

TEST_F(InterruptionTest, ACallDuringARecordCallIsRefusedAndTheOuterOneGoesOn) {
  ASSERT_EQ(OpenLibrary(work_library_), kLmOk);
  LM_STATUS nested = kLmOk;
  // The hook runs in the middle of the outer call, which makes the open inside it a nested one. A
  // status of kLmOk stands for "not tried yet": once the open is refused, nested differs and later
  // changes do not try again.
  SetDiskHook([&](const DiskChange&) {
    if (nested == kLmOk) nested = OpenLibrary(work_library_);
    return true;
  });
  EXPECT_EQ(LM_CHANGE_LIB_COMMENT(work_library_, "outer"), kLmOk);
  SetDiskHook({});
  EXPECT_EQ(nested, 1018);
  // One line for the one refused call; the outer call adds none.
  ASSERT_EQ(log_.lines.size(), 1U);
  EXPECT_EQ(log_.lines[0].title, "Lm_zqs");
  EXPECT_STREQ(InfoOf(work_library_).comment, "outer");
}

}  // namespace
}  // namespace pexin::testing
