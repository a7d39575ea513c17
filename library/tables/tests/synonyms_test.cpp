/*
 * Tests two kinds of synonyms: those in a library's own .SYN file, which lead to an object's key,
 * and those in the installation's table, which lead to an entity's name. Entry builds the fixed
 * fields that calls and load files take, and ArrayOf turns a list, or the status of a failed call,
 * into one string to compare. Steps within a test build on each other, so their order matters.
 * Many tests also check the log, the message boxes or the bytes of all files, to show that a
 * refused call changed nothing.
 */
#include "library/tables/tests/tables_fixture.h"
#include "library/tests/disk_hook.h"
#include "platform/format.h"
#include "platform/text.h"
#include "shared/memory.h"

namespace pexin::library {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// With junk behind the terminating zeros.
std::string Entry(const std::string& synonym, const std::string& name) {
  const auto field = [](const std::string& text) {
    // Each field has 25 bytes: "S2" becomes two letters, a zero and 22 times '#'. A text of 25
    // characters fills the field and leaves no zero.
    return (text + '\0' + std::string(25, '#')).substr(0, 25);
  };
  return field(synonym) + field(name);
}

std::string Describe(const LM_LIBSYN_RECORD& record) {
  // The name may fill its field without a zero, so it cannot go to %s directly.
  return platform::Format("%s=%d ", platform::FieldText(record.name), +record.key);
}
std::string Describe(const LM_SYNONYM_RECORD& record) { return platform::Format("%s ", +record.synonym); }
std::string Describe(const LM_ENTITY_ENTRY& entry) { return platform::Format("%s ", +entry.entity); }

// The array that a call hands out, or its status.
template <typename Record, typename Call, typename... Arguments>
std::string ArrayOf(Call call, Arguments... arguments) {
  Record* records = nullptr;
  int16_t count = -1;
  const LM_STATUS status = call(arguments..., &records, &count);
  const memory::UniqueBlock<Record> block(records);
  // Holds for failed calls too: they must set the count to 0, and the span below relies on the -1
  // being overwritten.
  EXPECT_EQ(records == nullptr, count == 0);
  std::string text = status == kLmOk ? "" : std::to_string(status);
  for (const Record& record : std::span(records, count)) text += Describe(record);
  return text;
}

class LibrarySynonymsTest : public TablesFixture {
 protected:
  // A name of 25 characters fills the field without a zero byte.
  LM_STATUS Add(decltype(&LM_PUT_LIBSYNONYM) call, std::string_view name, int32_t key) {
    // The rest of the record starts as zeros, so a name of up to 24 characters is terminated.
    LM_LIBSYN_RECORD record{.key = key};
    std::copy_n(name.begin(), std::min(name.size(), sizeof record.name), record.name);
    return call(library_, &record);
  }
  std::string Group(int32_t key) { return ArrayOf<LM_LIBSYN_RECORD>(LM_GET_LIBSYNONYMS, library_, key); }
  std::string Group(const char* name) {
    return ArrayOf<LM_LIBSYN_RECORD>(LM_GET_LIBSYNONYMS_N, library_, name);
  }
};

TEST_F(LibrarySynonymsTest, AGroupHasTheSynonymsInStoredOrderAndThenTheObject) {
  EXPECT_EQ(Add(LM_ADD_LIBENTITY, "s2", 1), kLmOk);
  // LM_ADD_LIBENTITY adds nothing to an object that has a synonym already, yet returns Ok.
  // LM_PUT_LIBSYNONYM does add a further one.
  EXPECT_EQ(Add(LM_ADD_LIBENTITY, "ignored", 1), kLmOk);
  EXPECT_EQ(Add(LM_PUT_LIBSYNONYM, "s1", 1), kLmOk);
  // S1 belongs to object 1 and stays there, although the call returns Ok.
  EXPECT_EQ(Add(LM_PUT_LIBSYNONYM, "S1", 2), kLmOk);
  EXPECT_EQ(Add(LM_PUT_LIBSYNONYM, "INV", 2), kLmOk);

  EXPECT_EQ(Group(1), "S2=1 S1=1 AND2=1 ");
  EXPECT_EQ(Group("s1"), "S2=1 S1=1 AND2=1 ");
  // A name that is no synonym is taken as the object's own and comes back as it was typed, here in
  // small letters.
  EXPECT_EQ(Group("and2"), "S2=1 S1=1 and2=1 ");
  // Object 3 is named INV, but INV is also a synonym of object 2. The synonym wins, so the group
  // is that of object 2.
  EXPECT_EQ(Group(3), "INV=2 OR2=2 ");
  EXPECT_EQ(Group("nothing"), "");
  EXPECT_EQ(Group(99), "1001");
  EXPECT_THAT(log_.Texts(), IsEmpty());

  EXPECT_EQ(LM_DELETE_LIBSYNONYM(library_, "s2"), kLmOk);
  EXPECT_EQ(LM_DELETE_LIBSYNONYM(library_, "s2"), kLmOk);
  EXPECT_EQ(Group(1), "S1=1 AND2=1 ");
  EXPECT_EQ(Add(LM_PUT_LIBSYNONYM, "S3", 1), kLmOk);
  const int32_t key = 1;
  EXPECT_EQ(LM_DELETE_LIBENTITY(library_, &key), kLmOk);
  // An object without synonyms has an empty group; it is not listed alone.
  EXPECT_EQ(Group(1), "");
  EXPECT_EQ(Group(2), "INV=2 OR2=2 ");
}

TEST_F(LibrarySynonymsTest, OnlyAddingMakesAMissingFile) {
  ASSERT_TRUE(platform::RemoveFile(testing::kWorkLibrary + std::string(".SYN")));
  // Deleting and reading report the missing file and do not make it, as the next check would
  // otherwise find an empty one.
  EXPECT_EQ(LM_DELETE_LIBSYNONYM(library_, "S"), 1202);
  EXPECT_EQ(Group("S"), "1202");
  EXPECT_EQ(Add(LM_PUT_LIBSYNONYM, "S", 1), kLmOk);
  EXPECT_EQ(Group("S"), "S=1 AND2=1 ");
}

TEST_F(LibrarySynonymsTest, ALoadSkipsUnknownObjectsAndEndsAtAClash) {
  // "b" is skipped because there is no object "none", the second "A" repeats a stored pair and is
  // no clash, and the last entry has 49 of its 50 bytes and is left out.
  EXPECT_EQ(LM_PUT_LIBSYNONYMS(library_, Input(Entry("a", "and2") + Entry("b", "none") + Entry("A", "AND2") +
                                               Entry("e", "and2") + Entry("cut", "and2").substr(0, 49))),
            kLmOk);
  EXPECT_EQ(Group(1), "A=1 E=1 AND2=1 ");
  EXPECT_THAT(user_.BoxTexts(), IsEmpty());

  // "A" already belongs to object 1. The load ends there with Ok, keeps "c" and never reaches "d".
  EXPECT_EQ(LM_PUT_LIBSYNONYMS(library_, Input(Entry("c", "or2") + Entry("A", "or2") + Entry("d", "or2"))),
            kLmOk);
  EXPECT_EQ(Group(2), "C=2 OR2=2 ");
  EXPECT_THAT(user_.BoxTexts(), ElementsAre("Object 'A' already exists. Overwrite it ?"));
  EXPECT_EQ(LM_PUT_LIBSYNONYMS(library_, Input("")), 1201);
}

TEST_F(LibrarySynonymsTest, ASynonymLongerThanANameIsRefusedBeforeAnythingIsWritten) {
  // 24 characters are the most that leave room for the zero in a field of 25.
  const std::string stored(24, 'S');
  const std::string longer = stored + "TAIL";
  const std::string before = AllFiles();
  EXPECT_EQ(LM_SYNONYM_IN_USE(library_, 3, longer.c_str()), 3405);
  EXPECT_THAT(log_.Numbers(), ElementsAre(3405));
  EXPECT_EQ(AllFiles(), before);

  ASSERT_EQ(LM_SYNONYM_IN_USE(library_, 3, stored.c_str()), kLmOk);
  // Putting the same synonym in use again succeeds and adds nothing, as the record counts below
  // show.
  ASSERT_EQ(LM_SYNONYM_IN_USE(library_, 3, stored.c_str()), kLmOk);
  // The three objects of the fixture and the synonym, which gets a directory record of its own.
  EXPECT_EQ(RecordCount(".DIR"), 4);
  EXPECT_EQ(RecordCount(".SYN"), 1);
  EXPECT_EQ(GetSymbol(stored), GetSymbol("INV"));
  EXPECT_EQ(Group(3), stored + "=3 INV=3 ");
  EXPECT_EQ(Group("INV"), stored + "=3 INV=3 ");
  EXPECT_EQ(Group(stored.c_str()), stored + "=3 INV=3 ");

  // Every other call that takes a synonym; one of 25 characters fills its field without a zero byte.
  const std::string full(25, 'F');
  LM_LIBSYN_RECORD record{};
  LM_PROJSYN_RECORD project_record{};
  int16_t found = -1;
  int16_t found_in = -1;
  // Calls that return a list give its text, so "3405" is turned back into a status and anything
  // else into 0, which fails the check below.
  const std::function<LM_STATUS()> kCalls[] = {
      [&] { return Add(LM_ADD_LIBENTITY, full, 1); },
      [&] { return Add(LM_PUT_LIBSYNONYM, full, 1); },
      [&] { return LM_DELETE_LIBSYNONYM(library_, longer.c_str()); },
      [&] { return LM_SEARCH_LIBSYNONYM(library_, longer.c_str(), &record, &found); },
      [&] { return LM_SEARCH_PROJSYNONYM(longer.c_str(), &project_record, &found); },
      [&] { return Group(full.c_str()) == "3405" ? 3405 : 0; },
      [&] {
        // ArrayOf passes the list and the count last, but this call has one more output behind
        // them.
        const auto search = [&](const char* name, LM_LIBSYN_RECORD** group, int16_t* count) {
          return LM_GET_PROJSYNONYMS_N(name, group, count, &found_in);
        };
        return ArrayOf<LM_LIBSYN_RECORD>(search, longer.c_str()) == "3405" ? 3405 : 0;
      },
  };
  // Taken after the accepted synonym was stored, so it is the state that every refused call must
  // leave.
  const std::string with_synonym = AllFiles();
  for (const auto& call : kCalls) {
    SCOPED_TRACE(&call - kCalls);
    log_.Clear();
    EXPECT_EQ(call(), 3405);
    EXPECT_THAT(log_.Numbers(), ElementsAre(3405));
    EXPECT_EQ(AllFiles(), with_synonym);
  }
  // A refused search does not touch its outputs.
  EXPECT_EQ(found, -1);
  EXPECT_EQ(found_in, -1);

  // A load ends at such an entry and keeps those before it.
  for (const std::string& entry : {Entry(full, "and2"), Entry("B", std::string(25, 'N'))}) {
    SCOPED_TRACE(entry);
    log_.Clear();
    EXPECT_EQ(LM_PUT_LIBSYNONYMS(library_, Input(Entry("A", "and2") + entry + Entry("C", "and2"))), 3405);
    EXPECT_THAT(log_.Numbers(), ElementsAre(3405));
    EXPECT_EQ(Group(1), "A=1 AND2=1 ");
  }
}

TEST_F(LibrarySynonymsTest, AWholeLoadIsOneCommitThatAFullDiskUndoes) {
  const std::string pairs = Entry("A", "AND2") + Entry("B", "OR2") + Entry("C", "INV");
  const std::pair<std::string, std::function<LM_STATUS(const char*)>> loads[] = {
      {pairs, [this](const char* path) { return LM_PUT_LIBSYNONYMS(library_, path); }},
      {pairs, LM_PUT_SYNONYMS},
      {"1 A\r\n2 B\r\n3 C\r\n", [](const char* path) { return LM_INSERT_INTO_TECHMAN(path, 0); }},
  };
  for (const auto& [text, load] : loads) {
    const std::string path = Input(text);
    // Refuses whatever needs space but lets files be removed, so the failed load can still clean
    // up after itself.
    testing::SetDiskHook([](const testing::DiskChange& change) { return !change.needs_space; });
    EXPECT_EQ(load(path.c_str()), 18);

    int commits = 0;  // each removes its journal
    testing::SetDiskHook([&](const testing::DiskChange& change) {
      // Writes, renames and links need space and removals do not. Three entries in one commit thus
      // count 1, where a commit for each would count 3.
      if (!change.needs_space) ++commits;
      return true;
    });
    EXPECT_EQ(load(path.c_str()), kLmOk);
    // The hook refers to `commits`, so it must go before that variable does.
    testing::SetDiskHook({});
    EXPECT_EQ(commits, 1);
  }
}

TEST_F(LibrarySynonymsTest, ASynonymInUseIsAnObjectUntilItIsTakenOutOfUse) {
  ASSERT_EQ(LM_SYNONYM_IN_USE(library_, 1, "alias"), kLmOk);
  // OR2 is an object already, so it becomes a synonym without a new directory record. That makes 3
  // + 2 = 5 records below, not 6.
  ASSERT_EQ(LM_SYNONYM_IN_USE(library_, 1, "OR2"), kLmOk);
  ASSERT_EQ(LM_SYNONYM_IN_USE(library_, 1, "changed"), kLmOk);
  ASSERT_EQ(LM_SET_OBJ_ATTRIB(library_, Key("CHANGED"), 1), kLmOk);
  EXPECT_EQ(GetSymbol("ALIAS"), GetSymbol("AND2"));
  EXPECT_STREQ(ObjectInfo("ALIAS").second_name, "ALIAS");
  EXPECT_EQ(RecordCount(".DIR"), 5);

  ASSERT_EQ(LM_DELETE_SYNONYMS_IN_USE(library_, 1), kLmOk);
  EXPECT_EQ(Key("ALIAS"), 0);
  EXPECT_EQ(Key("CHANGED"), 0);
  EXPECT_EQ(RecordCount(".DIR"), 3);
  // Taking synonyms out of use removes their directory records, but the .SYN file keeps them.
  EXPECT_EQ(Group(1), "ALIAS=1 OR2=1 CHANGED=1 AND2=1 ");
}

TEST_F(LibrarySynonymsTest, OnlyTheObjectsOwnSynonymsAreTakenOutOfUse) {
  // X1 and X2 are two names for one symbol, as are Y and YE below. They share data just as a
  // synonym in use does, but must survive when the synonyms go.
  ASSERT_EQ(PutSymbol({"X1", "X2"}), kLmOk);
  ASSERT_EQ(PutSymbol({"Y"}, samples::Symbol{.comment = "y"}.Bytes()), kLmOk);
  ASSERT_EQ(LM_CREATE_EQUIVALENT(library_, Key("Y"), "YE"), kLmOk);
  ASSERT_EQ(LM_SYNONYM_IN_USE(library_, Key("X1"), "S1"), kLmOk);
  ASSERT_EQ(LM_SYNONYM_IN_USE(library_, Key("Y"), "S2"), kLmOk);
  const std::string y = GetSymbol("Y");
  ASSERT_EQ(LM_DELETE_SYNONYMS_IN_USE(library_, Key("X1")), kLmOk);
  ASSERT_EQ(LM_DELETE_SYNONYMS_IN_USE(library_, Key("Y")), kLmOk);
  EXPECT_EQ(Key("S1"), 0);
  EXPECT_EQ(Key("S2"), 0);
  EXPECT_EQ(GetSymbol("X2"), GetSymbol("X1"));
  EXPECT_EQ(GetSymbol("YE"), y);
  EXPECT_EQ(Group(Key("X1")), "S1=4 X1=4 ");

  // Numbers given to the object since do not keep a synonym in use; a part of its own does.
  ASSERT_EQ(LM_SYNONYM_IN_USE(library_, 3, "S3"), kLmOk);
  ASSERT_EQ(LM_SYNONYM_IN_USE(library_, 3, "S4"), kLmOk);
  ASSERT_EQ(LM_SET_OBJ_ATTRIB(library_, 3, 7), kLmOk);
  // With a text of its own S4 is more than a synonym, so it stays, while S3 goes.
  ASSERT_EQ(PutText("S4", "text"), kLmOk);
  ASSERT_EQ(LM_DELETE_SYNONYMS_IN_USE(library_, 3), kLmOk);
  EXPECT_EQ(Key("S3"), 0);
  EXPECT_EQ(GetText("S4"), "text");
}

TEST_F(LibrarySynonymsTest, TheProjectIsSearchedInLibraryOrder) {
  // Both new libraries hold the synonym S, each for its own object with key 1, so the result tells
  // which library was searched first.
  for (const char* name : {"SECOND", "THIRD"}) {
    library_ = testing::CreateLibrary(std::string("D:\\LIBS\\") + name);
    testing::AddToProject(library_);
    ASSERT_EQ(PutSymbol({name}), kLmOk);
    ASSERT_EQ(Add(LM_PUT_LIBSYNONYM, "S", 1), kLmOk);
  }
  LM_PROJSYN_RECORD record{};
  int16_t found = -1;
  EXPECT_EQ(LM_SEARCH_PROJSYNONYM("none", &record, &found), kLmOk);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(LM_SEARCH_PROJSYNONYM("s", &record, &found), kLmOk);
  // 1002 is the number of the library SECOND, which was added before THIRD.
  EXPECT_EQ(platform::Format("%d %s%d", found, Describe(record.synonym), +record.library_id), "1 S=1 1002");

  int16_t found_in = 0;
  const auto search = [&](const char* name, LM_LIBSYN_RECORD** group, int16_t* count) {
    return LM_GET_PROJSYNONYMS_N(name, group, count, &found_in);
  };
  EXPECT_EQ(ArrayOf<LM_LIBSYN_RECORD>(search, "none"), "");
  // The group comes from the first library with a match and is not joined with that of THIRD.
  EXPECT_EQ(ArrayOf<LM_LIBSYN_RECORD>(search, "s"), "S=1 SECOND=1 ");
  EXPECT_EQ(found_in, 1002);
}

class GlobalSynonymsTest : public TablesFixture {
 protected:
  static LM_STATUS With(decltype(&LM_PUT_SYNONYM) call, const char* synonym, const char* entity) {
    // The string from Entry lives until the end of this statement, which is long enough for the
    // call.
    return call(reinterpret_cast<const LM_SYNONYM_PAIR*>(Entry(synonym, entity).data()));
  }
  static std::string Synonyms(const char* entity) {
    return ArrayOf<LM_SYNONYM_RECORD>(LM_GET_SYNONYMS, entity);
  }
  static std::string Entities(const char* pattern) {
    return ArrayOf<LM_ENTITY_ENTRY>(LM_GET_ALL_ENTITIES, pattern);
  }
};

TEST_F(GlobalSynonymsTest, ASynonymBelongsToOneEntity) {
  const struct {
    // Each row is a call, its arguments, the status, the number of message boxes, and E's synonyms
    // afterwards. LM_ADD_ENTITY adds no second synonym to E and says so in a box, but returns 0. A
    // synonym in use gives 2004, with a box when another entity has it. Case counts, so "s1" is
    // new beside "S1". Deleting a pair that is not stored returns 0 and removes nothing.
    decltype(&LM_PUT_SYNONYM) call;
    const char* synonym;
    const char* entity;
    LM_STATUS status;
    size_t notices;
    const char* synonyms_of_e;
  } kSteps[] = {
      {LM_ADD_ENTITY, "S2", "E", 0, 0, "S2 "},        {LM_ADD_ENTITY, "S1", "E", 0, 1, "S2 "},
      {LM_ADD_ENTITY, "S2", "F", 2004, 1, "S2 "},     {LM_PUT_SYNONYM, "S1", "E", 0, 0, "S2 S1 "},
      {LM_PUT_SYNONYM, "S1", "E", 2004, 0, "S2 S1 "}, {LM_PUT_SYNONYM, "S1", "F", 2004, 1, "S2 S1 "},
      {LM_PUT_SYNONYM, "s1", "E", 0, 0, "S2 S1 s1 "}, {LM_DELETE_SYNONYM, "S1", "F", 0, 0, "S2 S1 s1 "},
      {LM_DELETE_SYNONYM, "S1", "E", 0, 0, "S2 s1 "},
  };
  for (const auto& step : kSteps) {
    SCOPED_TRACE(&step - kSteps);
    // The boxes of earlier steps must not count for this one.
    user_.boxes.clear();
    EXPECT_EQ(With(step.call, step.synonym, step.entity), step.status);
    EXPECT_EQ(user_.boxes.size(), step.notices);
    EXPECT_EQ(Synonyms("E"), step.synonyms_of_e);
  }

  LM_SYNONYM_RECORD record{};
  int16_t found = -1;
  EXPECT_EQ(LM_SEARCH_SYNONYM("S1", &record, &found), kLmOk);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(LM_SEARCH_SYNONYM("s1", &record, &found), kLmOk);
  EXPECT_EQ(found, 1);
  EXPECT_STREQ(record.entity, "E");
}

TEST_F(GlobalSynonymsTest, ALookupComparesTheWholeFieldOfTheName) {
  const std::string stored(24, 'S');
  const std::string entity(24, 'E');
  ASSERT_EQ(With(LM_ADD_ENTITY, stored.c_str(), entity.c_str()), kLmOk);
  LM_SYNONYM_RECORD record{};
  int16_t found = -1;
  // The stored name has its zero in the 25th byte, where a longer name has a letter, so the two
  // differ although the first 24 characters agree.
  for (const auto& [synonym, expected] :
       {std::pair{stored, 1}, {stored + "TAIL", 0}, {stored + "TAILS!", 0}}) {
    EXPECT_EQ(LM_SEARCH_SYNONYM(synonym.c_str(), &record, &found), kLmOk);
    EXPECT_EQ(found, expected) << synonym;
  }
  EXPECT_EQ(Synonyms(entity.c_str()), stored + " ");
  EXPECT_EQ(Synonyms((entity + "LONGER").c_str()), "");
}

TEST_F(GlobalSynonymsTest, NamesLongerThanTheTableHoldsAreRefused) {
  const std::string stored = "ABCDEFGHIJKLMNOPQRSTUVWX";
  const std::string longer = stored + "Y";
  const std::string entity(24, 'E');
  const std::string longer_entity = entity + "E";
  ASSERT_EQ(With(LM_ADD_ENTITY, stored.c_str(), entity.c_str()), kLmOk);
  const struct {
    decltype(&LM_PUT_SYNONYM) call;
    const std::string& synonym;
    const std::string& entity;
  } kCalls[] = {
      {LM_ADD_ENTITY, longer, longer_entity},     {LM_ADD_ENTITY, longer, entity},
      {LM_ADD_ENTITY, stored, longer_entity},     {LM_PUT_SYNONYM, longer, entity},
      {LM_PUT_SYNONYM, stored, longer_entity},    {LM_DELETE_SYNONYM, longer, entity},
      {LM_DELETE_SYNONYM, stored, longer_entity},
  };
  for (const auto& call : kCalls) {
    SCOPED_TRACE(&call - kCalls);
    log_.Clear();
    EXPECT_EQ(With(call.call, call.synonym.c_str(), call.entity.c_str()), 3405);
    EXPECT_THAT(log_.Numbers(), ElementsAre(3405));
    EXPECT_EQ(Synonyms(entity.c_str()), stored + " ");
  }
  log_.Clear();
  // Takes a plain string and not a pair, so it cannot stand in the table above.
  EXPECT_EQ(LM_DELETE_ENTITY(longer_entity.c_str()), 3405);
  EXPECT_THAT(log_.Numbers(), ElementsAre(3405));
  EXPECT_EQ(Synonyms(entity.c_str()), stored + " ");

  LM_SYNONYM_RECORD record{};
  int16_t found = -1;
  // Looking up a name that is too long is no error here, it just finds nothing. The library's
  // searches refuse it with 3405.
  EXPECT_EQ(LM_SEARCH_SYNONYM(longer.c_str(), &record, &found), kLmOk);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(Synonyms(longer_entity.c_str()), "");

  // A load stops at such an entry and keeps those before it.
  for (const std::string& entry : {Entry(longer, "B"), Entry("C", longer_entity)}) {
    EXPECT_EQ(LM_PUT_SYNONYMS(Input(Entry("A", "B") + entry + Entry("D", "B"))), 3405);
    EXPECT_EQ(Synonyms("B"), "A ");
  }
  // "C" and "D" left no trace, neither as a synonym nor through their entities.
  EXPECT_EQ(Entities("*"), "B " + entity + " ");
}

TEST_F(GlobalSynonymsTest, LoadedEntitiesAreListedOnceAndDeletedAlone) {
  EXPECT_EQ(Entities("*"), "");
  // The pair "2" and "A" comes twice, which does not end the load.
  const std::string pairs =
      Entry("1", "B") + Entry("2", "A") + Entry("3", "A") + Entry("2", "A") + Entry("4", "AB");
  EXPECT_EQ(LM_PUT_SYNONYMS(Input(pairs)), kLmOk);
  // "2" belongs to A, so the load stops with 2004: "5" is kept, and "6" with its entity C is never
  // read.
  EXPECT_EQ(LM_PUT_SYNONYMS(Input(Entry("5", "B") + Entry("2", "B") + Entry("6", "C"))), 2004);
  EXPECT_EQ(Synonyms("B"), "1 5 ");
  EXPECT_EQ(Entities("*"), "A AB B ");
  EXPECT_EQ(Entities("A*"), "A AB ");
  // The name must match as a whole: AB stays, although it begins with A.
  EXPECT_EQ(LM_DELETE_ENTITY("A"), kLmOk);
  EXPECT_EQ(Entities("*"), "AB B ");
}

}  // namespace
}  // namespace pexin::library
