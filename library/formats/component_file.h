// A library's component list: a count, and a record for each object (see docs/formats.md).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "shared/library/records.h"

namespace pexin::library {

struct LM_CMP_RECORD {
  static constexpr size_t kSize = 195;

  int16_t kind = 0;
  std::string name;  // the texts are cut to leave room for a terminating zero
  std::string second_name;
  int32_t attribute = 0;
  int16_t has_netlist = 0;
  std::string comment;
  int32_t key = 0;
  int16_t manufacturer = 0;
  int16_t technology = 0;
  LM_OBJ_TYPE type = kLmTypeSymbol;

  bool operator==(const LM_CMP_RECORD&) const = default;
};

platform::Bytes EncodeComponentFile(std::span<const LM_CMP_RECORD> records);

// The file may be compressed. Nothing when it holds fewer records than it says.
std::optional<std::vector<LM_CMP_RECORD>> DecodeComponentFile(platform::ByteSpan file);

}  // namespace pexin::library
