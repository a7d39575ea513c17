// Libraries for tests, fuzzers and benchmarks, inside a ScratchHome. The functions throw when they fail.
#pragma once

#include <cstdint>
#include <string>

namespace pexin::testing {

inline constexpr char kWorkLibraryDirectory[] = "C:\\PEXIN\\PROJECTS\\DEMO\\LIB\\";
inline constexpr char kWorkLibrary[] = "C:\\PEXIN\\PROJECTS\\DEMO\\LIB\\DEMO";

// Lays out the project, starts a session and creates kWorkLibrary as the project's work library. The global
// tables belong in C:\PEXIN\LIBDIR.
int16_t StartWithWorkLibrary();

// Makes the directory too.
int16_t CreateLibrary(const std::string& path);

// Puts the library at the end of the project's search order.
void AddToProject(int16_t library_id);

// Stops the session as the project manager and starts it again, so that the list and every file are read
// anew.
void RestartSession();

}  // namespace pexin::testing
