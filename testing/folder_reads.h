// A program that links folder_reads.cpp counts how often each directory is listed, through its own opendir in
// place of the C library's. It can also make a change, as another process might, at the moment a directory is
// about to be watched or listed.
#pragma once

#include <functional>
#include <string_view>

namespace pexin::testing {

// Since the program started; the host path may end with a slash.
int FolderReads(std::string_view host_path);

// Each runs once: before the next directory is watched for changes, or before the next is opened for listing.
void BeforeNextFolderWatch(std::function<void()> change);
void BeforeNextFolderRead(std::function<void()> change);

}  // namespace pexin::testing
