// Path texts. Everywhere inside the system they are DOS-style ("C:\PEXIN\PROJECTS\"), because stored files
// and callers hold them so. Every platform function takes and gives such texts unless its name says "host".
//
// Drive X: is the directory or link $PEXIN_HOME/x, and Z: is the host's root.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

namespace pexin::platform {

// ---- Texts only ----

// Put together in this order, the parts give the path again. Both '\' and '/' separate.
struct PathParts {
  std::string_view drive;      // "C:", or empty
  std::string_view directory;  // with its last separator
  std::string_view stem;
  std::string_view extension;  // from the name's last dot on
};
PathParts SplitPath(std::string_view path);

// Drive and directory, with the last separator.
std::string_view DirectoryPart(std::string_view path);
// Stem and extension.
std::string_view NamePart(std::string_view path);
std::string_view WithoutExtension(std::string_view path);
// The extension is given with its dot.
std::string WithExtension(std::string_view path, std::string_view extension);
// Appends a backslash unless the text ends with one; an empty text becomes one.
std::string WithBackslash(std::string_view directory);
// The same in place, for callers' buffers, which must have room for it; a null pointer is left alone.
void AppendBackslash(char* directory);
// The name in that directory; in an empty directory, the name alone.
std::string JoinPath(std::string_view directory, std::string_view name);

// Whether the text can only mean an entry of the directory that it is joined to: it is not empty, "." or
// "..", and holds no separator, colon or control character.
bool IsPlainName(std::string_view name);

// '*' is any run of characters and '?' any one; case is ignored; "*.*" matches every name.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// ---- The current drive and directory ----

// "C:\A\B" or "C:\". It follows the process's working directory.
std::string CurrentDirectory();
// Changes the drive too when the path names one; "D:" goes to that drive's last directory.
Result<> ChangeDirectory(std::string_view path);

// With drive and directory, backslashes only, and without "." and "..", which stops at the drive's root. A
// trailing separator is kept. Touches no file.
std::string FullPath(std::string_view path);

// ---- The host's paths ----

// $PEXIN_HOME, or $XDG_DATA_HOME/pexin; absolute.
std::string HostHomeDirectory();

// Where an ini file that is named without a directory lies.
inline constexpr std::string_view kWindowsDirectory = "C:\\WINDOWS\\";

// The absolute host path. Each component is matched without case, an exact match first; those that do not
// exist stay as written. Fails for an empty path, a bad drive or a control character.
Result<std::string> ToHostPath(std::string_view path);

// The full path of a host path, on the drive that holds it most closely.
std::string FromHostPath(std::string_view host_path);

// The full path of what a person typed: a DOS text when it has a drive or a backslash, else a host path.
std::string FromUserPath(std::string_view text);

// The first character of a host path that a DOS text cannot carry: a tab, a line break, a carriage return or
// a backslash, which would part a name. A relative path is looked at together with the working directory that
// it starts from. NUL when there is none.
char UncarriedCharacter(std::string_view host_path);

}  // namespace pexin::platform
