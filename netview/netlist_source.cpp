#include "netview/netlist_source.h"

#include <algorithm>
#include <optional>

#include "netview/texts.h"
#include "platform/file.h"
#include "platform/scope_exit.h"
#include "shared/library.h"

namespace pexin::netview {
namespace {

using netlist::Stretch;
using Problem = netlist::DecodeFailure::Problem;

constexpr size_t kMaxNameLength = 127;

Failure Explain(const netlist::DecodeFailure& failure, const std::string& name) {
  if (failure.stretch < Stretch::Types || failure.problem == Problem::NegativeCount) {
    return Failure(Text::kHeaderSize, name);
  }
  if (failure.problem == Problem::TextTooLong) return Failure(Text::kNameTooLong);
  if (failure.problem == Problem::ShortText) return Failure(Text::kReadProblem);
  return Failure(failure.stretch == Stretch::Types ? Text::kTypeLibrary : Text::kComponentType, name,
                 failure.name);
}

netlist::BinaryNetlist DecodeComponents(platform::ByteSpan bytes, const std::string& name) {
  netlist::Decoded decoded =
      netlist::Decode(bytes, {.last = Stretch::Components, .max_text = kMaxNameLength});
  const bool has_header = !decoded.failure || decoded.failure->stretch >= Stretch::Types;
  // Without types there is nothing to list, and nothing to complain of.
  if (has_header && decoded.header.type_count == 0) return {};
  if (decoded.failure) throw Explain(*decoded.failure, name);
  return std::move(decoded.netlist);
}

struct StoredNetlist {
  int16_t library_id = 0;
  LM_MODEL_KIND kind = kLmModelNotFound;
  int32_t offset = 0;
  int32_t size = 0;
};

std::optional<StoredNetlist> FindModel(const std::string& name, int16_t library_id, int32_t key) {
  StoredNetlist stored{.library_id = library_id};
  const LM_STATUS status =
      LM_GET_MODEL_NETLIST_INFO(&stored.library_id, name.c_str(), &key, nullptr, nullptr, &stored.offset,
                                &stored.size, &stored.kind, nullptr, nullptr, nullptr, nullptr, nullptr);
  // A missing model has status 0 as well.
  if (status != 0 || stored.kind == kLmModelNotFound || stored.kind == kLmModelNoLibrary) return std::nullopt;
  return stored;
}

platform::Result<platform::Bytes> ReadStored(platform::FileHandle handle, const StoredNetlist& stored) {
  platform::Result<platform::File> file = platform::File::FromHandle(handle);
  if (!file) return file.error();
  if (const platform::Result<int64_t> position = file->Seek(stored.offset); !position)
    return position.error();
  platform::Bytes bytes(static_cast<size_t>(std::clamp<int64_t>(stored.size, 0, file->Size().value_or(0))));
  const platform::Result<size_t> count = file->Read(bytes);
  if (!count) return count.error();
  bytes.resize(*count);
  return bytes;
}

}  // namespace

netlist::BinaryNetlist ReadFileNetlist(const std::string& path) {
  const platform::Result<platform::Bytes> bytes = platform::ReadFile(path);
  if (!bytes) throw Failure(Text::kReadFile, path);
  return DecodeComponents(*bytes, path);
}

netlist::BinaryNetlist ReadLibraryNetlist(const std::string& name, int16_t library_id, int32_t key) {
  const platform::ScopeExit close_library(LM_CLOSE_FILES);
  std::optional<StoredNetlist> stored = FindModel(name, library_id, key);
  if (!stored && library_id != 0) stored = FindModel(name, 0, 0);
  if (!stored) throw Failure(Text::kNoObject, name);

  platform::FileHandle handle = 0;
  if (stored->kind != kLmModelNetlist || LM_GET_NETLIST(stored->library_id, &handle) != 0) {
    throw Failure(Text::kNoNetlist, name);
  }
  const platform::Result<platform::Bytes> bytes = ReadStored(handle, *stored);
  if (!bytes) throw Failure(Text::kContents, name);
  return DecodeComponents(*bytes, name);
}

}  // namespace pexin::netview
