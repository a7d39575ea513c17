// A program that links folder_reads.cpp counts how often each directory is listed, through its own opendir in
// place of the C library's.
#pragma once

#include <string_view>

namespace pexin::testing {

// Since the program started; the host path may end with a slash.
int FolderReads(std::string_view host_path);

}  // namespace pexin::testing
