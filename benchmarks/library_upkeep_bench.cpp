// Bulk work on libraries grows linearly: the time per item with many items against that with few. Nothing
// waits for the disk here, since that wait is the same for each call and would hide the growth.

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
constexpr char kLoadFile[] = "C:\\LOAD";

void Require(LM_STATUS status) {
  if (status != kLmOk) throw std::runtime_error(Format("status %d", status));
}

std::string NameOf(int object) { return Format("PART%d", object); }
std::string PathOf(int objects) { return Format("%sL%d", testing::kWorkLibraryDirectory, objects); }

// A library of that many symbols, which share their parts in pairs.
int16_t LibraryOf(int objects) {
  static const testing::ScratchHome home;
  static std::map<int, int16_t> libraries = {{0, testing::StartWithWorkLibrary()}};
  testing::SetSyncing(false);
  int16_t& id = libraries[objects];
  if (id == 0) {
    id = testing::CreateLibrary(PathOf(objects));
    for (int i = 0; i < objects; i += 2) {
      Require(testing::StoreSymbol(id, {NameOf(i), NameOf(i + 1)}, testing::GateSymbol(NameOf(i))));
    }
  }
  return id;
}

// One for each item; an object has several.
void WriteSynonyms(int items) {
  platform::ByteWriter file;
  for (int i = 0; i < items; ++i) {
    file.Field(Format("ALIAS%d", i), kLmNameSize);
    file.Field(NameOf(i / 4), kLmNameSize);
  }
  testing::WriteFile(kLoadFile, platform::AsText(file.bytes()));
}

// Gives what is to be timed.
using Work = std::function<void()>;
using Preparation = Work (*)(int16_t library, int items);

Work GroupCopy(int16_t library, int items) {
  static int16_t copy = 0;
  if (copy != 0) Require(LM_DELETE_LIB(nullptr, copy));
  copy = testing::CreateLibrary("D:\\COPY");
  return [=] {
    Require(LM_CREATE_OFFSET_DICTIONARY());
    for (int32_t key = 1; key <= items; ++key)
      Require(LM_COPY_OBJ_FROM_GROUP(library, copy, key, nullptr, 0, 0));
    LM_DESTROY_OFFSET_DICTIONARY();
  };
}

Work LibrarySynonyms(int16_t library, int items) {
  WriteSynonyms(items);
  platform::RemoveFile(PathOf(items) + ".SYN");
  return [=] { Require(LM_PUT_LIBSYNONYMS(library, kLoadFile)); };
}

Work GlobalSynonyms(int16_t, int items) {
  WriteSynonyms(items);
  platform::RemoveFile("C:\\PEXIN\\LIBDIR\\SYNONYMS.DAT");
  Require(LM_CREATE_SYN_FILE("C:\\PEXIN\\LIBDIR"));
  return [] { Require(LM_PUT_SYNONYMS(kLoadFile)); };
}

Work AllEntities(int16_t library, int items) {
  GlobalSynonyms(library, items)();
  return [] {
    LM_ENTITY_ENTRY* entities = nullptr;
    int16_t count = 0;
    Require(LM_GET_ALL_ENTITIES("*", &entities, &count));
    FREE_MEM(entities);
  };
}

Work AllObjects(int16_t library, int) {
  platform::RemoveIniSection(testing::kProjectFile, "libraries");
  testing::AddToProject(library);
  return [] {
    LM_LIST_BLOCK* list = nullptr;
    Require(LM_LIST_ALL_OBJECTS(&list));
    while (list) FREE_MEM(std::exchange(list, +list->next));
  };
}

Ratio Growth(const std::string& title, Preparation prepare, int iterations) {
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
  return {"library: " + title + ", per item at 20,000 against 2,000", AtMost(1.5), body(kMany), body(kFew),
          iterations};
}

const Ratio kRatios[] = {
    Growth("group copy", GroupCopy, 1),
    Growth("loading a library's synonyms", LibrarySynonyms, 2),
    Growth("loading the installation's synonyms", GlobalSynonyms, 2),
    Growth("listing entities", AllEntities, 2),
    Growth("listing all objects", AllObjects, 2),
};

}  // namespace
}  // namespace pexin::benchmarks
