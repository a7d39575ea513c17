// File services that know long names. Without 32-bit services they work on the texts alone, or through
// BLOBKEEP.

#include "platform/export_guard.h"
#include "platform/file.h"
#include "platform/path.h"
#include "project/buffers.h"
#include "shared/blobkeep.h"
#include "shared/kavroui.h"

namespace pexin::project {
namespace {

using platform::Guard;
using platform::TextOf;

std::string_view AfterLast(char separator, std::string_view path) {
  // Without a separator the whole path is the name, and a path that ends in one has an empty name.
  const size_t last = path.rfind(separator);
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

// A short name is the long name.
size_t FillShortName(std::string_view path, std::span<char> out) {
  // Without 32-bit services the file is not looked for, and the answer is the length of the copied
  // name.
  if (!ISWIN32()) return platform::CopyCut(AfterLast('\\', path), out);
  const bool exists = static_cast<bool>(platform::StatusOf(path));
  platform::CopyCut(exists ? AfterLast('\\', path) : "", out);
  // The length is that of the whole path, though only the name was copied: an existing
  // "C:\a\b.sch" puts "b.sch" in out and answers 10. A missing file leaves an empty text and
  // answers 0.
  return exists ? path.size() : 0;
}

// The name of the first entry that the path, which may end in wildcards, finds.
std::optional<std::string> NameInDirectory(std::string_view path) {
  const std::string_view name = platform::NamePart(path);
  if (name.find_first_of("*?") != std::string_view::npos) {
    // The added dot keeps the directory from being empty: for "*.sch" the search runs in ".", and
    // for "C:\a\*.sch" in "C:\a\.".
    const auto found = platform::ListFiles(std::string(platform::DirectoryPart(path)) + ".", name);
    return found.empty() ? std::nullopt : std::optional(found.front());
  }
  if (name.empty() || !platform::StatusOf(path)) return std::nullopt;
  // The name is taken from the host's path, whose separator is a slash. StatusOf has just found
  // the file, which is why the host path is used without a test.
  return std::string(AfterLast('/', *platform::ToHostPath(path)));
}

size_t FillLongName(std::string_view path, std::span<char> out) {
  if (!ISWIN32()) return platform::CopyCut(AfterLast('\\', path), out);
  const auto name = NameInDirectory(path);
  return name ? platform::CopyCut(*name, out) : 0;
}

bool CreateEmptyFile(const char* path, bool fail_if_exists) {
  if (ISWIN32()) {
    const auto creation =
        fail_if_exists ? platform::Creation::kCreateNew : platform::Creation::kCreateOrEmpty;
    return static_cast<bool>(platform::File::Open(TextOf(path), platform::Access::kWrite, creation));
  }
  const int16_t mode = fail_if_exists ? blobkeep::kCreateNew : blobkeep::kCreateOrEmpty;
  const int16_t file = BLOBKEEP_OPEN(path, blobkeep::kShareExclusive, mode, 0);
  // A negative number means that the open failed, and then there is nothing to close. Otherwise
  // the file is closed at once, since only its creation was wanted, and a failed close counts as
  // failure.
  return file >= 0 && BLOBKEEP_CLOSE(file);
}

bool CopyWholeFile(const char* existing, const char* copy, bool fail_if_exists) {
  if (ISWIN32()) {
    const auto if_exists = fail_if_exists ? platform::IfExists::kFail : platform::IfExists::kReplace;
    return static_cast<bool>(platform::CopyFile(TextOf(existing), TextOf(copy), if_exists));
  }
  // BLOBKEEP_COPY is given no flag for existing files, so the copy's name is tested beforehand.
  // Note that it takes the copy first and the existing file second.
  if (fail_if_exists && BLOBKEEP_FILE_EXISTS(copy)) return false;
  return BLOBKEEP_COPY(copy, existing);
}

// The MEMFILE entry between a module file's lines "attributes" and "pins".
std::optional<std::string> MemoryFileOf(std::string_view module_text) {
  // Entries before the "attributes" line are passed over, and the search ends at the first "pins"
  // line after it. Only the first word of a line is compared, ignoring case.
  bool in_attributes = false;
  for (const std::string_view line : platform::Lines(module_text)) {
    const std::vector<std::string_view> tokens = platform::Tokens(line, " \t=");
    // The equals sign separates words just as blanks do, so "MEMFILE=data" and "MEMFILE = data"
    // both give the words "MEMFILE" and "data".
    if (tokens.empty()) continue;
    if (!in_attributes) {
      in_attributes = platform::EqualsNoCase(tokens[0], "attributes");
    } else if (platform::EqualsNoCase(tokens[0], "pins")) {
      break;
    } else if (platform::EqualsNoCase(tokens[0], "MEMFILE") && tokens.size() > 1) {
      // The first entry with a value wins, and one without a value is passed over. "data" becomes
      // "data.mem", while "data.hex" has a dot and stays as it is.
      return std::string(tokens[1]).append(tokens[1].find('.') == std::string_view::npos ? ".mem" : "");
    }
  }
  return std::nullopt;
}

}  // namespace

extern "C" {

int32_t GETSHORTPATHNAME32(const char* path, char* out, int32_t size) {
  return Guard<int32_t>(
      0, [&] { return FillShortName(TextOf(path), BufferOf(out, static_cast<uint16_t>(size))); });
}

int32_t GETFULLPATHNAME32(const char* path, char* out, int32_t size) {
  return Guard<int32_t>(0, [&] { return FillLongName(TextOf(path), BufferOf(out, size)); });
}

int16_t CREATEFILE32(const char* path, int16_t fail_if_exists) {
  return Guard<int16_t>(0, [&] { return CreateEmptyFile(path, fail_if_exists != 0); });
}

int16_t COPYFILE32(const char* existing, const char* copy, int16_t fail_if_exists) {
  return Guard<int16_t>(0, [&] { return CopyWholeFile(existing, copy, fail_if_exists != 0); });
}

int16_t GETMEMFROMMODFILE(const char* module_file, char* out) {
  return Guard<int16_t>(0, [&] {
    const auto text = platform::ReadFileText(TextOf(module_file));
    // A module file that cannot be read answers 0 before out is touched.
    return text && FillPath(MemoryFileOf(*text), out);
  });
}

}  // extern "C"

}  // namespace pexin::project
