// Storing one symbol under one or more names.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "library/core/data_file.h"
#include "library/core/write_session.h"
#include "library/objects/edge.h"
#include "library/objects/parts.h"
#include "library/objects/removal.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

struct SymbolName {
  std::string name;
  std::string second_name;
};

struct RebuiltParts {
  std::string netlist_path;
  ByteSpan attributes;
  int16_t manufacturer = 0;
  int16_t technology = 0;
  int16_t package = 0;
};

Status NetlistFileError(platform::Error error) {
  Lm_Error(Status::FileError, platform::ErrorText(error));
  return Status::DiskError;
}

// The model block of a symbol that gets a netlist, with the port offsets that such a model has, so that it
// is whole when it is first written.
Bytes WithPortOffsets(const DecodedImage& symbol) {
  Bytes block(symbol.model_block.begin(), symbol.model_block.end());
  Bytes pins(symbol.pin_block.begin(), symbol.pin_block.end());
  const PortOffsets outcome = ConvertPortOffsets(pins);
  if (outcome == PortOffsets::kConverted) std::ranges::copy(pins, block.begin());
  if (outcome == PortOffsets::kNotConvertible) Lm_Warning(Status::PortOffsetsFailed);
  return block;
}

class SymbolWriter {
 public:
  SymbolWriter(lib_handle& lib, const DecodedImage& symbol) : lib_(lib), symbol_(symbol) {}

  Status Store(const SymbolName& name, bool is_first) {
    LM_DIR_RECORD stored;
    const Status status = Get_Dir_By_Name(lib_.dir(), name.name, stored);
    if (status == Status::KeyNotFound) return StoreNew(name);
    LM_TRY(status);

    const bool is_code = !IsSymbolModel(stored);
    const bool needs_question = !is_code && stored.netlist.length == 0 && HasProtectedKind(stored);
    if (needs_question || IsAbsent(stored.model)) return Replace(stored, name);

    ModelPins stored_pins;
    LM_PIN_MATCH match = kSamePins;
    LM_TRY(Check_Pins_for_SC(stored, stored_pins, match));
    if (!PinsFit(match)) return Replace(stored, name);

    stored.second_name = name.second_name;
    LM_TRY(is_code ? PointAtOwnContour(stored, stored_pins) : PointAtSharedParts(stored));
    LM_TRY(UpdateDir(lib_.dir(), stored));
    if (is_code && is_first) kept_code_model_ = stored;
    return Status::Ok;
  }

  // A new object of the symbol and the given parts, in the place of `stored`, without a question. A symbol
  // with a netlist must come with its port offsets set.
  Status Rebuild(const LM_DIR_RECORD& stored, const SymbolName& name, const RebuiltParts& parts) {
    LM_DIR_RECORD record{.name = name.name,
                         .second_name = name.second_name,
                         .manufacturer = parts.manufacturer,
                         .technology = parts.technology,
                         .package = parts.package};
    LM_TRY(PointAtSharedParts(record));
    if (!parts.netlist_path.empty()) {
      const Result<PartRef> netlist = Append_File_To_NET(lib_, parts.netlist_path);
      if (!netlist) return NetlistFileError(netlist.error());
      record.netlist = *netlist;
    }
    LM_TRY(StorePart(lib_, LibFile::kFig, parts.attributes, record.simple_object));
    LM_TRY(SwapObject(lib_, stored, record));
    return GiveUpParts(lib_, stored);
  }

 private:
  Status Check_Pins_for_SC(const LM_DIR_RECORD& stored, ModelPins& stored_pins, LM_PIN_MATCH& match) {
    Trace_Print("Check_Pins_for_SC - lib-%d", lib_.id);
    return CompareWithStoredPins(lib_, stored, symbol_.pins, symbol_.numbering, PinRule::kSymbol, stored_pins,
                                 match);
  }

  Status StoreNew(const SymbolName& name) {
    LM_DIR_RECORD record = kept_code_model_.value_or(LM_DIR_RECORD{});
    record.name = name.name;
    record.second_name = name.second_name;
    LM_TRY(Get_Object_ID(lib_.id, record.key));
    Trace_Print("after get_object_id");
    if (!kept_code_model_) LM_TRY(PointAtSharedParts(record));
    return InsertDir(lib_.dir(), record);
  }

  // The new object takes over a netlist, and the block that goes with it.
  Status Replace(const LM_DIR_RECORD& stored, const SymbolName& name) {
    bool confirmed = false;
    LM_TRY(ConfirmReplacement(*lib_.descr, stored.name, confirmed));
    if (!confirmed) return Status::Ok;

    LM_DIR_RECORD record{.name = name.name, .second_name = name.second_name};
    if (stored.netlist.length != 0) {
      record.netlist = stored.netlist;
      record.block = stored.block;
      record.block_trailer_length = stored.block_trailer_length;
    }
    return TakePlace(stored, record);
  }

  Status TakePlace(const LM_DIR_RECORD& stored, LM_DIR_RECORD& record) {
    LM_TRY(PointAtSharedParts(record));
    LM_TRY(SwapObject(lib_, stored, record));
    return GiveUpParts(lib_, stored);
  }

  // The symbol's parts are stored once, for the first name that needs them.
  Status PointAtSharedParts(LM_DIR_RECORD& record) {
    if (!shared_parts_) {
      LM_DIR_RECORD parts;
      LM_TRY(StoreSymbolParts(lib_, symbol_, parts));
      shared_parts_ = parts;
    }
    record.model = shared_parts_->model;
    record.model_reference = shared_parts_->model_reference;
    record.pin_numbering = shared_parts_->pin_numbering;
    record.contour = shared_parts_->contour;
    record.contour_second_length = shared_parts_->contour_second_length;
    if (record.netlist.length != 0) Set_Port_Offsets(lib_, record);
    return Status::Ok;
  }

  // A code model keeps its pins, so it gets the contour in their order.
  Status PointAtOwnContour(LM_DIR_RECORD& record, const ModelPins& pins) {
    Bytes contour(symbol_.contour.begin(), symbol_.contour.end());
    Reorder_Pin_Entries(pins, symbol_.pins, std::span(contour).first(symbol_.contour_first_size),
                        kLmContourEntrySize);
    return StoreContour(lib_, contour, symbol_.contour_first_size, record);
  }

  lib_handle& lib_;
  const DecodedImage& symbol_;
  std::optional<LM_DIR_RECORD> shared_parts_;
  std::optional<LM_DIR_RECORD> kept_code_model_;  // the first name's; later new names become copies of it
};

std::vector<SymbolName> TakeNames(char* names, int16_t names_size, const char* second_names) {
  std::vector<SymbolName> taken;
  for (int offset = 0; names && offset + int{kLmNameSize} <= names_size; offset += kLmNameSize) {
    const std::span entry(names + offset, kLmNameSize);
    UpperInPlace(entry);
    const std::string name = Upper_Name(platform::FieldText(entry));
    taken.push_back(
        {name, second_names ? std::string(platform::FieldText({second_names + offset, kLmNameSize})) : name});
  }
  return taken;
}

Status PutSymbol(int16_t library_id, const std::vector<SymbolName>& names, ByteSpan bytes) {
  Trace_Print("LM_Put_Symbol %s, %d", names.empty() ? std::string() : names.front().name, library_id);
  WriteSession session;
  LM_TRY(session.Open(library_id));
  if (names.empty()) return Status::NoNames;
  const std::optional<DecodedImage> symbol = DecodeSymbol(bytes);
  if (!symbol) return Lm_Error(Status::BadParameter);
  for (const SymbolName& name : names) {
    if (name.name.empty()) return Lm_Error(Status::BadParameter);
  }

  SymbolWriter writer(session.lib(), *symbol);
  for (const SymbolName& name : names) LM_TRY(writer.Store(name, &name == &names.front()));
  return Status::Ok;
}

Status RebuildSymbol(int16_t library_id, int32_t key, const std::vector<SymbolName>& names, ByteSpan bytes,
                     const RebuiltParts& parts) {
  Trace_Print("LM_Replace_Symbol %ld, %d", key, library_id);
  WriteSession session;
  LM_TRY(session.Open(library_id, WriteCheck::kReadWrite));
  if (names.empty()) return Status::NoNames;
  const SymbolName& name = names.front();
  std::optional<DecodedImage> symbol = DecodeSymbol(bytes);
  if (!symbol || name.name.empty() || parts.attributes.size() > kMaxPartSize)
    return Lm_Error(Status::BadParameter);
  const Bytes model_block = parts.netlist_path.empty() ? Bytes() : WithPortOffsets(*symbol);
  if (!model_block.empty()) {
    symbol->model_block = model_block;
    symbol->pin_block = symbol->model_block.first(symbol->pin_block.size());
  }

  RecordFile& dir = session.lib().dir();
  LM_DIR_RECORD stored;
  LM_TRY(Get_Dir_By_Key(dir, key, stored));
  // The name may be new, but it may not be another object's.
  LM_DIR_RECORD named;
  const Status found = Get_Dir_By_Name(dir, name.name, named);
  if (found == Status::Ok && named.key != key) return Lm_Error(Status::BadParameter);
  if (found != Status::Ok && found != Status::KeyNotFound) return found;
  return SymbolWriter(session.lib(), *symbol).Rebuild(stored, name, parts);
}

RebuiltParts TakeParts(const LM_REBUILT_PARTS* parts) {
  if (!parts) return {};
  return {.netlist_path = std::string(platform::TextOf(parts->netlist_path)),
          .attributes = CallerBytes(parts->attributes, parts->attributes ? parts->attributes_size : 0),
          .manufacturer = parts->manufacturer,
          .technology = parts->technology,
          .package = parts->package};
}

}  // namespace

extern "C" {

LM_STATUS LM_PUT_SYMBOL(const void*, int16_t library_id, char* names, int16_t names_size,
                        const char* second_names, int16_t, const LM_SYMBOL_DATA* symbol) {
  return Export([&] {
    return PutSymbol(library_id, TakeNames(names, names_size, second_names), DeclaredBytes(symbol));
  });
}

LM_STATUS LM_REPLACE_SYMBOL(int16_t library_id, int32_t key, char* name, const LM_SYMBOL_DATA* symbol,
                            const LM_REBUILT_PARTS* parts) {
  return Export([&] {
    return RebuildSymbol(library_id, key, TakeNames(name, kLmNameSize, nullptr), DeclaredBytes(symbol),
                         TakeParts(parts));
  });
}

}  // extern "C"

}  // namespace pexin::library
