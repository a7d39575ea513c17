/*
 * Works out where a library's files lie and how their records are laid out. A library is named by
 * a path without an extension; Lib_Descr::At() splits it and looks at the disk to choose between
 * files side by side and files in subdirectories. Lib_File_Path() builds each file's path from
 * that choice, and the checks for a complete or existing library go through it.
 */
#include "library/core/descriptor.h"

#include <algorithm>

#include "library/core/directory.h"
#include "library/core/dos_file.h"
#include "library/core/header.h"
#include "platform/path.h"
#include "platform/text.h"

namespace pexin::library {
namespace {

// Indexed by the value of LibFile, so the order must be that of the enum.
constexpr std::array<std::string_view, 16> kExtensions = {".DIR", ".HDR", ".GNR", ".PIN", ".BLK", ".SYM",
                                                          ".MAP", ".INI", ".VIS", ".FIG", ".MOD", ".NET",
                                                          ".FLG", ".ID",  ".SYN", ".ACL"};

records::Layout SynonymLayout() {
  constexpr uint16_t kKeySize = sizeof(int32_t);
  // The first key is the name and is unique; the second is the four bytes behind it, which several
  // records may share.
  return {.record_length = kLmNameSize + kKeySize,
          .keys = {{.segments = {{0, kLmNameSize}}, .modifiable = true},
                   {.segments = {{kLmNameSize, kKeySize}}, .duplicates = true, .modifiable = true}}};
}

}  // namespace

std::string_view Extension(LibFile file) { return kExtensions.at(static_cast<size_t>(file)); }

records::Layout RecordLayout(LibFile file) {
  switch (file) {
    case LibFile::kDir:
      return DirectoryLayout();
    case LibFile::kHdr:
      return {.record_length = LM_HDR_RECORD::kSize};
    case LibFile::kSyn:
      return SynonymLayout();
    case LibFile::kGnr:
      return {.record_length = 12, .variable = true};
    case LibFile::kBlk:
      return {.record_length = 16, .variable = true};  // tells the block format
    default:
      return {.record_length = 2, .variable = true};
  }
}

// Without a backslash rfind() gives npos, and adding 1 wraps to 0: the whole path is then the
// name, and DirectoryOf() gives an empty one.
std::string_view Base_Name(std::string_view path) { return path.substr(path.rfind('\\') + 1); }

std::string_view DirectoryOf(std::string_view path) { return path.substr(0, path.rfind('\\') + 1); }

Lib_Descr Lib_Descr::At(std::string_view library_path) {
  Lib_Descr descr;
  descr.path = library_path;
  descr.directory = DirectoryOf(library_path);
  descr.name = Base_Name(library_path);
  // Comes last, as the test builds its paths from the directory and name set above.
  descr.layout = Lib_Layout_Test(descr);
  return descr;
}

std::string Lib_File_Path(const Lib_Descr& descr, LibFile file, LibLayout layout) {
  std::string path = descr.directory;
  // For C:\lib\work the network header is C:\lib\HDR\work.HDR, while the directory file stays at
  // C:\lib\work.DIR.
  if (layout == LibLayout::kNetwork && file != LibFile::kDir)
    path.append(Extension(file).substr(1)).append("\\");
  return path.append(descr.name).append(Extension(file));
}

std::string Lib_File_Path(const Lib_Descr& descr, LibFile file) {
  return Lib_File_Path(descr, file, descr.layout);
}

LibLayout Lib_Layout_Test(const Lib_Descr& descr) {
  // A local header wins when both exist, and a library with neither counts as local.
  const bool network = !File_Exists(Lib_File_Path(descr, LibFile::kHdr, LibLayout::kLocal)) &&
                       File_Exists(Lib_File_Path(descr, LibFile::kHdr, LibLayout::kNetwork));
  return network ? LibLayout::kNetwork : LibLayout::kLocal;
}

bool IsComplete(const Lib_Descr& descr, LibLayout layout) {
  return std::ranges::all_of(kLibraryFiles, [&](LibFile file) {
    // The synonym file may be missing from a complete library.
    return file == LibFile::kSyn || File_Exists(Lib_File_Path(descr, file, layout));
  });
}

bool IsLibraryAt(std::string_view library_path) {
  const Lib_Descr descr = Lib_Descr::At(library_path);
  return File_Exists(Lib_File_Path(descr, LibFile::kDir)) && File_Exists(Lib_File_Path(descr, LibFile::kHdr));
}

bool IsSourceName(const Lib_Descr& descr, std::string_view name) {
  if (!platform::IsPlainName(name)) return false;
  // Journals and files under construction are named after a library's file, with a dash and a suffix.
  const platform::PathParts parts = platform::SplitPath(name);
  // Cuts ".HDR-1" to ".HDR", so such a file is judged like the one it is named after.
  const std::string_view extension = parts.extension.substr(0, parts.extension.find('-'));
  const auto matches = [extension](std::string_view known) {
    return platform::EqualsNoCase(known, extension);
  };
  if (std::ranges::none_of(kExtensions, matches)) return true;
  // With a library's extension, a name passes only if it belongs neither to this library nor to
  // another in the same directory: beside the library work, "work.sym" is refused.
  return !platform::EqualsNoCase(parts.stem, descr.name) &&
         !IsLibraryAt(descr.directory + std::string(parts.stem));
}

}  // namespace pexin::library
