// Single parameters and key lists.

#include "project/buffers.h"
#include "project/description/project_file.h"
#include "project/description/tables.h"
#include "shared/blobkeep.h"

namespace pexin::project {
namespace {

// A key list needs this much beyond its names and their terminators.
constexpr size_t kKeyListSlack = 3;

// Fills the cleared buffer and gives the text's length.
std::optional<int16_t> ReadText(const ProjectFile& project, std::string_view section, std::string_view key,
                                std::span<char> buffer) {
  const auto value = project.Get(section, key);
  // A missing key and a buffer without room both give nothing, while a key with an empty value
  // gives length 0. Callers depend on that difference.
  if (!value || buffer.empty()) return std::nullopt;
  return static_cast<int16_t>(platform::CopyCut(*value, buffer));
}

// On entry size is the room in out, and on success it becomes the length of the copied text. An
// absent section or key returns before the buffer is touched; a key that is not in the file leaves
// the buffer cleared.
int16_t GetText(std::optional<std::string_view> section, std::optional<std::string_view> key, char* out,
                int16_t& size, const char* pdf) {
  if (!section || !key) return 0;
  return WithProject(pdf, 0, [&](const ProjectFile& project) {
    const auto length = ReadText(project, *section, *key, ClearedBuffer(out, size));
    // On failure size keeps the caller's value. It must be assigned after ReadText, which still
    // needs it as the room in the buffer.
    size = length.value_or(size);
    return length.has_value();
  });
}

int16_t PutText(std::optional<std::string_view> section, std::optional<std::string_view> key,
                const char* text, const char* pdf) {
  if (!section || !key) return 0;
  return WithProject(pdf, 0, [&](const ProjectFile& project) {
    // A null text means removal, which is how DEL_CONFIG_PARAM deletes. An empty text is a value
    // like any other and keeps the key in the file.
    return text ? project.Set(*section, *key, text) : project.Remove(*section, *key);
  });
}

// Keeps a null pointer from being made into a string_view, which is undefined, and turns it into
// the absent name that GetText and PutText refuse.
std::optional<std::string_view> Given(const char* name) {
  return name ? std::optional<std::string_view>(name) : std::nullopt;
}

// Each name counts with its terminator, so the keys "ab" and "c" need 3 + 3 + 2 = 8 characters.
size_t KeyListSize(std::span<const std::string> keys) {
  size_t size = kKeyListSlack;
  for (const std::string& key : keys) size += key.size() + 1;
  return size;
}

int FillKeyList(std::span<const std::string> keys, std::span<char> buffer) {
  // The room is checked for the whole list before the first copy, so a list is never delivered in
  // part. With "ab" and "c" a buffer of 7 gives -1 and one of 8 is filled. A section without keys
  // also gives -1, not 0.
  if (keys.empty() || KeyListSize(keys) > buffer.size()) return -1;
  // Each step moves past a name and its terminator. Because the caller has cleared the buffer, the
  // characters behind the last name stay zero and form the empty name that ends the list.
  for (const std::string& key : keys) buffer = buffer.subspan(platform::CopyCut(key, buffer) + 1);
  return static_cast<int>(keys.size());
}

}  // namespace

extern "C" {

int16_t GET_CONFIG_STRING(const char* section, const char* key, CONFIG_STRING_REC* record, const char* pdf) {
  return record && GetText(Given(section), Given(key), record->text, record->size, pdf);
}

int16_t GET_CONFIG_INT(const char* section, const char* key, int32_t* out, const char* pdf) {
  if (!section || !key || !out) return 0;
  return WithProject(pdf, 0, [&](const ProjectFile& project) {
    // Both a missing key and the text "xyz" give 0 in out and the answer 0, so only the return
    // value tells them from a stored zero. If no project can be named, out is not written.
    const auto value = project.GetInteger(section, key);
    *out = value.value_or(0);
    return value.has_value();
  });
}

int16_t WRITE_CONFIG_STRING(const char* section, const char* key, const CONFIG_STRING_REC* record,
                            const char* pdf) {
  return record && PutText(Given(section), Given(key), record->text, pdf);
}

int16_t WRITE_CONFIG_INT(const char* section, const char* key, int32_t value, const char* pdf) {
  // The number is turned into text before WithProject sets up its own guard, hence the one here.
  // The temporary string lives until PutText has returned.
  return platform::Guard<int16_t>(
      0, [&] { return PutText(Given(section), Given(key), std::to_string(value).c_str(), pdf); });
}

int16_t GET_CONFIG_PARAM(const char* section, const char* key, CONFIG_PARAM_REC* record, int16_t type,
                         const char* pdf) {
  if (!record) return 0;
  switch (type) {
    case kParamInteger:
      if (!GET_CONFIG_INT(section, key, &record->value, pdf)) return 0;
      record->type = kParamInteger;
      return 1;
    case kParamString:
    case kParamEmpty:
      if (!GetText(Given(section), Given(key), record->text, record->size, pdf)) return 0;
      // Only a caller who asks for kParamEmpty can get that type back, and only when the value has
      // length 0. A request for kParamString reports an empty value as a string of size 0.
      record->type = type == kParamEmpty && record->size == 0 ? kParamEmpty : kParamString;
      return 1;
    default:
      return 0;
  }
}

int16_t ADD_CONFIG_PARAM(const char* section, const char* key, const CONFIG_PARAM_REC* record,
                         const char* pdf) {
  if (!record) return 0;
  switch (record->type) {
    case kParamString:
      return PutText(Given(section), Given(key), record->text, pdf);
    case kParamInteger:
      return WRITE_CONFIG_INT(section, key, record->value, pdf);
    case kParamEmpty:
      // Stores the key with an empty value, so it still appears in key lists; DEL_CONFIG_PARAM is
      // what takes it out.
      return PutText(Given(section), Given(key), "", pdf);
    default:
      return 0;
  }
}

int16_t DEL_CONFIG_PARAM(const char* section, const char* key, const char* pdf) {
  return PutText(Given(section), Given(key), nullptr, pdf);
}

// Fills keys with names that each end in a zero character and gives their number. The answer is -1
// for a null section, an unnamed project, a section without keys or too little room.
int16_t COUNT_PARAMS(const char* section, char* keys, int16_t size, const char* pdf) {
  if (!section) return -1;
  return WithProject(pdf, -1, [&](const ProjectFile& project) {
    return FillKeyList(project.Keys(section), ClearedBuffer(keys, size));
  });
}

int32_t GET_BUFFER_SIZE_4_PARAMS(const char* section, const char* pdf) {
  // The return type is spelled out because the body returns both a plain 0 and a size_t. Its 0
  // means there are no keys to fetch, while -1 means no project could be named. Any other answer
  // is the smallest size that COUNT_PARAMS accepts for the same keys.
  return WithProject<int32_t>(pdf, -1, [&](const ProjectFile& project) -> size_t {
    if (!section || BLOBKEEP_FILE_SIZE(project.path().c_str()) == 0) return 0;
    const std::vector<std::string> keys = project.Keys(section);
    return keys.empty() ? 0 : KeyListSize(keys);
  });
}

// Takes size by value, so the caller learns only whether the key was found, not how long the text
// is. A group number outside the table gives 0.
int16_t GET_PARAM(int16_t group, const char* key, char* out, int16_t size, const char* pdf) {
  return GetText(FindGroup(group), Given(key), out, size, pdf);
}

int16_t PUT_PARAM(int16_t group, const char* key, const char* value, int16_t /*length*/, const char* pdf) {
  return PutText(FindGroup(group), Given(key), value, pdf);
}

int16_t GET_PROJECT_PARAM(int16_t key, char* out, int16_t size, const char* pdf) {
  return GetText(NameOf(kGroupProject), FindProjectKey(key), out, size, pdf);
}

int16_t PUT_PROJECT_PARAM(int16_t key, const char* value, int16_t /*length*/, const char* pdf) {
  return PutText(NameOf(kGroupProject), FindProjectKey(key), value, pdf);
}

// Gives the path whether or not the file is there; PCM_EXIST_PROJECT is the call that looks for
// it.
int16_t PCM_GET_CURRENT_PDF(char* out) {
  return WithProject(nullptr, 0, [&](const ProjectFile& project) { return FillPath(project.path(), out); });
}

int16_t GET_CURRENT_PDF_NAME(char* out) { return PCM_GET_CURRENT_PDF(out); }

int16_t PCM_EXIST_PROJECT() {
  return WithProject(nullptr, 0, [](const ProjectFile& project) {
    return BLOBKEEP_FILE_EXISTS(project.path().c_str()) != 0;
  });
}

// This and the PCM_ calls below pass a null pdf, which makes them work on the current project.
int16_t PCM_GET_CONFIG_PARAM(const char* section, const char* key, CONFIG_PARAM_REC* record, int16_t type) {
  return GET_CONFIG_PARAM(section, key, record, type, nullptr);
}

int16_t PCM_ADD_CONFIG_PARAM(const char* section, const char* key, const CONFIG_PARAM_REC* record) {
  return ADD_CONFIG_PARAM(section, key, record, nullptr);
}

int16_t PCM_DEL_CONFIG_PARAM(const char* section, const char* key) {
  return DEL_CONFIG_PARAM(section, key, nullptr);
}

int16_t PCM_COUNT_PARAMS(const char* section, char* keys, int16_t size) {
  return COUNT_PARAMS(section, keys, size, nullptr);
}

int32_t PCM_GET_BUFFER_SIZE_4_PARAMS(const char* section) {
  return GET_BUFFER_SIZE_4_PARAMS(section, nullptr);
}

}  // extern "C"

}  // namespace pexin::project
