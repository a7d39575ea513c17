// Any bytes as a record file: every walk ends, and writes neither crash nor hang.
#include "platform/records/engine.h"
#include "platform/records/file.h"
#include "testing/scratch_home.h"

using pexin::records::Status;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const pexin::testing::ScratchHome home;
  constexpr char kPath[] = "C:\\FUZZ.DAT";
  const std::string host_path = pexin::testing::HostPath(kPath);
  // Every input reuses the same path, so what is remembered of the previous file is dropped before
  // the new one is written.
  pexin::records::Forget(host_path);
  pexin::testing::WriteFile(kPath, pexin::platform::AsText({data, size}));

  pexin::records::File file;
  pexin::records::Layout layout;
  if (file.Open(host_path, pexin::records::Mode::kNormal) != Status::Ok ||
      file.GetLayout(layout) != Status::Ok)
    return 0;
  // Declared after the file, so it is destroyed before it. Nothing here commits the changes made
  // below.
  pexin::records::Transaction undone;
  undone.Begin(file);
  pexin::platform::Bytes record;
  for (int key = 0; key < std::ssize(layout.keys); ++key) {
    for (Status status = file.GetFirst(key, record); status == Status::Ok;)
      status = file.GetNext(key, record);
  }
  // Each record is updated and deleted while the walk stands on it, so StepNext has to go on from
  // a deleted record.
  for (Status status = file.StepFirst(record); status == Status::Ok; status = file.StepNext(record)) {
    file.Update(record);
    file.Delete();
  }
  // Inserts whatever the walks left in the buffer.
  file.Insert(record);
  return 0;
}
