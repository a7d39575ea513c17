// The library store against bare SQLite with the same journal and sync settings, and the memory that storing
// a netlist takes against the netlist's size.

#include <sqlite3.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "benchmarks/ratio.h"
#include "library/tests/disk_hook.h"
#include "library/tests/library_setup.h"
#include "library/tests/library_state.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/text.h"
#include "testing/scratch_home.h"

namespace pexin::benchmarks {
namespace {

using benchmark::State;
using platform::Format;
using testing::HostPath;

constexpr int kFew = 1'000;
constexpr int kMany = 20'000;
// It shares no factor with 1,000 or 20,000, so stepping by it modulo either count reaches each
// object once before any repeats. Among 1,000 the first are 919, 838 and 757.
constexpr int kStride = 7'919;  // a prime, to visit all objects out of order

// The exception leaves the body or figure being measured and becomes a FAILED line, and the lines
// after it still run.
void Require(bool done, const char* what) {
  if (!done) throw std::runtime_error(what);
}

std::string NameOf(int object) { return Format("PART%d", object); }

std::string PathOf(int objects) { return Format("%sL%d", testing::kWorkLibraryDirectory, objects); }

void PutSymbol(int16_t library, const std::string& name) {
  Require(testing::StoreSymbol(library, {name}, testing::GateSymbol(name)) == kLmOk, "put");
}

// The name is taken by value because the call wants a pointer to characters it could change.
int32_t FindObject(int16_t library, std::string name) {
  int32_t key = 0;
  Require(LM_GET_OBJECT_ID(&library, name.data(), &key) == kLmOk, "find");
  return key;
}

// A library of that many symbols, each with parts of its own.
int16_t LibraryOf(int objects) {
  // Built before the libraries and kept until the program ends, so that all bodies and rounds
  // share one home and each library is filled once.
  static const testing::ScratchHome home;
  // The entry for 0 is the work library itself, so LibraryOf(0) only makes sure that the home is
  // set up.
  static std::map<int, int16_t> libraries = {{0, testing::StartWithWorkLibrary()}};
  // A size not asked for before gets a new entry of 0, which stands for a library still to be
  // made.
  int16_t& id = libraries[objects];
  if (id == 0) {
    testing::SetSyncing(false);  // only while the library is filled
    id = testing::CreateLibrary(PathOf(objects));
    for (int i = 0; i < objects; ++i) PutSymbol(id, NameOf(i));
    // Writes out what the filling left unsynced, which the first timed syncs might otherwise have
    // to wait for.
    sync();
  }
  // Set on each call, not only after filling, so that a body that starts with LibraryOf() is timed
  // with syncs on.
  testing::SetSyncing(true);
  return id;
}

// An SQLite connection that closes with its scope. It is opened without a mutex, so one connection
// must not be used by two threads at once.
class Database {
 public:
  explicit Database(const std::string& path) {
    Require(sqlite3_open_v2(HostPath(path).c_str(), &database_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK,
            "open");
    // This setting belongs to the connection and is not kept in the file, so each opening has to
    // make it again.
    Execute("PRAGMA synchronous = EXTRA");
  }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() { sqlite3_close(database_); }

  sqlite3* get() const { return database_; }
  void Execute(const std::string& sql) const {
    Require(sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK, "execute");
  }

 private:
  sqlite3* database_ = nullptr;
};

// A table of kFew named rows as long as a directory record.
std::string BareTable() {
  // Made on the first call only; lookups and inserts then share the file. The rows are PART0 to
  // PART999, the names that NameOf() gives, and UNIQUE supplies the index that the lookup uses.
  static const std::string path = [] {
    LibraryOf(0);
    Database("C:\\BARE.DB")
        .Execute(Format("CREATE TABLE t(name TEXT UNIQUE, data BLOB);"
                        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %d)"
                        "INSERT INTO t SELECT 'PART' || i, zeroblob(180) FROM n",
                        kFew));
    return "C:\\BARE.DB";
  }();
  return path;
}

void BareLookup(State& state) {
  const Database database(BareTable());
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(database.get(), "SELECT data FROM t WHERE name = ?", -1, &select, nullptr);
  // Declared after the database, so the statement is finalized first; sqlite3_close() refuses to
  // close a connection that still has statements.
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(select, sqlite3_finalize);
  int object = 0;
  for ([[maybe_unused]] auto _ : state) {
    object = (object + kStride) % kFew;
    // SQLITE_TRANSIENT makes SQLite copy the name, since the temporary string is gone before the
    // step runs.
    sqlite3_bind_text(select, 1, NameOf(object).c_str(), -1, SQLITE_TRANSIENT);
    Require(sqlite3_step(select) == SQLITE_ROW && sqlite3_column_blob(select, 0), "select");
    // A statement that has been stepped must be reset before it can be bound again.
    sqlite3_reset(select);
  }
}

// Each iteration opens the file, inserts one row in a transaction of its own and closes the file
// when the temporary goes. The random names of 16 hex digits keep clear of the PART names and, in
// practice, of each other.
void BareInsert(State& state) {
  const std::string path = BareTable();
  for ([[maybe_unused]] auto _ : state)
    Database(path).Execute("INSERT INTO t VALUES(hex(randomblob(8)), zeroblob(180))");
}

Ratio::Body Find(int objects) {
  return [objects](State& state) {
    // Called in the body, not in Find(), so a library is filled when its line is first measured
    // and not while the ratios are being registered.
    const int16_t library = LibraryOf(objects);
    int object = 0;
    for ([[maybe_unused]] auto _ : state) {
      object = (object + kStride) % objects;
      FindObject(library, NameOf(object));
    }
  };
}

enum class Timed { kPut, kDelete };

// Each round puts a symbol and deletes it again, so that the library keeps its size.
Ratio::Body PutAndDelete(int objects, Timed timed) {
  return [=](State& state) {
    const int16_t library = LibraryOf(objects);
    // Runs either action, but stops the clock around the one that is not being measured.
    const auto step = [&](Timed which, const auto& action) {
      if (which != timed) state.PauseTiming();
      action();
      if (which != timed) state.ResumeTiming();
    };
    for ([[maybe_unused]] auto _ : state) {
      // The final X keeps the name apart from those that NameOf() gives.
      step(Timed::kPut, [&] { PutSymbol(library, "PART500X"); });
      step(Timed::kDelete, [&] {
        // The lookup of the key is part of the timed delete, as is the closing of the files.
        Require(LM_DELETE_OBJECT(library, FindObject(library, "PART500X")) == kLmOk, "delete");
        LM_CLOSE_ALL_FILES();
      });
    }
  };
}

void Optimise(State& state) {
  const int16_t library = LibraryOf(kMany);
  for ([[maybe_unused]] auto _ : state) Require(LM_OPTIM_LIB(nullptr, library) == kLmOk, "optimise");
}

void VacuumAndCopy(State& state) {
  // Only makes sure that the library exists and that syncs are on; the files are then reached by
  // path.
  LibraryOf(kMany);
  const std::string library = PathOf(kMany);
  for ([[maybe_unused]] auto _ : state) {
    for (const char* file : {".DIR", ".GNR", ".PIN", ".BLK", ".SYM", ".MAP", ".INI", ".VIS", ".FIG"}) {
      Database(library + file).Execute("VACUUM");
    }
    for (const char* file : {".MOD", ".NET"})
      Require(static_cast<bool>(platform::CopyFile(library + file, "C:\\COPY")), "copy");
  }
}

// The peak memory, in KiB, of a program of its own that stores a netlist of that many bytes. The file is
// written a piece at a time and removed afterwards; the library's copy goes with the scratch home.
double StorePeak(int64_t size) {
  // Both sizes are stored under the same object of one library, which is made on the first call.
  static const int16_t library = [] {
    LibraryOf(0);
    const int16_t id = testing::CreateLibrary(std::string(testing::kWorkLibraryDirectory) + "NETS");
    PutSymbol(id, "NETLIST");
    return id;
  }();
  constexpr char kNetlist[] = "C:\\NETLIST";
  {
    // The block ends the life of the file object before the other program is started on the
    // netlist.
    auto file = platform::File::Open(kNetlist, platform::Access::kWrite, platform::Creation::kCreateOrEmpty);
    Require(static_cast<bool>(file), "create a netlist");
    const std::string piece = testing::samples::Pattern(size_t{1} << 20);
    // The last piece is cut to what is left: 2,000,000 bytes are written as 1,048,576 and then
    // 951,424.
    for (int64_t done = 0; done < size; done += std::ssize(piece))
      Require(
          static_cast<bool>(file->Write(std::string_view(piece).substr(0, static_cast<size_t>(size - done)))),
          "write a netlist");
  }
  LM_CLOSE_ALL_FILES();
  const testing::ProgramRun run = testing::RunProgram(
      testing::TestProgram("store_netlist"),
      {std::to_string(library), std::to_string(FindObject(library, "NETLIST")), kNetlist});
  // Removed before the status is checked, so that a failed run does not leave the netlist behind.
  platform::RemoveFile(kNetlist);
  Require(run.status.signal == 0 && run.status.code == 0, "store a netlist");
  return platform::LeadingInteger(run.output);
}

// Fixes the count for the bodies that write; the find ratios leave it out and run for a minimum
// time instead.
constexpr int kWrites = 200;

// Constructing an element registers its line. None of these bodies reports items, so the times
// compared are per iteration, whatever the size of the library.
const Ratio kRatios[] = {
    {"library: find by name against an indexed lookup", AtMost(3), Find(kFew), BareLookup},
    {"library: put a symbol against open, insert, commit, close", AtMost(8), PutAndDelete(kFew, Timed::kPut),
     BareInsert, kWrites},
    {"library: put among 20,000 against 1,000", AtMost(1.5), PutAndDelete(kMany, Timed::kPut),
     PutAndDelete(kFew, Timed::kPut), kWrites},
    {"library: find among 20,000 against 1,000", AtMost(1.5), Find(kMany), Find(kFew)},
    {"library: delete among 20,000 against 1,000", AtMost(1.5), PutAndDelete(kMany, Timed::kDelete),
     PutAndDelete(kFew, Timed::kDelete), kWrites},
    {"library: optimise 20,000 objects against VACUUM and a synced copy", AtMost(10), Optimise, VacuumAndCopy,
     1},
};

// The sizes differ by a factor of 100. If the small netlist peaks at 20,000 KiB, the large one may
// reach 25,000, which leaves no room for holding it whole.
const Figure kStoreMemory("library: peak memory storing a netlist of 200 MB against one of 2 MB",
                          AtMost(1.25), [] { return StorePeak(200'000'000) / StorePeak(2'000'000); });

}  // namespace
}  // namespace pexin::benchmarks
