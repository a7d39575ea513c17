#include "library/core/record_file.h"

#include "library/core/messages.h"
#include "platform/file.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/records/engine.h"
#include "platform/scope_exit.h"
#include "shared/interact.h"

namespace pexin::library {
namespace {

bool IsOrdinary(Status status) {
  return status == Status::Ok || status == Status::KeyNotFound || status == Status::EndOfFile ||
         status == Status::BufferLength;
}

// The gate.
template <typename Operation>
Status Btrv_Call(Operation&& operation) {
  if (Modes().busy.exchange(true)) {
    INTERACT_LOG_LINE(interact::kLogError, "Lm_zqs", nullptr, Load_Text(Text::kConcurrentOperation).c_str());
    return Status::Reentered;
  }
  const Status status = [&operation] {
    const platform::ScopeExit leave([] { Modes().busy = false; });
    return static_cast<Status>(operation());
  }();
  if (!IsOrdinary(status) && Modes().show_errors) Lm_Message(Kind::kError, status, Btrv_Status_Text(status));
  return status;
}

Status Report_Btrv_Status(Status status, std::string_view path) {
  if (!IsOrdinary(status) && Modes().show_errors) {
    Lm_Message(Kind::kError, status, platform::Format("%s - %s", Btrv_Status_Text(status), path));
  }
  return status;
}

template <typename Operation>
Status Call(const RecordFile& file, Operation&& operation) {
  return Report_Btrv_Status(Btrv_Call(operation), file.path);
}

Status CreateRecordFile(const records::Layout& layout, std::string_view path) {
  const platform::Result<std::string> host = platform::ToHostPath(path);
  const auto create = [&] { return host ? records::Create(*host, layout) : records::Status::BadFileName; };
  return Report_Btrv_Status(Btrv_Call(create), path);
}

}  // namespace

Status BB_CREATE(const records::Layout& layout, std::string_view path) {
  Trace_Print("BB_CREATE - %s", path);
  return CreateRecordFile(layout, path);
}

Status BB_CREATE_SynFile(const records::Layout& layout, std::string_view path) {
  Trace_Print("BB_CREATE_SynFile - %s", path);
  return CreateRecordFile(layout, path);
}

Status OpenRecords(RecordFile& file, std::string_view path, records::Mode mode, std::string_view owner) {
  if (Modes().trace && mode != records::Mode::kReadOnly && !platform::IsWritable(path)) {
    Trace_Print("File '%s' is read-only and cannot be opened in %s mode", path,
                mode == records::Mode::kExclusive ? "EXCLUSIVE" : "NORMAL");
  }
  file.path = path;
  const platform::Result<std::string> host = platform::ToHostPath(path);
  return Btrv_Call([&] { return host ? file.file.Open(*host, mode, owner) : records::Status::BadFileName; });
}

Status Open_Btrv_Path(RecordFile& file, std::string_view path, records::Mode mode) {
  const Status status = OpenRecords(file, path, mode, {});
  if (status != Status::Ok) Lm_Error(Status::CannotOpenFile, path);
  return status;
}

Status Btrv_Close(RecordFile& file) {
  const Status status =
      Btrv_Call([&] { return file.file.is_open() ? file.file.Close() : records::Status::Ok; });
  if (!file.file.is_open()) file.use.reset();
  if (status != Status::Ok) Lm_Error(Status::CannotClose, file.path);
  return status;
}

Status Set_Btrv_Owner(RecordFile& file) {
  return Call(file, [&] { return file.file.SetOwner(OwnerName()); });
}

Status Btrv_Get_Equal(RecordFile& file, int key, ByteSpan value, Bytes& record, size_t limit) {
  return Call(file, [&] { return file.file.GetEqual(key, value, record, limit); });
}

Status Btrv_Get_First(RecordFile& file, int key, Bytes& record, size_t limit) {
  return Call(file, [&] { return file.file.GetFirst(key, record, limit); });
}

Status Btrv_Get_Next(RecordFile& file, int key, Bytes& record, size_t limit) {
  return Call(file, [&] { return file.file.GetNext(key, record, limit); });
}

Status Btrv_Step_First(RecordFile& file, Bytes& record, size_t limit) {
  return Call(file, [&] { return file.file.StepFirst(record, limit); });
}

Status Btrv_Step_Next(RecordFile& file, Bytes& record, size_t limit) {
  return Call(file, [&] { return file.file.StepNext(record, limit); });
}

Status Btrv_Step_Last(RecordFile& file, Bytes& record, size_t limit) {
  return Call(file, [&] { return file.file.StepLast(record, limit); });
}

Status Btrv_Get_Direct(RecordFile& file, Position position, Bytes& record, size_t limit) {
  return Call(file, [&] { return file.file.GetDirect(position, record, limit); });
}

Status Btrv_Get_Position(RecordFile& file, Position& position) {
  return Call(file, [&] { return file.file.GetPosition(position); });
}

Status Btrv_Highest_Key(RecordFile& file, int key, Bytes& value) {
  return Call(file, [&] { return file.file.HighestValue(key, value); });
}

Status Btrv_Insert(RecordFile& file, ByteSpan record) {
  return Call(file, [&] { return file.file.Insert(record); });
}

Status Btrv_Insert_New(RecordFile& file, ByteSpan record) {
  const Status status = Btrv_Call([&] { return file.file.Insert(record); });
  return status == Status::DuplicateKey ? status : Report_Btrv_Status(status, file.path);
}

Status Btrv_Insert_Keyed(RecordFile& file, ByteSpan record, int key, Bytes& value) {
  LM_TRY(Btrv_Insert(file, record));
  return Call(file, [&] { return file.file.GetKeyValue(key, value); });
}

Status Insert_With_Position(RecordFile& file, ByteSpan record, Position& position) {
  LM_TRY(Btrv_Insert(file, record));
  return Btrv_Get_Position(file, position);
}

Status Btrv_Update(RecordFile& file, ByteSpan record) {
  return Call(file, [&] { return file.file.Update(record); });
}

Status Btrv_Delete(RecordFile& file) {
  return Call(file, [&] { return file.file.Delete(); });
}

Status Btrv_Get_Chunk(RecordFile& file, Position position, uint32_t offset, std::span<uint8_t> chunk) {
  return Call(file, [&] { return file.file.ReadChunk(position, offset, chunk); });
}

Status Btrv_Update_Chunk(RecordFile& file, uint32_t offset, ByteSpan chunk) {
  return Call(file, [&] { return file.file.WriteChunk(offset, chunk); });
}

Status Btrv_Get_Layout(RecordFile& file, records::Layout& layout) {
  return Call(file, [&] { return file.file.GetLayout(layout); });
}

Status Btrv_Count(RecordFile& file, int32_t& count) {
  return Call(file, [&] { return file.file.Count(count); });
}

Status Btrv_Version(records::Version& version) {
  return Btrv_Call([&] {
    version = records::EngineVersion();
    return records::Status::Ok;
  });
}

void Btrv_Status_58_Advice(int32_t record_length) {
  constexpr size_t kMaxOptionsLine = 256;
  const std::string options = "\toptions=" + platform::ReadIni("bti.INI", "Btrieve Client", "options", "0");
  for (const std::string& line :
       {platform::Format(Load_Text(Status::RecordLengthAdvice), record_length),
        Load_Text(Status::SettingsAdvice), options.substr(0, kMaxOptionsLine),
        Load_Text(Status::BufferSizeAdvice),
        platform::Format("specify value /U:%ld and restart Windows", record_length / 1000 + 1)}) {
    Lm_Message(Kind::kWarning, Status::RecordLengthAdvice, line);
  }
}

Status Transaction::Begin(RecordFile& file) {
  path_ = file.path;
  return Call(file, [&] { return transaction_.Begin(file.file); });
}

Status Transaction::Commit() {
  return Report_Btrv_Status(Btrv_Call([this] { return transaction_.Commit(); }), path_);
}

}  // namespace pexin::library
