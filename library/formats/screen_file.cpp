#include "library/formats/screen_file.h"

namespace pexin::library {

std::optional<LM_SCREEN_FILE> DecodeScreenFile(platform::ByteSpan bytes) {
  constexpr size_t kUnreadHeadSize = 17;

  platform::ByteReader reader(bytes);
  reader.Skip(kUnreadHeadSize);
  LM_SCREEN_FILE file;
  file.data_offset = reader.U32();
  const int16_t count = reader.I16();
  for (int i = 0; i < count && reader.ok(); ++i) file.names.push_back(reader.Text());
  if (count < 0 || reader.position() > file.data_offset) reader.Fail();

  reader.Seek(file.data_offset);
  file.data = reader.Take(reader.remaining());
  if (!reader.ok()) return std::nullopt;
  return file;
}

}  // namespace pexin::library
