/*
 * Completes a type from the libraries. ReadModel finds the model and fills in sections, pin names
 * and pin numbers; ReadSymbol then adds the size and the pin positions. The order matters, because
 * ReadSymbol uses the library and key that ReadModel stored and checks the symbol against its pin
 * count. A type without sections gets a warning and no symbol, and other failures abort the
 * generation.
 */
#include "schematic/reader/symbol_analysis.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "platform/bytes.h"
#include "platform/scope_exit.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/memory.h"
#include "shared/sklm_bin.h"
#include "shared/symbol_image.h"

namespace pexin::schematic {
namespace {

constexpr std::int16_t kProjectLibraries = 0;
// Tried after the type's own library and the project libraries.
constexpr std::int16_t kLastResortLibrary = 149;
constexpr int kPinOutsideSections = 8;  // In bits 8 to 11 of a descriptor's flags.

// Each step closes the library that it used.
auto CloseLibrariesAfter() {
  return platform::ScopeExit([] { LM_CLOSE_FILES(); });
}

struct ModelInfo {
  std::int16_t library = 0;
  std::int32_t key = 0;
  std::int32_t size = 0;
  LM_MODEL_KIND kind = kLmModelNotFound;
  std::int32_t numbering_position = 0;
  std::int32_t pin_kinds = 0;
};

// Gives the place, counted from 1, of the lowest set bit among the lower 15, or 0 when none is
// set. For example, 0x0004 gives 3, and 0x0006 gives 2.
int PinKindCode(std::int32_t bits) {
  const auto kinds = static_cast<std::uint32_t>(bits) & 0x7FFFU;
  return kinds == 0 ? 0 : std::countr_zero(kinds) + 1;
}

// Leaves the library open when it finds the model.
std::optional<ModelInfo> FindModel(const TypeRecord& type) {
  char name[kLmNameSize] = {};
  platform::CopyCut(type.name, name);  // Libraries know an object by this much of its name.
  for (const std::int16_t library : {type.library, kProjectLibraries, kLastResortLibrary}) {
    // Starts afresh for each library, so nothing from a failed attempt is carried over. The call
    // gets the library by address, and ReadModel stores the value found there afterwards.
    ModelInfo info{library};
    const LM_STATUS status =
        LM_GET_MODEL_INFO(&info.library, name, &info.key, nullptr, &info.size, nullptr, &info.kind, nullptr,
                          nullptr, &info.numbering_position, nullptr, &info.pin_kinds);
    if (status == kLmOk && info.key != 0) return info;
    LM_CLOSE_FILES();
  }
  return std::nullopt;
}

void RefuseBusPin(const TypeRecord& type, std::string_view pin, Services& services) {
  // Refuses a pin with a range in brackets. In "D[0:7]" the colon at index 3 has text after it, so
  // the run aborts. Without a bracket the search starts past the end and finds nothing, so "A:B"
  // passes.
  const std::size_t colon = pin.find(':', pin.find('['));
  if (colon != std::string_view::npos && colon + 1 < pin.size()) {
    services.AbortGeneration(FormatText(Text::BusPin, type.name, pin));
  }
}

// Copies the bytes out, because the block needn't be aligned for Record. When too few are left,
// the result is all zeros and the reader's ok() is false.
template <typename Record>
Record Take(platform::ByteReader& in) {
  Record record{};
  const platform::ByteSpan bytes = in.Take(sizeof record);
  if (in.ok()) std::memcpy(&record, bytes.data(), sizeof record);
  return record;
}

// An explicit section wins. For section 0 the flags decide: 0x0800 has 8 in bits 8 to 11 and stays
// outside, and other values there put the pin in section 1.
std::uint8_t SectionOf(const LM_PIN_DESCRIPTOR& descriptor) {
  if (descriptor.section != 0) return descriptor.section;
  return (descriptor.flags >> 8 & 0xF) == kPinOutsideSections ? 0 : 1;
}

// All sections are drawn with the symbol of the first, so none may have more pins.
bool SectionsAreSound(const TypeRecord& type) {
  // Sections 0 and 1 need no check, since pinsPerSection is itself the count of section 1. Pins in
  // sections 1, 1, 2, 2, 2 fail: section 2 has three pins where the first has two.
  return std::all_of(type.pinSection.begin(), type.pinSection.end(), [&](std::uint8_t section) {
    return section <= 1 ||
           (section <= type.sectionCount &&
            std::count(type.pinSection.begin(), type.pinSection.end(), section) <= type.pinsPerSection);
  });
}

// False when the block is malformed. A model without pins leaves the type without sections.
bool DecodePins(platform::ByteSpan block, TypeRecord& type) {
  platform::ByteReader in(block);
  const auto header = Take<LM_MODEL_HEADER>(in);
  // A block too short for the header also reads as zeros, so ok() tells it from a model that
  // really has no pins.
  if (header.pin_count == 0 && header.pin_names_size == 0) return in.ok();
  // There may be more descriptors than pins, but not fewer. Negative counts are refused before
  // they are used as sizes.
  if (header.pin_count < 0 || header.descriptor_count < header.pin_count || header.pin_names_size < 0)
    return false;

  // Takes all descriptors, also those beyond the pins, because the names start only after the last
  // of them.
  platform::ByteReader descriptors(in.Take(header.descriptor_count * sizeof(LM_PIN_DESCRIPTOR)));
  platform::ByteReader names(in.Take(header.pin_names_size));
  for (int pin = 0; pin < header.pin_count; ++pin) {
    type.pinSection.push_back(SectionOf(Take<LM_PIN_DESCRIPTOR>(descriptors)));
    type.pinNames.emplace_back(names.Text());
  }
  // The plus promotes the count to int, since std::max needs two arguments of one type. A count of
  // 0 becomes one section.
  type.sectionCount = std::max(1, +header.section_count);
  type.pinsPerSection = static_cast<int>(std::count(type.pinSection.begin(), type.pinSection.end(), 1));
  return in.ok() && names.ok() && SectionsAreSound(type);
}

// Adds one number per pin, in the order of pinNames, so that an index found by number also fits
// pinSection. The size is capped because the call takes it as a 16-bit value.
void ReadPinNumbers(TypeRecord& type, std::int32_t position) {
  std::vector<LM_PIN_NUMBERING> fields(type.pinNames.size());
  const auto size =
      static_cast<std::int16_t>(std::min<std::size_t>(std::span(fields).size_bytes(), INT16_MAX));
  // Without a numbering the fields stay zero, and no node finds its pin by number.
  LM_GET_PIN_NUMBERING(type.library, position, size, fields.data());
  for (const LM_PIN_NUMBERING& field : fields)
    type.pinNumbers.emplace_back(platform::FieldText(field.number));
}

void ReadModel(TypeRecord& type, Services& services) {
  const std::optional<ModelInfo> info = FindModel(type);
  if (!info) services.AbortGeneration(FormatText(Text::CannotReadModelInfo, type.name));
  // Set only after a model was found, because FindModel closes the libraries itself when it fails.
  // From here on they are closed on every way out, including the exceptions of AbortGeneration.
  const auto close = CloseLibrariesAfter();
  type.library = info->library;
  type.modelKey = info->key;
  type.isNetlistModel = info->kind == kLmModelNetlist;
  type.pinKind = PinKindCode(info->pin_kinds);

  void* descriptors = nullptr;
  const LM_STATUS status = LM_GET_PIN_DESCRIPTORS(type.library, type.modelKey, &descriptors);
  // Takes ownership before the status is looked at, so the block is released on the failing paths
  // too.
  const memory::UniqueBlock<std::uint8_t> block(static_cast<std::uint8_t*>(descriptors));
  // The size must be known not to be negative before the cast, which would make a huge length of
  // it.
  if (status != kLmOk || !block || info->size < 0 ||
      !DecodePins({block.get(), static_cast<std::size_t>(info->size)}, type)) {
    services.AbortGeneration(FormatText(Text::CannotReadPinDescriptors, type.name));
  }
  if (type.sectionCount == 0) return;
  for (const std::string& pin : type.pinNames) RefuseBusPin(type, pin, services);
  ReadPinNumbers(type, info->numbering_position);
}

void ReadSymbol(TypeRecord& type, Services& services) {
  const platform::GlobalBlock block(
      SKLM_Get_Symbol(type.name.c_str(), nullptr, &type.modelKey, &type.library));
  // Placed before the checks, so that an abort below leaves no library open.
  LM_CLOSE_FILES();
  if (!block) services.AbortGeneration(FormatText(Text::CannotReadSymbol, type.name));
  const std::optional<SymbolImage> image = DecodeSymbolImage(block.bytes(), ImageForm::Read);
  // A symbol may have more pins than a section, but not fewer. The resize at the end can therefore
  // only drop the surplus and never adds empty entries.
  if (!image || image->width < 0 || image->height < 0 || std::ssize(image->pins) < type.pinsPerSection) {
    services.AbortGeneration(FormatText(Text::CannotGetSymbol, type.name));
  }
  type.width = UnitsToCells(image->width) + 1;
  type.height = UnitsToCells(image->height) + 1;
  for (const SymbolImagePin& pin : image->pins) {
    // Checks the surplus pins as well, although they are dropped afterwards.
    RefuseBusPin(type, pin.name, services);
    type.pinTable.push_back({UnitsToCells(pin.position), static_cast<PinSide>(pin.side)});
  }
  type.pinTable.resize(type.pinsPerSection);
}

}  // namespace

void AnalyzeType(TypeRecord& type, Services& services) {
  ReadModel(type, services);
  // Returning here leaves the type without size and pin table, so users of a type must look at
  // sectionCount first.
  if (type.sectionCount == 0) {
    services.LogLine(FormatText(Text::SymbolHasNoPins, type.name), LogKind::Warning);
    return;
  }
  ReadSymbol(type, services);
}

}  // namespace pexin::schematic
