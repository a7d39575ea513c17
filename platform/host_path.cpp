// The functions of path.h that know the current directory and the host's file system.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/internal/host_file.h"
#include "platform/path.h"
#include "platform/system.h"
#include "platform/text.h"

namespace pexin::platform {
namespace {

constexpr char kHostDrive = 'Z';
constexpr std::string_view kSeparators = "\\/";
constexpr size_t kRootLength = 3;  // "C:\"

std::string WorkingDirectory() {
  char directory[PATH_MAX];
  return getcwd(directory, sizeof directory) ? directory : "/";
}

std::string AbsoluteHostPath(std::string_view path) {
  return path.starts_with('/') ? std::string(path) : WorkingDirectory().append("/").append(path);
}

bool EntryExists(const std::string& host_path) {
  struct stat status = {};
  return lstat(host_path.c_str(), &status) == 0;
}

// Finds a name in a directory without regard to case. Listings are kept, or every look for a missing file
// would read its whole directory.
class NameFinder {
 public:
  std::optional<std::string> Find(const std::string& directory, std::string_view name) {
    struct stat status = {};
    if (stat(directory.c_str(), &status) != 0) return std::nullopt;

    const std::lock_guard lock(mutex_);
    if (listings_.size() >= kMaxListings) listings_.clear();
    Listing& listing = listings_[directory];
    if (!listing.version.settled() || !listing.version.Matches(status)) {
      listing = {internal::FileVersion(status), ReadNames(directory)};
    }
    const auto found = listing.names.find(ToLower(name));
    return found != listing.names.end() ? std::optional(found->second) : std::nullopt;
  }

 private:
  static constexpr size_t kMaxListings = 256;

  // By their lower-case forms. Of names that differ only in case, the one that sorts first counts.
  using Names = std::unordered_map<std::string, std::string>;

  struct Listing {
    internal::FileVersion version;
    Names names;
  };

  static Names ReadNames(const std::string& directory) {
    Names names;
    for (std::string& name : internal::ListDirectory(directory)) {
      std::string& known = names[ToLower(name)];
      if (known.empty() || name < known) known = std::move(name);
    }
    return names;
  }

  std::mutex mutex_;
  std::unordered_map<std::string, Listing> listings_;
};

struct Drives {
  std::mutex mutex;
  std::string current;          // as the caller spelt it
  std::string current_on_host;  // the working directory and home for which `current` holds
  std::map<char, std::string> last_directories;
};

// Never destroyed: other libraries use paths in their own static destructors.
NameFinder& TheNameFinder() {
  static NameFinder& finder = *new NameFinder;
  return finder;
}

Drives& TheDrives() {
  static Drives& drives = *new Drives;
  return drives;
}

std::string HostPlace() { return WorkingDirectory() + '\n' + HostHomeDirectory(); }

// Empty for the host's root, so that "/name" can always be appended.
std::string DriveRoot(char drive) {
  return drive == kHostDrive ? "" : HostHomeDirectory() + '/' + ToLower(drive);
}

std::string DirectoryOfDrive(char drive) {
  std::string current = CurrentDirectory();
  if (current[0] == drive) return current;
  Drives& drives = TheDrives();
  const std::lock_guard lock(drives.mutex);
  const auto last = drives.last_directories.find(drive);
  return last != drives.last_directories.end() ? last->second : std::string{drive, ':', '\\'};
}

// The rest of `path` below `root`, when it lies there.
std::optional<std::string_view> Below(std::string_view path, std::string_view root) {
  if (!path.starts_with(root) || (path.size() > root.size() && path[root.size()] != '/')) return std::nullopt;
  return path.substr(root.size());
}

}  // namespace

std::string CurrentDirectory() {
  Drives& drives = TheDrives();
  const std::lock_guard lock(drives.mutex);
  if (std::string place = HostPlace(); place != drives.current_on_host) {
    drives.current = FromHostPath(WorkingDirectory());
    drives.current_on_host = std::move(place);
  }
  return drives.current;
}

Result<> ChangeDirectory(std::string_view path) {
  const Result<std::string> host_path = ToHostPath(path);
  if (!host_path) return host_path.error();
  std::string previous = CurrentDirectory();
  std::string next = FullPath(path);
  if (next.size() > kRootLength && next.ends_with('\\')) next.pop_back();
  if (chdir(host_path->c_str()) != 0) return internal::LastError();

  Drives& drives = TheDrives();
  const std::lock_guard lock(drives.mutex);
  drives.last_directories[previous[0]] = previous;
  drives.current = std::move(next);
  drives.current_on_host = HostPlace();
  return {};
}

std::string FullPath(std::string_view path) {
  const std::string_view drive = SplitPath(path).drive;
  path.remove_prefix(drive.size());
  const char letter = drive.empty() ? CurrentDirectory()[0] : ToUpper(drive[0]);
  const bool from_root = path.find_first_of(kSeparators) == 0;

  std::string full = from_root ? std::string{letter, ':'} : DirectoryOfDrive(letter);
  if (full.ends_with('\\')) full.pop_back();
  for (const std::string_view component : Tokens(path, kSeparators)) {
    if (component == "..") {
      full.resize(std::min(full.rfind('\\'), full.size()));
    } else if (component != ".") {
      full.append("\\").append(component);
    }
  }
  if (full.size() < kRootLength || path.ends_with('\\') || path.ends_with('/')) full += '\\';
  return full;
}

std::string HostHomeDirectory() {
  const auto variable = [](std::string_view name) { return EnvironmentVariable(name).value_or(""); };
  std::string home = variable("PEXIN_HOME");
  if (home.empty()) {
    const std::string data = variable("XDG_DATA_HOME");
    home = (data.empty() ? variable("HOME") + "/.local/share" : data) + "/pexin";
  }
  if (!home.starts_with('/')) {
    // Settle it now, for us and our children: the working directory will change.
    home = AbsoluteHostPath(home);
    SetEnvironmentVariable("PEXIN_HOME", home);
  }
  return std::string(TrimRight(home, "/"));
}

Result<std::string> ToHostPath(std::string_view path) {
  if (path.empty()) return Error::kNotFound;
  if (std::any_of(path.begin(), path.end(), IsControl)) return Error::kInvalid;
  const std::string full = FullPath(path);
  if (!IsLetter(full[0])) return Error::kNotFound;

  const std::vector<std::string_view> components = Tokens(std::string_view(full).substr(kRootLength), "\\");
  std::string host_path = DriveRoot(full[0]);
  if (components.empty()) return host_path.empty() ? "/" : host_path;

  std::string exact = host_path;
  for (const std::string_view component : components) exact.append("/").append(component);
  if (EntryExists(exact)) return exact;

  for (const std::string_view component : components) {
    const std::string directory = host_path + '/';
    host_path = directory + std::string(component);
    if (EntryExists(host_path)) continue;
    if (const auto name = TheNameFinder().Find(directory, component)) host_path = directory + *name;
  }
  return host_path;
}

std::string FromHostPath(std::string_view host_path) {
  std::string path = AbsoluteHostPath(host_path);
  // After a link, ".." is not the text's previous component.
  if (const size_t up = (path + '/').rfind("/../"); up != std::string::npos) {
    const size_t end = up + std::string_view("/..").size();
    path = internal::RealPath(path.substr(0, end)) + path.substr(end);
  }

  char drive = kHostDrive;
  std::string_view rest = path;
  for (char candidate = 'A'; candidate < kHostDrive; ++candidate) {
    const std::string root = DriveRoot(candidate);
    if (!EntryExists(root)) continue;
    for (const std::string& spelling : {root, internal::RealPath(root)}) {
      const std::optional<std::string_view> below = Below(path, spelling);
      if (below && below->size() < rest.size()) {
        drive = candidate;
        rest = *below;
      }
    }
  }
  return FullPath(std::string{drive, ':', '\\'}.append(rest));
}

std::string FromUserPath(std::string_view text) {
  if (text.empty()) return {};
  const bool is_dos = (!SplitPath(text).drive.empty() && IsLetter(text[0])) || text.find('\\') != text.npos;
  return is_dos ? FullPath(text) : FromHostPath(text);
}

}  // namespace pexin::platform
