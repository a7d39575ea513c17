// LM_CODE_FILE, in which an HDL compiler leaves the models of one design file (see docs/formats.md).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/formats/model_block.h"
#include "platform/bytes.h"

namespace pexin::library {

// The spans of these records are views into the file's bytes; models that share data have equal spans.
struct LM_CODE_FILE_ENTRY {
  std::string name;  // in upper case
  int16_t manufacturer = 0;
  int16_t technology = 0;
  platform::ByteSpan loading;
  platform::ByteSpan numbering;
  platform::ByteSpan generic_values;
};

struct LM_CODE_FILE {
  int32_t attribute = 0;
  std::vector<LM_CODE_FILE_ENTRY> models;
  platform::ByteSpan model_block;  // header, pin area and code
  size_t pin_block_size = 0;       // header and pin area
  ModelPins pins;
  platform::ByteSpan generic_descriptors;
};

enum class CodeFileFault {
  kNone,
  kMalformed,  // a name, the pin area or a shared range, or that range is too long to store
  kNoCode,
  kModelDataMissing,  // a model's own range is not in the file
};

// `code` is of use only without a fault.
CodeFileFault DecodeCodeFile(platform::ByteSpan bytes, LM_CODE_FILE& code);

}  // namespace pexin::library
