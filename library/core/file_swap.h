// Replacing a library's directory and data files as one step. The new files are built beside the old ones and
// synced; then a marker is made, the files are renamed, and the marker is removed. Without the marker the
// library is the old one; with it, whoever opens the library next finishes the renaming.
#pragma once

#include <array>
#include <string>

#include "library/core/descriptor.h"
#include "library/core/status.h"

namespace pexin::library {

inline constexpr std::array kSwappedFiles = {LibFile::kDir, LibFile::kGnr, LibFile::kPin, LibFile::kBlk,
                                             LibFile::kSym, LibFile::kMap, LibFile::kIni, LibFile::kVis,
                                             LibFile::kFig, LibFile::kMod, LibFile::kNet};

// Where the replacement of a file is built.
std::string ReplacementPath(const Lib_Descr& descr, LibFile file);

// Removes the replacements of a swap that was never marked.
void DiscardReplacements(const Lib_Descr& descr);

// The point of no return. All replacements must be on the disk.
Status MarkSwap(const Lib_Descr& descr);
bool IsSwapMarked(const Lib_Descr& descr);

// Does nothing without a marker. Needs the library's write lock.
Status FinishSwap(const Lib_Descr& descr);

// For a library that is being deleted: removes the marker and the replacements.
void AbandonSwap(const Lib_Descr& descr);

}  // namespace pexin::library
