#include "library/formats/model_block.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace pexin::library {
namespace {

using platform::ByteReader;
using platform::Bytes;
using platform::ByteSpan;
using platform::ByteWriter;

constexpr size_t kPortTableSizeOffset = offsetof(LM_MODEL_HEADER, port_table_size);
constexpr size_t kOldPortSize = 10;
constexpr size_t kPortSize = 14;
constexpr size_t kPortTableHeadSize = 4;

constexpr uint32_t PortOffset(size_t pin, size_t port_size) {
  return static_cast<uint32_t>(kPortTableHeadSize + pin * port_size);
}

constexpr size_t DescriptorOffset(size_t pin) { return kModelHeaderSize + pin * sizeof(LM_PIN_DESCRIPTOR); }

// For each pin of `wanted`, the index of its partner in `among`; it ends early at a pin that has none.
std::vector<size_t> PairPins(const ModelPins& wanted, const ModelPins& among) {
  std::multimap<std::string_view, size_t> unpaired;
  for (size_t i = 0; i < among.pins.size(); ++i) unpaired.emplace(among.pins[i].name, i);

  std::vector<size_t> partners;
  for (const ModelPin& pin : wanted.pins) {
    const auto partner = unpaired.lower_bound(pin.name);
    if (partner == unpaired.end() || partner->first != pin.name) break;
    partners.push_back(partner->second);
    unpaired.erase(partner);
  }
  return partners;
}

// Empty when the numbering has no entry for the pin.
ByteSpan PinNumber(ByteSpan numbering, size_t pin) {
  ByteReader reader(numbering);
  reader.Seek(pin * sizeof(LM_PIN_NUMBERING));
  return reader.Take(sizeof(LM_PIN_NUMBERING));
}

bool NumbersDiffer(ByteSpan a, ByteSpan b) { return !a.empty() && !b.empty() && !std::ranges::equal(a, b); }

}  // namespace

std::optional<ModelPins> DecodeModelPins(ByteSpan pin_block) {
  ByteReader reader(pin_block);
  const int16_t descriptor_count = reader.I16();
  const int16_t pin_count = reader.I16();
  if (descriptor_count < 0 || pin_count < 0) return std::nullopt;

  ModelPins model;
  model.descriptor_count = static_cast<size_t>(descriptor_count);
  reader.Seek(kModelHeaderSize);
  ByteReader descriptors(reader.Take(model.descriptor_count * sizeof(LM_PIN_DESCRIPTOR)));
  for (int i = 0; i < pin_count && reader.ok(); ++i) {
    const uint16_t flags = ByteReader(descriptors.Take(sizeof(LM_PIN_DESCRIPTOR))).U16();
    model.pins.push_back({std::string(reader.Text()), static_cast<uint16_t>(flags & kLmPinKindMask)});
  }
  if (!reader.ok()) return std::nullopt;
  return model;
}

PortOffsets ConvertPortOffsets(Bytes& pin_block) {
  const std::optional<ModelPins> model = DecodeModelPins(pin_block);
  if (!model) return PortOffsets::kNotConvertible;
  const size_t pin_count = model->pins.size();

  ByteReader reader(pin_block);
  reader.Seek(kPortTableSizeOffset);
  const uint32_t table_size = reader.U32();
  if (table_size == PortOffset(pin_count, kPortSize)) return PortOffsets::kAlreadySet;
  if (table_size != PortOffset(pin_count, kOldPortSize) || pin_count > model->descriptor_count) {
    return PortOffsets::kNotConvertible;
  }

  ByteWriter writer;
  writer.Append(pin_block);
  writer.SetU32(kPortTableSizeOffset, PortOffset(pin_count, kPortSize));
  for (size_t i = 0; i < pin_count; ++i) {
    writer.SetU16(DescriptorOffset(i), model->pins[i].kind | kLmPinHasPortOffset);
    writer.SetU32(DescriptorOffset(i) + offsetof(LM_PIN_DESCRIPTOR, port_offset), PortOffset(i, kPortSize));
  }
  pin_block = writer.Finish();
  return PortOffsets::kConverted;
}

LM_PIN_MATCH ComparePins(const ModelPins& stored, ByteSpan stored_numbering, const ModelPins& given,
                         ByteSpan given_numbering, PinRule rule) {
  if (stored.pins.size() != given.pins.size()) return kOtherCount;

  const std::vector<size_t> partners = PairPins(stored, given);
  LM_PIN_MATCH match = kSamePins;
  for (size_t i = 0; i < partners.size(); ++i) {
    const size_t j = partners[i];
    const bool same_kind = stored.pins[i].kind == given.pins[j].kind;
    if (!same_kind && rule == PinRule::kCode) return kOtherKind;
    if (same_kind && NumbersDiffer(PinNumber(stored_numbering, i), PinNumber(given_numbering, j))) {
      return kOtherNumber;
    }
    if (i != j) match = kOtherOrder;
  }
  return partners.size() == stored.pins.size() ? match : kPinMissing;
}

void Reorder_Pin_Entries(const ModelPins& to, const ModelPins& from, std::span<uint8_t> data,
                         size_t entry_size) {
  if (data.size() < from.pins.size() * entry_size) return;

  const Bytes before(data.begin(), data.end());
  auto place = data.begin();
  for (const size_t partner : PairPins(to, from)) {
    place = std::ranges::copy(ByteSpan(before).subspan(partner * entry_size, entry_size), place).out;
  }
}

}  // namespace pexin::library
