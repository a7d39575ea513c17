// Every range of an accepted code file lies in the file, and its models fit themselves.

#include <cstdlib>

#include "library/formats/code_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pexin::library;
  LM_CODE_FILE file;
  if (DecodeCodeFile({data, size}, file) != CodeFileFault::kNone) return 0;

  const auto check = [&](pexin::platform::ByteSpan range) {
    if (!range.empty() && (range.data() < data || range.data() + range.size() > data + size)) std::abort();
  };
  check(file.model_block);
  check(file.generic_descriptors);
  for (const LM_CODE_FILE_ENTRY& model : file.models) {
    check(model.loading);
    check(model.numbering);
    check(model.generic_values);
    if (ComparePins(file.pins, model.numbering, file.pins, model.numbering, PinRule::kCode) != kSamePins) {
      std::abort();
    }
  }
  return 0;
}
