/*
 * Exercises the record engine through real files: key order, refused writes, cursors, conflicts,
 * positions, chunks, transactions, locks and recovery. Most tests call Make, which creates a file,
 * opens it in file_ and inserts rows, and then work on from the cursor this leaves behind. Reads
 * land in the shared record_, so a check of its content refers to the last call that filled it.
 * Second File objects stand for other users in the same process, and forked children for other
 * processes.
 */
#include <unistd.h>

#include <csignal>

#include "platform/records/engine.h"
#include "platform/records/file.h"
#include "testing/fixture.h"

namespace pexin::records {
namespace {

using platform::AsBytes;
using platform::AsText;
using ::testing::ElementsAre;
using namespace std::string_literals;

// A unique, fixed two-letter name; a binary group; a tag that is no key.
const Layout kTable = {
    .record_length = 5,
    .keys = {{.segments = {{0, 2}}},
             {.segments = {{2, 2, SegmentType::kBinary}}, .duplicates = true, .modifiable = true}}};
// Without keys there is nothing a record must hold, so even an empty one is accepted and the
// length of 4 sets no minimum.
const Layout kVariable = {.record_length = 4, .variable = true};
constexpr int kName = 0;
constexpr int kGroup = 1;

// The group is written low byte first, as a kBinary segment expects: 256 becomes 00 01 and 0x8000
// becomes 00 80.
std::string Row(const std::string& name, int group, char tag = '-') {
  return name + static_cast<char>(group & 0xFF) + static_cast<char>(group >> 8) + tag;
}

// Gives each test one closed File, one record buffer and a path at which nothing has been created
// yet.
class RecordsTest : public testing::Fixture {
 protected:
  // The last inserted row stays current, and several tests update it or ask for its position
  // straight away. A failed ASSERT leaves only this helper, not the test that called it.
  void Make(const Layout& layout, const std::vector<std::string>& rows = {}) {
    ASSERT_EQ(Create(path_, layout), Status::Ok);
    ASSERT_EQ(file_.Open(path_, Mode::kNormal), Status::Ok);
    for (const std::string& row : rows) ASSERT_EQ(file_.Insert(AsBytes(row)), Status::Ok);
  }

  std::string Name() const { return std::string(AsText(record_).substr(0, 2)); }

  // Walks the whole file in key order and moves the cursor of file_. Expecting EndOfFile keeps an
  // error halfway from passing as a shorter list.
  std::vector<std::string> NamesBy(int key) {
    std::vector<std::string> names;
    Status status = file_.GetFirst(key, record_);
    for (; status == Status::Ok; status = file_.GetNext(key, record_)) names.push_back(Name());
    EXPECT_EQ(status, Status::EndOfFile);
    return names;
  }

  Position CurrentPosition() {
    Position position = 0;
    EXPECT_EQ(file_.GetPosition(position), Status::Ok);
    return position;
  }

  // The same file under two names: the platform functions take the DOS path, while the record
  // engine takes the host path.
  static constexpr char kDosPath[] = "C:\\T.DAT";
  const std::string path_ = testing::HostPath(kDosPath);
  File file_;
  Bytes record_;
};

TEST_F(RecordsTest, KeysOrderAsBytesAndAsUnsignedNumbersWithDuplicatesAsStored) {
  Make(kTable, {Row("b\0"s, 256), Row("\xE9z", 0x8000), Row("\0b"s, 255), Row("zz", 256), Row("\0a"s, 256)});
  EXPECT_THAT(NamesBy(kName), ElementsAre("\0a"s, "\0b"s, "b\0"s, "zz", "\xE9z"));
  // Compared as stored bytes, 256 (00 01) would precede 255 (FF 00). The three rows of group 256
  // keep the order of their insertion, and 0x8000 comes last because the numbers are unsigned.
  EXPECT_THAT(NamesBy(kGroup), ElementsAre("\0b"s, "b\0"s, "zz", "\0a"s, "\xE9z"));

  // A value is padded or cut to the key's length.
  EXPECT_EQ(file_.GetEqual(kName, AsBytes("b"), record_), Status::Ok);
  EXPECT_EQ(file_.GetEqual(kName, AsBytes("zzz"), record_), Status::Ok);
  Bytes highest;
  EXPECT_EQ(file_.HighestValue(kGroup, highest), Status::Ok);
  // The value comes back in the record's own byte order, not in the sortable form, which would be
  // 80 00.
  EXPECT_EQ(highest, (Bytes{0x00, 0x80}));
  EXPECT_EQ(file_.GetFirst(2, record_), Status::BadKeyNumber);
}

TEST_F(RecordsTest, RefusedWritesChangeNothing) {
  Make(kTable, {Row("aa", 1), Row("bb", 2)});
  EXPECT_EQ(file_.Insert(AsBytes(Row("aa", 3))), Status::DuplicateKey);
  // Make left the cursor on bb, so this would rename bb, and the name key is not modifiable.
  EXPECT_EQ(file_.Update(AsBytes(Row("cc", 2))), Status::KeyNotModifiable);
  EXPECT_EQ(file_.Insert(AsBytes("cc")), Status::BufferLength);
  EXPECT_EQ(file_.Update(AsBytes(Row("bb", 0))), Status::Ok);  // the cursor has stayed on bb
  EXPECT_THAT(NamesBy(kGroup), ElementsAre("bb", "aa"));

  File reader;
  ASSERT_EQ(reader.Open(path_, Mode::kReadOnly), Status::Ok);
  EXPECT_EQ(reader.Insert(AsBytes(Row("cc", 3))), Status::ReadOnly);
  int32_t count = 0;
  EXPECT_EQ(reader.Count(count), Status::Ok);
  EXPECT_EQ(count, 2);
}

TEST_F(RecordsTest, TheCursorSurvivesMissesAndDeletes) {
  Make(kTable, {Row("cc", 1), Row("aa", 1), Row("bb", 1), Row("dd", 2)});
  // The limit of 3 cuts the five-byte row short, yet aa becomes the current record: the Delete
  // below removes it.
  ASSERT_EQ(file_.GetEqual(kName, AsBytes("aa"), record_, 3), Status::BufferLength);
  EXPECT_EQ(AsText(record_), "aa\1");
  EXPECT_EQ(file_.GetEqual(kName, AsBytes("xx"), record_), Status::KeyNotFound);
  EXPECT_EQ(AsText(record_), "aa\1");

  // On by another key than the one that led here.
  ASSERT_EQ(file_.Delete(), Status::Ok);
  EXPECT_EQ(file_.Delete(), Status::NoCurrentRecord);
  // The deleted row still marks a place. Group 1 was stored as cc, aa, bb, so the next one after
  // aa is bb.
  ASSERT_EQ(file_.GetNext(kGroup, record_), Status::Ok);
  EXPECT_EQ(Name(), "bb");
  ASSERT_EQ(file_.StepNext(record_), Status::Ok);
  // Running off the end leaves the cursor on dd, which the Update below relies on.
  EXPECT_EQ(file_.StepNext(record_), Status::EndOfFile);
  EXPECT_EQ(Name(), "dd");
  EXPECT_EQ(file_.Update(AsBytes(Row("dd", 2, '!'))), Status::Ok);
}

TEST_F(RecordsTest, AChangeThroughAnotherCursorIsAConflict) {
  Make(kTable, {Row("aa", 1)});
  File other;
  ASSERT_EQ(other.Open(path_, Mode::kNormal), Status::Ok);
  // This read fixes the state that other believes the record to be in. The update through file_
  // makes it stale, and both writes through other are refused until StepLast reads the record
  // again.
  ASSERT_EQ(other.StepFirst(record_), Status::Ok);
  ASSERT_EQ(file_.Update(AsBytes(Row("aa", 1, 'x'))), Status::Ok);
  EXPECT_EQ(other.Update(AsBytes(Row("aa", 1, 'y'))), Status::Conflict);
  EXPECT_EQ(other.Delete(), Status::Conflict);
  ASSERT_EQ(other.StepLast(record_), Status::Ok);
  EXPECT_EQ(AsText(record_), Row("aa", 1, 'x'));
  EXPECT_EQ(other.Delete(), Status::Ok);
}

TEST_F(RecordsTest, PositionsAreNeverReusedAndSurviveUpdatesAndCopies) {
  Make(kVariable, {"x"});
  const Position first = CurrentPosition();
  ASSERT_EQ(file_.Update(AsBytes(std::string(20'000, 'y'))), Status::Ok);
  ASSERT_EQ(file_.Insert({}), Status::Ok);
  // The deleted record had the highest position so far, so numbering from the highest one left
  // would hand it out again.
  const Position deleted = CurrentPosition();
  ASSERT_EQ(file_.Delete(), Status::Ok);

  // The next insert goes into the copy and must still pass the deleted position, so the file
  // itself has to carry that knowledge.
  testing::WriteFile("C:\\COPY.DAT", testing::ReadFile(kDosPath));
  ASSERT_EQ(file_.Open(testing::HostPath("C:\\COPY.DAT"), Mode::kNormal), Status::Ok);
  ASSERT_EQ(file_.Insert(AsBytes("z")), Status::Ok);
  EXPECT_TRUE(0 < first && first < deleted && deleted < CurrentPosition());
  ASSERT_EQ(file_.GetDirect(CurrentPosition(), record_), Status::Ok);
  EXPECT_EQ(AsText(record_), "z");  // shorter than the fixed part
  ASSERT_EQ(file_.GetDirect(first, record_), Status::Ok);
  EXPECT_EQ(record_.size(), 20'000U);
  EXPECT_EQ(file_.GetDirect(deleted, record_), Status::BadPosition);
}

TEST_F(RecordsTest, AutoincrementNumbersAboveTheHighest) {
  Make({.record_length = 2, .keys = {{.segments = {{0, 2, SegmentType::kAutoincrement}}}}});
  // Yields the key of the new record, or no bytes if the insert was refused.
  const auto insert = [this](const Bytes& record) {
    Bytes value;
    if (file_.Insert(record) == Status::Ok) file_.GetKeyValue(0, value);
    return value;
  };
  EXPECT_EQ(insert({0, 0}), (Bytes{1, 0}));
  EXPECT_EQ(insert({255, 0}), (Bytes{255, 0}));
  // The highest value is 255 by now, so 0 turns into 256, stored as 00 01.
  EXPECT_EQ(insert({0, 0}), (Bytes{0, 1}));
  EXPECT_EQ(insert({255, 255}), (Bytes{255, 255}));
  // With 65535 taken, no higher two-byte value exists and the insert fails.
  EXPECT_EQ(insert({0, 0}), Bytes());
}

TEST_F(RecordsTest, ChunksMakeRecordsLongerThanOneTransfer) {
  Make(kVariable, {"head"});
  EXPECT_EQ(file_.Insert(Bytes(kMaxTransfer + 1)), Status::BufferLength);
  // Offset 4 is the end of "head", so the chunk is appended and the record is 60,004 bytes long.
  ASSERT_EQ(file_.WriteChunk(4, Bytes(60'000, 'a')), Status::Ok);
  // Starts two bytes before the end, replaces the last two a's and brings the length to 120,002.
  ASSERT_EQ(file_.WriteChunk(60'002, Bytes(60'000, 'b')), Status::Ok);
  // One byte past the end would leave a gap, which is refused.
  EXPECT_EQ(file_.WriteChunk(120'003, Bytes(1)), Status::BadChunk);

  Bytes chunk(4);
  // Bytes 60,000 and 60,001 are the last a's, and the b's begin at 60,002.
  EXPECT_EQ(file_.ReadChunk(CurrentPosition(), 60'000, chunk), Status::Ok);
  EXPECT_EQ(AsText(chunk), "aabb");
  // Four bytes from 119,999 would end at 120,003, one more than the record has.
  EXPECT_EQ(file_.ReadChunk(CurrentPosition(), 119'999, chunk), Status::BadChunk);
  EXPECT_EQ(file_.GetDirect(CurrentPosition(), record_), Status::BufferLength);
}

TEST_F(RecordsTest, TransactionsNestAndAreUndoneUnlessCommitted) {
  Make(kTable);
  Transaction outer;
  ASSERT_EQ(outer.Begin(file_), Status::Ok);
  ASSERT_EQ(file_.Insert(AsBytes(Row("aa", 1))), Status::Ok);
  // A refused insert does not spoil the transaction: aa is still there after the commit.
  EXPECT_EQ(file_.Insert(AsBytes(Row("aa", 1))), Status::DuplicateKey);
  {
    // Leaves its scope without a commit, which undoes bb but not the outer transaction's aa.
    Transaction inner;
    ASSERT_EQ(inner.Begin(file_), Status::Ok);
    ASSERT_EQ(file_.Insert(AsBytes(Row("bb", 1))), Status::Ok);
  }
  ASSERT_EQ(outer.Commit(), Status::Ok);

  ASSERT_EQ(outer.Begin(file_), Status::Ok);
  ASSERT_EQ(file_.Insert(AsBytes(Row("cc", 1))), Status::Ok);
  EXPECT_EQ(Stop(), Status::TransactionActive);
  // Rolls back while outer still counts itself as begun. Until its Commit has reported the loss,
  // further inserts are refused, so dd cannot slip in outside the transaction it was meant for.
  Reset();
  EXPECT_EQ(Stop(), Status::Ok);
  EXPECT_EQ(file_.Insert(AsBytes(Row("dd", 1))), Status::TransactionLost);
  EXPECT_EQ(outer.Commit(), Status::TransactionLost);
  EXPECT_THAT(NamesBy(kName), ElementsAre("aa"));
}

TEST_F(RecordsTest, OpenTellsWhyItFails) {
  EXPECT_EQ(file_.Open(path_, Mode::kNormal), Status::FileNotFound);
  EXPECT_FALSE(platform::FileExists(kDosPath));
  EXPECT_EQ(file_.StepFirst(record_), Status::NotOpen);
  testing::WriteFile("C:\\TEXT", std::string(4096, 't'));
  EXPECT_EQ(file_.Open(testing::HostPath("C:\\TEXT"), Mode::kNormal), Status::NotARecordFile);
  // The name key covers bytes 0 and 1, which a record of one byte cannot hold.
  EXPECT_EQ(Create(path_, {.record_length = 1, .keys = kTable.keys}), Status::BadLayout);
  const std::string too_long = testing::HostPath("C:\\" + std::string(300, 'x'));
  EXPECT_EQ(file_.Open(too_long, Mode::kNormal), Status::BadFileName);
  EXPECT_EQ(Create(too_long, kTable), Status::BadFileName);

  Make(kTable);
  EXPECT_EQ(Create(path_, kTable), Status::FileExists);
  // An owner given for a file that has none is no error.
  EXPECT_EQ(file_.Open(path_, Mode::kNormal, "ANYBODY"), Status::Ok);
  ASSERT_EQ(file_.SetOwner("SECRETS"), Status::Ok);
  EXPECT_EQ(file_.Open(path_, Mode::kReadOnly, "ANYBODY"), Status::WrongOwner);
  EXPECT_EQ(testing::ReadFile(kDosPath).find("SECRETS"), std::string::npos);
  ASSERT_TRUE(platform::SetReadOnly(kDosPath, true));
  EXPECT_EQ(file_.Open(path_, Mode::kNormal, "SECRETS"), Status::NoRights);
  EXPECT_EQ(file_.Open(path_, Mode::kReadOnly, "SECRETS"), Status::Ok);
}

TEST_F(RecordsTest, ExclusiveExcludesEveryOpenButNoCachedConnection) {
  Make(kTable, {Row("aa", 1)});
  const auto open_elsewhere = [this](Mode mode) {
    // The child answers with its exit code, which carries eight bits; the highest status, 103,
    // fits.
    testing::ForkedChild child([&] { return static_cast<int>(File().Open(path_, mode)); });
    return static_cast<Status>(child.Wait().code);
  };
  testing::ReadFile(kDosPath);  // closing another descriptor must not drop the lock
  EXPECT_EQ(open_elsewhere(Mode::kExclusive), Status::Locked);
  EXPECT_EQ(open_elsewhere(Mode::kNormal), Status::Ok);
  ASSERT_EQ(file_.Open(path_, Mode::kExclusive), Status::Ok);
  EXPECT_EQ(open_elsewhere(Mode::kReadOnly), Status::Locked);
  // The exclusion also holds between two File objects of one process.
  EXPECT_EQ(File().Open(path_, Mode::kReadOnly), Status::Locked);
  file_.Close();
  EXPECT_EQ(open_elsewhere(Mode::kExclusive), Status::Ok);
}

TEST_F(RecordsTest, AReplacedFileIsNotReadFromTheCache) {
  Make(kVariable, {"old"});
  file_.Close();
  // The new file gets the same path but a different layout, so a connection kept from the old one
  // would show no name key.
  ASSERT_EQ(unlink(path_.c_str()), 0);
  Make(kTable, {Row("aa", 1)});
  EXPECT_THAT(NamesBy(kName), ElementsAre("aa"));
}

TEST_F(RecordsTest, SettleUndoesWhatAKilledWriterLeft) {
  Make(kVariable, {"kept"});
  file_.Close();
  const std::string before = testing::ReadFile(kDosPath);
  testing::ForkedChild([this] {
    Transaction transaction;
    file_.Open(path_, Mode::kNormal);
    transaction.Begin(file_);
    // About six million bytes force pages out to the file before any commit. SIGKILL then runs no
    // destructor, so nothing in the child can roll them back.
    for (int i = 0; i < 100; ++i) file_.Insert(Bytes(60'000));  // more than the page cache holds
    return raise(SIGKILL);
  }).Wait();
  // Makes sure that there is something to undo; otherwise the comparison below would prove
  // nothing.
  ASSERT_GT(testing::ReadFile(kDosPath).size(), before.size());

  EXPECT_EQ(Settle(path_), Status::Ok);
  EXPECT_TRUE(testing::ReadFile(kDosPath) == before);
  // No journal or other helper file may stay behind.
  EXPECT_THAT(platform::ListFiles("C:\\"), ElementsAre("T.DAT"));
}

}  // namespace
}  // namespace pexin::records
