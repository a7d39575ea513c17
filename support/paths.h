// Pieces of paths.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pexin::support {

// What follows the last backslash; the whole path when that is nothing.
std::string_view FileNamePtr(std::string_view path);
// Without its dot.
std::string ExtensionOf(std::string_view path);

// The extension is given without a dot; an empty one removes the old one with its dot. This is for names of
// files: a design's name may hold dots of its own and gets its extension appended.
std::string ChangeExtension(std::string_view path, std::string_view extension);

// Whether the two paths spell the same directory, without regard to case.
bool SameDirectory(std::string_view a, std::string_view b);

// The modification time in nanoseconds since 1970; 0 when the file cannot be examined.
int64_t FileTime(std::string_view path);

}  // namespace pexin::support
