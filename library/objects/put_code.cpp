// Storing the models of an HDL compiler's code file. They share its model block, generic descriptors and
// source.

#include <map>
#include <string>
#include <utility>

#include "library/core/data_file.h"
#include "library/core/dos_file.h"
#include "library/core/progress.h"
#include "library/core/write_session.h"
#include "library/formats/code_file.h"
#include "library/objects/parts.h"
#include "library/objects/removal.h"
#include "platform/path.h"
#include "platform/text.h"
#include "shared/library.h"

namespace pexin::library {
namespace {

class CodeWriter {
 public:
  CodeWriter(lib_handle& lib, const LM_CODE_FILE& file, std::string_view path)
      : lib_(lib), file_(file), path_(path) {}

  Status StoreSharedParts(std::string_view source_path) {
    shared_.attribute = file_.attribute;
    LM_TRY(StoreModelBlock(lib_, file_.model_block, file_.pin_block_size, shared_));
    LM_TRY(StorePart(lib_, LibFile::kGnr, file_.generic_descriptors, shared_.generic_descriptors));
    if (source_path.empty()) return Status::Ok;

    const std::string name(platform::NamePart(source_path));
    LM_TRY(StorePart(lib_, LibFile::kMap, platform::AsBytes(name + '\0'), shared_.source_name));
    const Result<> copied = Copy_File(lib_.descr->directory + name, source_path);
    return copied ? Status::Ok : File_Error(copied.error(), source_path);
  }

  Status StoreModel(const LM_CODE_FILE_ENTRY& model) {
    LM_DIR_RECORD stored;
    const Status status = Get_Dir_By_Name(lib_.dir(), model.name, stored);
    if (status == Status::KeyNotFound) return StoreNew(model);
    LM_TRY(status);
    if (stored.model.length == 0) return Update(stored, model);

    Trace_Print("check pins %d", lib_.id);
    ModelPins stored_pins;
    LM_PIN_MATCH match = kSamePins;
    LM_TRY(
        CompareWithStoredPins(lib_, stored, file_.pins, model.numbering, PinRule::kCode, stored_pins, match));
    if (!PinsFit(match)) return Replace(stored, model);

    if (match == kOtherOrder) LM_TRY(PointAtReorderedParts(stored, stored_pins, model));
    LM_TRY(Update(stored, model));
    // The old block is taken to have been shared by all models of the file, so it is counted off once.
    if (&model == &file_.models.back()) Live_Counter_Add(lib_.mod(), -int64_t{stored.model.length});
    return Status::Ok;
  }

 private:
  Status StoreNew(const LM_CODE_FILE_ENTRY& model) {
    LM_DIR_RECORD record;
    LM_TRY(put_load_nbr_gen(model, record));
    LM_TRY(Get_Object_ID(lib_.id, record.key));
    return InsertDir(lib_.dir(), record);
  }

  Status Replace(const LM_DIR_RECORD& stored, const LM_CODE_FILE_ENTRY& model) {
    bool confirmed = false;
    LM_TRY(ConfirmReplacement(*lib_.descr, stored.name, confirmed));
    if (!confirmed) return Status::Ok;
    LM_DIR_RECORD record;
    LM_TRY(put_load_nbr_gen(model, record));
    LM_TRY(SwapObject(lib_, stored, record));
    return GiveUpParts(lib_, stored);
  }

  // The object keeps whatever does not come from a compiler.
  Status Update(const LM_DIR_RECORD& stored, const LM_CODE_FILE_ENTRY& model) {
    LM_DIR_RECORD record;
    LM_TRY(put_load_nbr_gen(model, record));
    // Every model of a code file uses up a key, even one that keeps its own.
    LM_TRY(Get_Object_ID(lib_.id, record.key));
    record.key = stored.key;
    if (record.attribute == 0) record.attribute = stored.attribute;
    if (model.numbering.empty()) record.pin_numbering = stored.pin_numbering;
    record.netlist = stored.netlist;
    record.block = stored.block;
    record.block_trailer_length = stored.block_trailer_length;
    record.contour = stored.contour;
    record.contour_second_length = stored.contour_second_length;
    record.initial_state = stored.initial_state;
    record.screen = stored.screen;
    record.simple_object = stored.simple_object;
    return UpdateDir(lib_.dir(), record);
  }

  // What the object keeps in pin order is copied, because other objects may share it in the old order.
  Status PointAtReorderedParts(LM_DIR_RECORD& stored, const ModelPins& stored_pins,
                               const LM_CODE_FILE_ENTRY& model) {
    if (stored.contour.length != 0) {
      Bytes contour;
      LM_TRY(ReadContour(*lib_.descr, stored, contour));
      const auto first_size = static_cast<size_t>(stored.contour.length);
      Reorder_Pin_Entries(file_.pins, stored_pins, std::span(contour).first(first_size), kLmContourEntrySize);
      LM_TRY(StoreContour(lib_, contour, first_size, stored));
    }
    if (!model.numbering.empty() || stored.pin_numbering.length == 0) return Status::Ok;
    Bytes numbering;
    LM_TRY(ReadRecordPart(*lib_.descr, LibFile::kPin, stored.pin_numbering, numbering));
    Reorder_Pin_Entries(file_.pins, stored_pins, numbering, sizeof(LM_PIN_NUMBERING));
    return StorePart(lib_, LibFile::kPin, numbering, stored.pin_numbering);
  }

  // The model's record, without a key, and with its own parts stored.
  Status put_load_nbr_gen(const LM_CODE_FILE_ENTRY& model, LM_DIR_RECORD& record) {
    Trace_Print("put_load_nbr_gen from - '%s'", path_);
    record = shared_;
    record.name = record.second_name = model.name;
    record.manufacturer = model.manufacturer;
    record.technology = model.technology;
    LM_TRY(StoreOnce(loadings_, LibFile::kPin, model.loading, record.loading));
    LM_TRY(StoreOnce(numberings_, LibFile::kPin, model.numbering, record.pin_numbering));
    return StoreOnce(generic_values_, LibFile::kGnr, model.generic_values, record.generic_values);
  }

  // The records made so far, by the range of the file that each holds.
  using StoredRanges = std::map<std::pair<const uint8_t*, size_t>, PartRef>;

  Status StoreOnce(StoredRanges& stored, LibFile file, ByteSpan range, PartRef& part) {
    const auto [entry, is_new] = stored.try_emplace({range.data(), range.size()});
    if (is_new) LM_TRY(StorePart(lib_, file, range, entry->second));
    part = entry->second;
    return Status::Ok;
  }

  lib_handle& lib_;
  const LM_CODE_FILE& file_;
  std::string_view path_;
  LM_DIR_RECORD shared_;
  StoredRanges loadings_;
  StoredRanges numberings_;
  StoredRanges generic_values_;
};

Status CheckSource(const Lib_Descr& library, std::string_view path) {
  if (path.empty()) return Status::Ok;
  if (!IsSourceName(library, platform::NamePart(path))) return Lm_Error(Status::BadParameter);
  const Result<platform::File> source = Open_Dos_Read(path);
  return source ? Status::Ok : FileStatus(source.error());
}

Status PutCode(int16_t library_id, std::string_view code_path, std::string_view source_path) {
  WriteSession session;
  LM_TRY(session.Open(library_id));
  Bytes bytes;
  LM_TRY(ReadWholeFile(code_path, bytes));
  if (bytes.empty()) return Lm_Error(Status::BadFileSize, code_path);
  LM_CODE_FILE file;
  const CodeFileFault fault = DecodeCodeFile(bytes, file);
  if (fault == CodeFileFault::kNoCode) return Lm_Error(Status::NoCode);
  if (fault == CodeFileFault::kModelDataMissing) Trace_Print("put_load_nbr_gen");
  if (fault != CodeFileFault::kNone) return Status::DiskError;
  LM_TRY(CheckSource(session.descr(), source_path));

  CodeWriter writer(session.lib(), file, code_path);
  LM_TRY(writer.StoreSharedParts(source_path));
  const Progress progress(0, Text::kInsertingModels, "", 0);
  size_t begun = 0;
  for (const LM_CODE_FILE_ENTRY& model : file.models) {
    const auto percent = static_cast<int16_t>(++begun * 100 / file.models.size());
    progress.Set(platform::Format(Load_Text(Text::kObject), model.name), percent);
    LM_TRY(writer.StoreModel(model));
  }
  return Status::Ok;
}

}  // namespace

extern "C" {

LM_STATUS LM_PUT_CODE(const void*, int16_t library_id, const char* code_path, const char* source_path) {
  return Export(
      [&] { return PutCode(library_id, platform::TextOf(code_path), platform::TextOf(source_path)); });
}

}  // extern "C"

}  // namespace pexin::library
