// Long random runs of edits on two libraries, against a plain model of what each object holds and shares.

#include <map>
#include <memory>
#include <random>
#include <set>

#include "library/upkeep/tests/upkeep_fixture.h"

namespace pexin::library {
namespace {

using namespace pexin::testing;
using Shared = std::shared_ptr<std::string>;

// Each call makes a part that nobody shares yet, even if its value equals another's: sharing is
// sameness of pointer, not of contents.
Shared Own(std::string value) { return std::make_shared<std::string>(std::move(value)); }

// Copying an Object copies its pointers, so the copy shares comment and text with the original, as
// an equivalent does. The plain strings are separate in each copy, so replacing one changes a
// single object.
struct Object {
  int32_t key = 0;
  Shared comment;
  Shared text;  // null for none
  // Set instead of dropping the pointer, because Cloner still needs to know which objects cleared
  // the same text.
  bool text_cleared = false;
  std::string drawing;
  std::string netlist;
  std::string schematic;

  std::string Text() const { return text && !text_cleared ? *text : ""; }
};

struct Library {
  int16_t id = 0;
  // Counts up only, so the key of a deleted object is not given out again.
  int32_t next_key = 1;
  std::map<std::string, Object> objects;

  void Add(const std::string& name, Object object) {
    object.key = next_key++;
    objects[name] = std::move(object);
  }
};

// Makes copies that share among themselves what their originals share. A cleared text is copied as an empty
// one, which the copies of the others that cleared the same text share, but not the copies that have it.
class Cloner {
 public:
  Object operator()(Object object) {
    object.comment = Clone(object.comment, false);
    if (object.text) object.text = Clone(object.text, object.text_cleared);
    return object;
  }

 private:
  // The first request for a part makes its clone and later ones get that same clone. If A and B
  // share a text and B cleared it, A gets a copy under {text, false} and B an empty string under
  // {text, true}. The map's keys hold the originals alive, so no new part can turn up at an old
  // address while the Cloner exists.
  Shared Clone(const Shared& part, bool cleared) {
    return clones_.try_emplace({part, cleared}, Own(cleared ? "" : *part)).first->second;
  }
  std::map<std::pair<Shared, bool>, Shared> clones_;
};

class RandomRunTest : public UpkeepFixture, public ::testing::WithParamInterface<unsigned> {
 protected:
  // The limit must not be zero. Random choices are drawn from the one seeded engine, so a failing
  // seed can be run again.
  size_t Below(size_t limit) { return random_() % limit; }
  // With just 24 names, new names often collide with existing ones, which exercises the refusals
  // too.
  std::string AnyName() { return "N" + std::to_string(Below(24)); }
  // Gives 4 to limit + 3 bytes, so never an empty string: Change relies on this to tell objects
  // with a schematic from those without.
  std::string AnyBytes(size_t limit) { return samples::Pattern(4 + Below(limit), Below(256)); }
  std::string AnyText() { return "text " + std::to_string(random_()); }

  // Stores a symbol under one or two free names, or a block under one. The set drops a name drawn
  // twice, and nothing happens if both are taken.
  void PutNew(Library& library) {
    std::set<std::string> names = {AnyName(), AnyName()};
    std::erase_if(names, [&](const std::string& name) { return library.objects.contains(name); });
    if (names.empty()) return;
    const samples::Symbol symbol = GateSymbol(AnyText());
    Object object{.comment = Own(symbol.comment), .drawing = symbol.contour_second};
    if (Below(2) == 0) {
      ASSERT_EQ(StoreSymbol(library.id, {names.begin(), names.end()}, symbol), kLmOk);
    } else {
      names = {*names.begin()};
      object.netlist = Below(3) == 0 ? "" : AnyBytes(3000);
      object.schematic = AnyBytes(40'000);
      ASSERT_EQ(StoreBlock(library.id, *names.begin(), {symbol, object.netlist, object.schematic}), kLmOk);
    }
    // The names are added in the order in which they were stored, so the model hands out the same
    // keys as the library. Both objects point to one comment.
    for (const std::string& name : names) library.Add(name, object);
  }

  void Change(const std::string& name, Object& object) {
    switch (Below(5)) {
      // Writing through the pointer changes the comment for every object that shares it, which is
      // what the library must do as well.
      case 0:
        *object.comment = AnyText();
        ASSERT_EQ(LM_PUT_OBJ_COMMENT(library_, object.key, object.comment->c_str()), kLmOk);
        break;
      case 1:
        // One whose text was cleared no longer shares it.
        if (!object.text || object.text_cleared) object.text = Own("");
        *object.text = AnyText();
        object.text_cleared = false;
        ASSERT_EQ(PutText(name, *object.text), kLmOk);
        break;
      // Clears the text for this object alone; the others that share it keep it.
      case 2:
        object.text_cleared = true;
        ASSERT_EQ(PutText(name, ""), kLmOk);
        break;
      case 3:
        object.netlist = AnyBytes(3000);
        ASSERT_EQ(LM_PUT_NETLIST(nullptr, library_, object.key, Input(object.netlist)), kLmOk);
        break;
      default:
        // Objects stored as plain symbols have no schematic to replace.
        if (object.schematic.empty()) break;
        object.schematic = AnyBytes(40'000);
        ASSERT_EQ(PutSchematic(name, object.schematic), kLmOk);
    }
  }

  // Copies, duplicates or renames one object, and expects a refusal when the new name is taken:
  // 4006 from a copy, 2002 from the other two. A refusal leaves the model as it was. Both
  // libraries may be the same one.
  void NameAnew(Library& library, const std::string& name, Library& destination) {
    const Object object = library.objects.at(name);
    const std::string new_name = AnyName();
    const bool taken = library.objects.contains(new_name);
    const bool taken_there = destination.objects.contains(new_name);
    switch (Below(3)) {
      case 0:
        ASSERT_EQ(LM_COPY_OBJECT(library.id, destination.id, object.key, new_name.c_str()),
                  taken_there ? 4006 : 0);
        // A fresh Cloner for each single copy means that it shares nothing with its original or
        // with earlier copies.
        if (!taken_there) destination.Add(new_name, Cloner()(object));
        break;
      case 1:
        ASSERT_EQ(LM_CREATE_EQUIVALENT(library.id, object.key, new_name.c_str()), taken ? 2002 : 0);
        if (!taken) library.Add(new_name, object);
        break;
      default:
        ASSERT_EQ(LM_RENAME_OBJ(library.id, object.key, new_name.c_str()), taken ? 2002 : 0);
        if (taken) break;
        library.objects.erase(name);
        // Assigned directly and not through Add, because a renamed object keeps its key.
        library.objects[new_name] = object;
    }
  }

  // One Cloner lasts as long as the offset dictionary, so objects copied in the same group go on
  // sharing among themselves. When both libraries are the same, each name is already there and is
  // skipped, so the map does not grow while the loop walks it.
  void CopyGroup(const Library& library, Library& destination) {
    Cloner clone;
    ASSERT_EQ(LM_CREATE_OFFSET_DICTIONARY(), kLmOk);
    for (const auto& [name, object] : library.objects) {
      if (destination.objects.contains(name) || Below(2) == 0) continue;
      ASSERT_EQ(LM_COPY_OBJ_FROM_GROUP(library.id, destination.id, object.key, nullptr, 0, 0), kLmOk);
      destination.Add(name, clone(object));
    }
    LM_DESTROY_OFFSET_DICTIONARY();
  }

  // Which changes nothing that the objects hold or share.
  static void Optimise(const Library& library) { ASSERT_EQ(LM_OPTIM_LIB(nullptr, library.id), kLmOk); }

  // Out of 100 draws, about 12 store, 3 copy a group, 4 optimise, 1 restarts the session, 30
  // change an object, 25 name one anew and 25 delete one. An empty library always gets a new
  // object, as there is nothing to choose from.
  void Step(Library& library, Library& destination) {
    library_ = library.id;
    const size_t choice = Below(100);
    if (choice < 12 || library.objects.empty()) return PutNew(library);
    if (choice < 15) return CopyGroup(library, destination);
    if (choice < 19) return Optimise(library);
    if (choice < 20) return RestartSession();
    const auto chosen = std::next(library.objects.begin(), static_cast<int>(Below(library.objects.size())));
    if (choice < 50) return Change(chosen->first, chosen->second);
    // The name is passed as a copy, since a rename erases the map entry that holds it.
    if (choice < 75) return NameAnew(library, std::string(chosen->first), destination);
    ASSERT_EQ(LM_DELETE_OBJECT(library.id, chosen->second.key), kLmOk);
    library.objects.erase(chosen);
  }

  void Compare(const Library& library) {
    library_ = library.id;
    ASSERT_EQ(CountOf(library.id), library.objects.size());
    for (const auto& [name, object] : library.objects) {
      SCOPED_TRACE(name);
      ASSERT_EQ(Key(name), object.key);
      ASSERT_EQ(GetComment(name), *object.comment);
      ASSERT_EQ(GetText(name), object.Text());
      ASSERT_TRUE(GetBlock(name).ends_with(object.drawing + object.schematic));
      // An object without a netlist is checked by its recorded size, not by reading one.
      ASSERT_TRUE(object.netlist.empty() ? Info(name).netlist_size == 0 : GetNetlist(name) == object.netlist);
    }
  }

  std::mt19937 random_{GetParam()};
};

TEST_P(RandomRunTest, AgreesWithAPlainModel) {
  Library libraries[] = {{work_library_}, {other_}};
  for (int step = 1; step <= 600; ++step) {
    SCOPED_TRACE(step);
    Library& library = libraries[Below(2)];
    // A failed ASSERT returns only from the helper it stands in, so this wrapper is needed to stop
    // the run at the first disagreement.
    ASSERT_NO_FATAL_FAILURE(Step(library, libraries[Below(2)]));
    // Both libraries are compared in full after every 25th step, 24 times in a run.
    if (step % 25 != 0) continue;
    for (const Library& each : libraries) ASSERT_NO_FATAL_FAILURE(Compare(each));
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRunTest, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace pexin::library
