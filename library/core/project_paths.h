// What the library manager needs to know of the current project and of the installation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/core/status.h"

namespace pexin::library {

// The current project's description file, or a fixed path when the projects directory is unknown.
std::string CurrentProjectFile();

bool Is_Project_Library(int16_t id);

// The keys of the project's group of libraries, in file order. NoProjectFile and FileMissing are reported;
// NoLibraryGroup is not.
Status Project_Lib_Keys(std::vector<std::string>& keys);

// The path of the current project's work library.
std::string Get_Project_Lib_Path();

// The directory above a library's directory, with its backslash.
std::optional<std::string> ProjectDirectoryOf(std::string_view library_directory);

// The path of a global table, whose name is given as "LIBDIR\PACKAGE.DAT". A failure is reported.
Status Get_Lib_Data_Path(std::string_view name, std::string& path);

}  // namespace pexin::library
