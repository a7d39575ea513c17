// Bulk work on libraries grows linearly: the time per item with many items against that with few. Nothing
// waits for the disk here: that wait is the same for each call, and would only make the ratios look better.

#include <ctime>
#include <map>
#include <stdexcept>

#include "benchmarks/ratio.h"
#include "library/tests/disk_hook.h"
#include "library/tests/library_setup.h"
#include "library/tests/library_state.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "shared/memory.h"
#include "testing/scratch_home.h"

namespace pexin::benchmarks {
namespace {

using benchmark::State;
using platform::Format;

constexpr int kFew = 2'000;
constexpr int kMany = 20'000;
constexpr int kSynonymsPerObject = 4;
// Time per item stays level when work is linear, giving a ratio near 1. Quadratic work would give
// about 10, since kMany is ten times kFew.
constexpr Target kLinear = AtMost(1.5);
constexpr char kLoadFile[] = "C:\\LOAD";

void Require(LM_STATUS status) {
  if (status != kLmOk) throw std::runtime_error(Format("status %d", status));
}

std::string NameOf(int object) { return Format("PART%d", object); }
std::string PathOf(int objects) { return Format("%sL%d", testing::kWorkLibraryDirectory, objects); }

// A library of that many symbols, which share their parts in pairs.
int16_t LibraryOf(int objects) {
  // The home and the libraries last until the program ends, so each size is filled once, however
  // many lines and rounds use it.
  static const testing::ScratchHome home;
  static std::map<int, int16_t> libraries = {{0, testing::StartWithWorkLibrary()}};
  testing::SetSyncing(false);
  int16_t& id = libraries[objects];
  if (id == 0) {
    id = testing::CreateLibrary(PathOf(objects));
    // Each step stores two names, so `objects` must be even; an odd count would leave one symbol
    // too many.
    for (int i = 0; i < objects; i += 2) {
      Require(testing::StoreSymbol(id, {NameOf(i), NameOf(i + 1)}, testing::GateSymbol(NameOf(i))));
    }
  }
  return id;
}

// Writes one record of two fixed-width fields for each item, the alias and then its object. With
// four per object, ALIAS0 to ALIAS3 belong to PART0 and ALIAS4 starts PART1.
void WriteSynonyms(int items, int per_object) {
  platform::ByteWriter file;
  for (int i = 0; i < items; ++i) {
    file.Field(Format("ALIAS%d", i), kLmNameSize);
    file.Field(NameOf(i / per_object), kLmNameSize);
  }
  testing::WriteFile(kLoadFile, platform::AsText(file.bytes()));
}

// Starts the file afresh, so that a load does not meet the synonyms of the run before.
void EmptyGlobalSynonyms() {
  platform::RemoveFile("C:\\PEXIN\\LIBDIR\\SYNONYMS.DAT");
  Require(LM_CREATE_SYN_FILE("C:\\PEXIN\\LIBDIR"));
}

// In processor time, which one run tells well enough. Each object is a call and commits of its own.
double GroupCopyTimePerObject(int objects) {
  const int16_t library = LibraryOf(objects);
  // The copy has a fixed path for each size, and the figure calls this once per size.
  const int16_t copy = testing::CreateLibrary(Format("D:\\C%d", objects));
  // Started after both libraries are made, so it covers the copying and the making and destroying
  // of the dictionary.
  const std::clock_t start = std::clock();
  Require(LM_CREATE_OFFSET_DICTIONARY());
  for (int32_t key = 1; key <= objects; ++key) {
    Require(LM_COPY_OBJ_FROM_GROUP(library, copy, key, nullptr, 0, 0));
  }
  LM_DESTROY_OFFSET_DICTIONARY();
  // Left in clock ticks, since the caller only divides one result by another.
  return static_cast<double>(std::clock() - start) / objects;
}

// Gives what is to be timed.
using Work = std::function<void()>;
using Preparation = Work (*)(int16_t library, int items);

// The load file is written and the old synonyms are removed here, outside the timing; the returned
// work is the load alone.
Work LibrarySynonyms(int16_t library, int items) {
  WriteSynonyms(items, kSynonymsPerObject);
  platform::RemoveFile(PathOf(items) + ".SYN");
  return [=] { Require(LM_PUT_LIBSYNONYMS(library, kLoadFile)); };
}

Work GlobalSynonyms(int16_t, int items) {
  WriteSynonyms(items, kSynonymsPerObject);
  EmptyGlobalSynonyms();
  return [] { Require(LM_PUT_SYNONYMS(kLoadFile)); };
}

// Wraps a listing call as work that also checks the number listed. The count is 16 bits wide, so
// no more than 32,767 can be expected. The records are freed before the check, so a wrong count
// does not leak them.
template <typename Record>
Work Listing(LM_STATUS (*list)(const char*, Record**, int16_t*), const std::string& name, int expected) {
  return [=] {
    Record* records = nullptr;
    int16_t count = 0;
    Require(list(name.c_str(), &records, &count));
    FREE_MEM(records);
    if (count != expected) throw std::runtime_error(Format("%d listed", count));
  };
}

Work AllEntities(int16_t library, int items) {
  // The second pair of parentheses runs the load at once, as part of the preparation. 20,000
  // synonyms at four per object then give 5,000 entities.
  GlobalSynonyms(library, items)();
  return Listing(LM_GET_ALL_ENTITIES, "*", items / kSynonymsPerObject);
}

// One long run of equal keys.
Work SynonymsOfOneEntity(int16_t, int items) {
  // With as many synonyms per object as there are items, every record names PART0.
  WriteSynonyms(items, items);
  EmptyGlobalSynonyms();
  Require(LM_PUT_SYNONYMS(kLoadFile));
  return Listing(LM_GET_SYNONYMS, NameOf(0), items);
}

Work AllObjects(int16_t library, int items) {
  // Leaves the project with just the library added next. One of the other size, still listed from
  // an earlier run, would add its objects to the count.
  platform::RemoveIniSection(testing::kProjectFile, "libraries");
  testing::AddToProject(library);
  return [=] {
    LM_LIST_BLOCK* list = nullptr;
    Require(LM_LIST_ALL_OBJECTS(&list));
    int count = 0;
    // Moves on to the next block before freeing the one just counted. The unary plus passes a copy
    // of the pointer instead of a reference to the member.
    for (; list; FREE_MEM(std::exchange(list, +list->next))) count += list->count;
    if (count != items) throw std::runtime_error(Format("%d listed", count));
  };
}

std::string Title(std::string_view work) {
  return Format("library: %s, unsynced, per item at 20,000 against 2,000", work);
}

// The preparation is repeated with the clock stopped before each piece of work, because a load or
// listing needs its starting state anew. One iteration per run keeps the number of preparations
// low.
Ratio Growth(std::string_view title, Preparation prepare) {
  const auto body = [prepare](int items) {
    return [=](State& state) {
      for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        const Work work = prepare(LibraryOf(items), items);
        state.ResumeTiming();
        work();
      }
      state.SetItemsProcessed(state.iterations() * items);
    };
  };
  return {Title(title), kLinear, body(kMany), body(kFew), 1};
}

const Ratio kRatios[] = {
    Growth("loading a library's synonyms", LibrarySynonyms),
    Growth("loading the installation's synonyms", GlobalSynonyms),
    Growth("listing entities", AllEntities),
    Growth("listing one entity's synonyms", SynonymsOfOneEntity),
    Growth("listing all objects", AllObjects),
};

// A Figure, because it compares processor time, where a Ratio takes wall time.
const Figure kGroupCopy(Title("group copy"), kLinear,
                        [] { return GroupCopyTimePerObject(kMany) / GroupCopyTimePerObject(kFew); });

}  // namespace
}  // namespace pexin::benchmarks
