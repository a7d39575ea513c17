// A library's descriptor and its set of files.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/records/layout.h"
#include "shared/library/records.h"

namespace pexin::library {

class LibraryUse;

// kMod, kNet, kFlg, kId and kAcl are plain files; the others are record files.
enum class LibFile {
  kDir,
  kHdr,
  kGnr,
  kPin,
  kBlk,
  kSym,
  kMap,
  kIni,
  kVis,
  kFig,
  kMod,
  kNet,
  kFlg,
  kId,
  kSyn,
  kAcl
};

inline constexpr std::array kLibraryFilesAndList = {
    LibFile::kDir, LibFile::kHdr, LibFile::kGnr, LibFile::kPin, LibFile::kBlk, LibFile::kSym,
    LibFile::kMap, LibFile::kIni, LibFile::kVis, LibFile::kFig, LibFile::kMod, LibFile::kNet,
    LibFile::kFlg, LibFile::kId,  LibFile::kSyn, LibFile::kAcl};

// What a library consists of. It is complete without kSyn, and the component list kAcl is no part of it.
inline constexpr auto kLibraryFiles = std::span(kLibraryFilesAndList).first<15>();

// With its dot.
std::string_view Extension(LibFile file);

// What a record file is created with.
records::Layout RecordLayout(LibFile file);

enum class LibLayout {
  kLocal,
  kNetwork,  // every file but the directory lies in a subdirectory named after its extension
};

// Libraries with lower ids are system libraries, whose id travels with them in their header.
inline constexpr int16_t kFirstUserLibraryId = 1000;

struct Lib_Descr : std::enable_shared_from_this<Lib_Descr> {
  // A descriptor outside the list, with the layout found on the disk.
  static Lib_Descr At(std::string_view library_path);

  std::string path;       // the directory and the name
  std::string directory;  // ends in a backslash
  std::string name;
  std::string comment;
  int16_t id = 0;  // 0: not attached
  int16_t access = kLmReadWrite;
  LibLayout layout = LibLayout::kLocal;
  bool in_use = false;            // stands for an entry of the list, even when that could not be loaded
  std::weak_ptr<LibraryUse> use;  // alive while this process has any of the files open
};

std::string Lib_File_Path(const Lib_Descr& descr, LibFile file);
std::string Lib_File_Path(const Lib_Descr& descr, LibFile file, LibLayout layout);

// Network when the header lies in its subdirectory and not beside the directory file.
LibLayout Lib_Layout_Test(const Lib_Descr& descr);

// Whether all files are there in that layout.
bool IsComplete(const Lib_Descr& descr, LibLayout layout);

// Whether a directory file and a header are there, in either layout.
bool IsLibraryAt(std::string_view library_path);

// What follows the last backslash, and what comes before that.
std::string_view Base_Name(std::string_view path);
std::string_view DirectoryOf(std::string_view path);

// Whether an object's source file may have this name: a plain name in the library's directory that is not
// that of a library's file. Names read from a library must pass before they steer a copy or a delete.
bool IsSourceName(const Lib_Descr& descr, std::string_view name);

}  // namespace pexin::library
