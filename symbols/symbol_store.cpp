#include "symbols/symbol_store.h"

#include "platform/format.h"
#include "shared/library.h"
#include "shared/project.h"
#include "symbols/messages.h"

namespace pexin::symbols {
namespace {

bool IsWritable(int16_t library) {
  LM_LIB_INFO info = {};
  return LM_GET_LIB_INFO(library, &info) == kLmOk && info.access != kLmReadOnly &&
         info.access != kLmReadShared;
}

}  // namespace

SymbolStore::SymbolStore(platform::Module module)
    : module_(std::move(module)),
      get_(module_.Find<decltype(SKLM_Get_Symbol)>("SKLM_Get_Symbol")),
      write_(module_.Find<decltype(SKLM_Write_Symbol_To_LM)>("SKLM_Write_Symbol_To_LM")) {}

std::optional<SymbolStore> SymbolStore::Load() {
  auto module = platform::Module::Load(sklm_bin::kModuleName);
  if (!module) return std::nullopt;
  SymbolStore store(std::move(*module));
  if (!store.get_ || !store.write_) return std::nullopt;
  return store;
}

std::optional<StoredSymbol> SymbolStore::GetStoredSymbol(const std::string& name, int16_t library) const {
  char found_name[kLmNameSize] = {};
  int32_t key = 0;
  const platform::GlobalBlock block(get_(name.c_str(), found_name, &key, &library));
  auto image = DecodeSymbolImage(block.bytes(), ImageForm::Read);
  if (!image) return std::nullopt;
  return StoredSymbol{library, key, std::move(*image)};
}

std::optional<int16_t> SymbolStore::WriteSymbolImage(const SymbolImage& image, int16_t library,
                                                     const std::optional<StoredSymbol>& replaced) const {
  const auto fail = [&image](const char* message) {
    ShowMessage(platform::Format(message, image.name), Level::Error);
    return std::nullopt;
  };
  const auto bytes = EncodeSymbolImage(image);
  if (!bytes) return std::nullopt;
  const int16_t target = library != 0 ? library : PCM_GET_WORK_LIB_ID();
  if (target == 0 || !sklm_bin::CanStore(bytes->size(), image.pins.size())) return fail(text::kCannotWrite);
  // Within one library the delete fails first; a move to another would leave the symbol in neither.
  if (replaced && replaced->library != target && !IsWritable(target)) return fail(text::kCannotWrite);
  const platform::GlobalBlock block(platform::AllocateGlobal(*bytes));
  if (!block) return fail(text::kCannotWrite);
  if (replaced && LM_DELETE_OBJECT(replaced->library, replaced->key) != kLmOk)
    return fail(text::kCannotDelete);
  if (write_(block.handle(), library, 0, 0) == 0) return fail(text::kCannotWrite);
  return target;
}

}  // namespace pexin::symbols
