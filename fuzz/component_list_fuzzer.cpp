// Whatever a component list, plain or compressed, decodes to survives being written and read again.

#include <cstdlib>

#include "library/formats/component_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pexin::library;
  const auto records = DecodeComponentFile({data, size});
  if (records && DecodeComponentFile(EncodeComponentFile(*records)) != records) std::abort();
  return 0;
}
