// What hosts ask about a library object: one attribute, or the description of a macro.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "library/param_list/param_list.h"
#include "platform/export_guard.h"
#include "platform/file.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/project.h"

namespace pexin::project {
namespace {

using library::Param_Entry;
using library::Param_List;

constexpr library::ParamListOptions kLeaveLibraryOpen = {.close_files = false};

// The outputs of PCM_GET_MACRO_DESC; each may be null.
struct MacroOutputs {
  char* description;
  char* file;
  int16_t* second_schematic;
  int16_t* no_source;
  int16_t* type;
};

// An output that is not wanted counts as given.
bool Give(std::string_view text, char* out) {
  // `out` must have room for kAttributeSize bytes, since no caller passes a size.
  return !out || platform::CopyWhole(text, {out, kAttributeSize});
}

void Give(int16_t value, int16_t* out) {
  if (out) *out = value;
}

// Existing means that it can be opened, so a file that cannot be opened counts as missing.
bool FILE_EXISTS(std::string_view path) { return static_cast<bool>(platform::File::Open(path)); }

struct MacroSource {
  std::string description;
  std::optional<std::string> file;  // without the project directory
  bool second_schematic = false;
};

// For the macro AMP, AMP.s01 decides whether there is a schematic at all, and AMP.s02 only sets
// the flag for a second one. Without AMP.s01 the other is not looked for.
std::optional<MacroSource> SchematicSource(const std::string& directory, const std::string& macro) {
  const std::string file = macro + ".s01";
  if (!FILE_EXISTS(directory + file)) return std::nullopt;
  return MacroSource{"SCHEMATIC", file, FILE_EXISTS(directory + macro + ".s02")};
}

MacroSource SourceFromAttributes(int16_t library, std::string_view macro, const MacroOutputs& out) {
  MacroSource source;
  if (!out.description && !out.file) return source;
  const Param_List attributes(library, macro, kLeaveLibraryOpen);
  if (const Param_Entry* kind = attributes.Find_Entry("", "$DEF")) source.description = kind->value;
  if (const Param_Entry* file = attributes.Find_Entry("", "$FILE"); file && out.file)
    source.file = file->value;
  return source;
}

// `library` is a copy whose address goes to the lookup: a change made there reaches the type query
// but not the caller. The name is copied because the lookup takes a writable buffer.
bool GiveType(int16_t library, std::string_view macro, int16_t& out) {
  std::array<char, kLmNameSize> name{};
  platform::CopyCut(macro, name);
  int32_t key = 0;
  if (LM_GET_OBJECT_ID(&library, name.data(), &key) != kLmOk) return false;
  LM_OBJ_TYPE type = 0;
  const LM_STATUS status = LM_GET_OBJECT_TYPE(library, key, &type);
  out = static_cast<uint8_t>(type);
  return status == kLmOk;
}

// Looks for schematic files first, unless the flags forbid it, and falls back on the macro's
// attributes. The texts and the schematic flag are cleared before anything can fail; `type` and
// `no_source` are not, so they mean something only after success.
bool DescribeMacro(int16_t library, const std::string& macro, const MacroOutputs& out, int16_t flags) {
  const bool full_paths = (flags & kMacroFullPaths) != 0;
  const bool try_schematic = (flags & kMacroSkipSchematic) == 0;
  Give(0, out.second_schematic);
  Give("", out.description);
  Give("", out.file);

  std::array<char, kLmPathSize> directory{};
  std::optional<MacroSource> source;
  // Both uses need the project directory. Failing to get the library's info ends the call, but a
  // library without a project directory only rules out the schematic.
  if (try_schematic || full_paths) {
    LM_LIB_INFO info{};
    if (LM_GET_LIB_INFO(library, &info) != kLmOk) return false;
    const bool has_directory = LM_GET_PROJECT_PATH_FROM_LIB_PATH(info.directory, directory.data()) != 0;
    if (has_directory && try_schematic) source = SchematicSource(directory.data(), macro);
  }
  if (!source) source = SourceFromAttributes(library, macro, out);

  Give(source->description, out.description);
  Give(source->second_schematic ? 1 : 0, out.second_schematic);
  if (source->file && !Give((full_paths ? directory.data() : "") + *source->file, out.file)) return false;
  if (out.type && !GiveType(library, macro, *out.type)) return false;
  Give(source->file ? 0 : 1, out.no_source);
  return true;
}

}  // namespace

extern "C" {

// Returns 0 for an attribute that is not there and leaves `out` alone. With a null `out` the call
// just tells whether the attribute exists.
int16_t PCM_GET_OBJECT_ATTRIBUTE(int16_t library, const char* object, const char* attribute, char* out) {
  return platform::Guard<int16_t>(0, [&] {
    const Param_List attributes(library, platform::TextOf(object), kLeaveLibraryOpen);
    const Param_Entry* entry = attributes.Find_Entry("", platform::TextOf(attribute));
    return entry && Give(entry->value, out);
  });
}

int16_t PCM_GET_MACRO_DESC(int16_t library, const char* macro, char* description, char* file,
                           int16_t* second_schematic, int16_t* no_source, int16_t* type, int16_t flags) {
  return platform::Guard<int16_t>(0, [&] {
    return DescribeMacro(library, std::string(platform::TextOf(macro)),
                         {description, file, second_schematic, no_source, type}, flags);
  });
}

}  // extern "C"

}  // namespace pexin::project
