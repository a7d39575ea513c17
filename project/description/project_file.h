#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/export_guard.h"
#include "shared/project.h"

namespace pexin::project {

// A project description or configuration file. Every call sees the file as it is at that moment.
class ProjectFile {
 public:
  // Null names `current.pdf`, which takes a projects directory. The file need not exist.
  static std::optional<ProjectFile> Named(const char* pdf);

  const std::string& path() const { return path_; }

  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  std::optional<std::string> Get(ProjectKey key) const;
  std::optional<int32_t> GetInteger(std::string_view section, std::string_view key) const;
  // In file order. Key lists travel as names ended by an empty one, so an empty name ends this one too.
  std::vector<std::string> Keys(std::string_view section) const;

  // Refuses a key without a name, which no key list could give back.
  bool Set(std::string_view section, std::string_view key, std::string_view value) const;
  bool Remove(std::string_view section, std::string_view key) const;
  // In one step.
  bool RemoveAll(std::string_view section, std::span<const std::string> keys) const;

  // With a trailing backslash.
  std::optional<std::string> ProjectDirectory() const;
  // The directory of a member of a file-list group, followed by its key.
  std::optional<std::string> MemberPath(std::string_view section, std::string_view key) const;

 private:
  explicit ProjectFile(std::string path) : path_(std::move(path)) {}

  std::string path_;
};

// The body of an export that works on `pdf`.
template <typename Result = int16_t, typename Body>
Result WithProject(const char* pdf, std::type_identity_t<Result> on_failure, Body body) {
  return platform::Guard<Result>(on_failure, [&] {
    const auto project = ProjectFile::Named(pdf);
    return project ? static_cast<Result>(body(*project)) : on_failure;
  });
}

// The path itself when it has an extension.
std::string WithDefaultExtension(std::string_view path, std::string_view extension);

}  // namespace pexin::project
