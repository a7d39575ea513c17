// A model block's header and pin area, and the data that follows its pin order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "shared/library/records.h"

namespace pexin::library {

inline constexpr size_t kModelHeaderSize = sizeof(LM_MODEL_HEADER);
inline constexpr size_t kModelCommentOffset = offsetof(LM_MODEL_HEADER, comment);

// The most that one part record holds.
inline constexpr size_t kMaxPartSize = UINT16_MAX;

struct ModelPin {
  std::string name;
  uint16_t kind = 0;  // 0 for a pin without a descriptor
};

struct ModelPins {
  size_t descriptor_count = 0;
  std::vector<ModelPin> pins;
};

// Reads a header with its pin area; nothing when descriptors or names run past its end.
std::optional<ModelPins> DecodeModelPins(platform::ByteSpan pin_block);

enum class PortOffsets { kConverted, kAlreadySet, kNotConvertible };

// Gives each pin of a header and pin area its place in the port table of a model with a netlist. The bytes
// change only with kConverted.
PortOffsets ConvertPortOffsets(platform::Bytes& pin_block);

enum LM_PIN_MATCH {
  kSamePins,
  kOtherOrder,
  kOtherCount,
  kOtherKind,
  kPinMissing,
  kOtherNumber,
};

constexpr bool PinsFit(LM_PIN_MATCH match) { return match == kSamePins || match == kOtherOrder; }

// A code model needs pins of the same kinds. For a symbol a changed kind only excuses a changed number.
enum class PinRule { kCode, kSymbol };

// Numbers are compared where both numberings have an entry. Pins that share a name pair up in their order.
LM_PIN_MATCH ComparePins(const ModelPins& stored, platform::ByteSpan stored_numbering, const ModelPins& given,
                         platform::ByteSpan given_numbering, PinRule rule);

// Brings the table of per-pin entries at the start of `data` from one pin order into another. What lies
// behind the table is kept, and so is a table that lacks entries. The pins must fit.
void Reorder_Pin_Entries(const ModelPins& to, const ModelPins& from, std::span<uint8_t> data,
                         size_t entry_size);

}  // namespace pexin::library
