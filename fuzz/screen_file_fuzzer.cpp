// The names of an accepted screen file end before its data, which runs to the file's end.

#include <cstdlib>

#include "library/formats/screen_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = pexin::library::DecodeScreenFile({data, size});
  if (!file) return 0;

  if (file->data_offset + file->data.size() != size) std::abort();
  for (const std::string_view name : file->names) {
    if (pexin::platform::AsBytes(name).data() + name.size() >= data + file->data_offset) std::abort();
  }
  return 0;
}
