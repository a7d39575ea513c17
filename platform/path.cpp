// The functions of path.h that work on texts alone.
#include "platform/path.h"

#include <algorithm>
#include <cstring>

#include "platform/text.h"

namespace pexin::platform {

PathParts SplitPath(std::string_view path) {
  // Cuts up to `count` characters off the front; npos takes all that is left.
  const auto take = [&path](size_t count) {
    const std::string_view part = path.substr(0, count);
    path.remove_prefix(part.size());
    return part;
  };
  PathParts parts;
  parts.drive = take(path.size() >= 2 && path[1] == ':' ? 2 : 0);
  // Without a separator, npos + 1 wraps to 0 and nothing is taken.
  parts.directory = take(path.find_last_of("\\/") + 1);
  // The directory is already off, so its dots do not count: "C:\A.B\X.TAR.GZ" gives the stem
  // "X.TAR" and the extension ".GZ". Without a dot the stem takes the whole name.
  parts.stem = take(path.rfind('.'));
  parts.extension = path;
  return parts;
}

std::string_view DirectoryPart(std::string_view path) {
  const PathParts parts = SplitPath(path);
  // The result is a view into the caller's text, which must outlive it.
  return path.substr(0, parts.drive.size() + parts.directory.size());
}

std::string_view NamePart(std::string_view path) { return path.substr(DirectoryPart(path).size()); }

std::string_view WithoutExtension(std::string_view path) {
  return path.substr(0, path.size() - SplitPath(path).extension.size());
}

std::string WithExtension(std::string_view path, std::string_view extension) {
  return std::string(WithoutExtension(path)).append(extension);
}

std::string WithBackslash(std::string_view directory) {
  return std::string(directory).append(directory.ends_with('\\') ? "" : "\\");
}

void AppendBackslash(char* directory) {
  if (directory && !TextOf(directory).ends_with('\\')) std::strcat(directory, "\\");
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  return directory.empty() ? std::string(name) : WithBackslash(directory).append(name);
}

bool IsPlainName(std::string_view name) {
  const auto is_special = [](char c) { return c == '\\' || c == '/' || c == ':' || IsControl(c); };
  return !name.empty() && name != "." && name != ".." && std::none_of(name.begin(), name.end(), is_special);
}

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
  // Taken literally it would demand a dot, and "README" would not match.
  if (pattern == "*.*") return true;

  // On a mismatch the last '*' takes one more character; earlier ones never need to.
  size_t in_name = 0;
  size_t in_pattern = 0;
  // The position just behind the last '*', so 0 can stand for none seen yet.
  size_t after_star = 0;
  size_t star_end = 0;
  while (in_name < name.size()) {
    const bool more = in_pattern < pattern.size();
    if (more && pattern[in_pattern] == '*') {
      after_star = ++in_pattern;
      star_end = in_name;
    } else if (more &&
               (pattern[in_pattern] == '?' || ToLower(pattern[in_pattern]) == ToLower(name[in_name]))) {
      ++in_pattern;
      ++in_name;
    } else if (after_star != 0) {
      // "ABAC" against "*AC": the first A matches, B does not match C, so the star takes the A and
      // the comparison starts again at B. It then takes the B too, and "AC" fits.
      in_pattern = after_star;
      in_name = ++star_end;
    } else {
      return false;
    }
  }
  // The name is used up, so only stars, which can match nothing, may remain: "A" matches "A*" but
  // not "A?".
  return TrimLeft(pattern.substr(in_pattern), "*").empty();
}

}  // namespace pexin::platform
