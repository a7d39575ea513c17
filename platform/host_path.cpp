// The functions of path.h that know the current directory and the host's file system.
#include <dirent.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/format.h"
#include "platform/internal/host_file.h"
#include "platform/path.h"
#include "platform/scope_exit.h"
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

// Whether every change of the directory passes through this kernel, as on a local disk or in memory, and not
// also through another machine's.
bool HasOnlyLocalChanges(int directory) {
  constexpr decltype(statfs::f_type) kLocalFileSystems[] = {
      EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC,    F2FS_SUPER_MAGIC,
      TMPFS_MAGIC,      RAMFS_MAGIC,     OVERLAYFS_SUPER_MAGIC};
  struct statfs status = {};
  return fstatfs(directory, &status) == 0 &&
         std::find(std::begin(kLocalFileSystems), std::end(kLocalFileSystems), status.f_type) !=
             std::end(kLocalFileSystems);
}

// Finds a name in a directory without regard to case. Listings are kept, or every look for a missing file
// would read its whole directory.
//
// A listing stays true in one of two ways. On a file system whose every change passes through this kernel,
// the kernel tells us of each name that comes into a watched directory or leaves it, whoever made the change,
// and the listing follows: so our own saves cost no reading. Elsewhere, such as on a network, or when the
// kernel cannot watch one more directory, a listing holds only while the directory's stamps stay as they were
// when it was read, and only once they are old enough that a later change must move them.
class NameFinder {
 public:
  std::optional<std::string> Find(const std::string& directory, std::string_view name) {
    struct stat status = {};
    if (stat(directory.c_str(), &status) != 0) return std::nullopt;

    const std::lock_guard lock(mutex_);
    // A forked child shares our notices; it must not take them from us.
    if (owner_ != getpid()) Forget();
    TakeNotices();
    auto listing = listings_.find(Directory{status.st_dev, status.st_ino});
    if (listing == listings_.end() || !listing->second.IsCurrent(status)) {
      if (listings_.size() >= kMaxListings) Forget();
      // A read that failed, as when the process is out of descriptors, leaves nothing to keep: the next look
      // reads again.
      std::optional<std::pair<Directory, Listing>> read = Read(directory);
      if (!read) return std::nullopt;
      listing = listings_.insert_or_assign(read->first, std::move(read->second)).first;
    }
    return listing->second.Find(name);
  }

 private:
  static constexpr size_t kMaxListings = 256;
  static constexpr uint32_t kNoticedChanges =
      IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;

  using Directory = std::pair<dev_t, ino_t>;

  // Hashed and compared without case, so that a lookup in any case finds every spelling.
  struct NoCase {
    using is_transparent = void;
    size_t operator()(std::string_view name) const {
      size_t hash = 14695981039346656037ULL;
      for (const char c : name) hash = (hash ^ static_cast<uint8_t>(ToLower(c))) * 1099511628211ULL;
      return hash;
    }
    bool operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }
  };
  using Names = std::unordered_multiset<std::string, NoCase, NoCase>;

  struct Listing {
    internal::FileVersion version;
    bool followed = false;  // by the kernel's notices
    Names names;

    bool IsCurrent(const struct stat& status) const {
      return followed || (version.settled() && version.Matches(status));
    }
    // Of names that differ only in case, the one that sorts first counts.
    std::optional<std::string> Find(std::string_view name) const {
      const auto [first, last] = names.equal_range(name);
      const auto found = std::min_element(first, last);
      return found != last ? std::optional(*found) : std::nullopt;
    }
    Names::const_iterator Spelling(std::string_view name) const {
      const auto [first, last] = names.equal_range(name);
      const auto found = std::find(first, last, name);
      return found != last ? found : names.end();
    }
    void Add(std::string name) {
      if (Spelling(name) == names.end()) names.insert(std::move(name));
    }
    void Remove(std::string_view name) {
      if (const auto found = Spelling(name); found != names.end()) names.erase(found);
    }
  };

  // The key, the watch and the names are all taken from one opening of the directory. Taken from its path
  // one by one, they could each belong to another directory, while another process moves directories or
  // points a link elsewhere.
  std::optional<std::pair<Directory, Listing>> Read(const std::string& directory) {
    DIR* const opened = opendir(directory.c_str());
    if (!opened) return std::nullopt;
    const ScopeExit close([&] { closedir(opened); });
    struct stat status = {};
    if (fstat(dirfd(opened), &status) != 0) return std::nullopt;
    const Directory key{status.st_dev, status.st_ino};

    Listing listing{.version = internal::FileVersion(status)};
    // Watched first, so that a name that comes or goes while we read is also in the notices.
    listing.followed = Watch(dirfd(opened), key);
    std::vector<std::string> names;
    if (!internal::ListDirectory(opened, &names)) return std::nullopt;
    listing.names.reserve(names.size());
    for (std::string& name : names) listing.Add(std::move(name));
    return std::pair(key, std::move(listing));
  }

  bool Watch(int directory, const Directory& key) {
    if (!HasOnlyLocalChanges(directory)) return false;
    if (!notices_.valid()) notices_ = Descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    // The kernel takes this name to the directory that the descriptor holds, wherever that lies now.
    const std::string opened = Format("/proc/self/fd/%d", directory);
    const int watch =
        notices_.valid() ? inotify_add_watch(notices_.get(), opened.c_str(), kNoticedChanges) : -1;
    if (watch < 0) return false;
    watched_[watch] = key;
    return true;
  }

  void TakeNotices() {
    alignas(inotify_event) char buffer[16 * 1024];
    while (notices_.valid()) {
      const ssize_t size =
          internal::RetryInterrupted([&] { return read(notices_.get(), buffer, sizeof buffer); });
      if (size <= 0) return;
      for (ssize_t at = 0; at < size;) {
        const auto& notice = *reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + notice.len);
        if ((notice.mask & IN_Q_OVERFLOW) != 0) return Forget();
        Follow(notice);
      }
    }
  }

  void Follow(const inotify_event& notice) {
    const auto watch = watched_.find(notice.wd);
    if (watch == watched_.end()) return;
    const auto listing = listings_.find(watch->second);
    // The directory is gone, or its file system unmounted.
    if ((notice.mask & IN_IGNORED) != 0 || listing == listings_.end()) {
      if (listing != listings_.end()) listings_.erase(listing);
      watched_.erase(watch);
      return;
    }
    const std::string_view name = notice.len > 0 ? notice.name : "";
    if ((notice.mask & (IN_CREATE | IN_MOVED_TO)) != 0) listing->second.Add(std::string(name));
    if ((notice.mask & (IN_DELETE | IN_MOVED_FROM)) != 0) listing->second.Remove(name);
  }

  // Closing the descriptor ends every watch.
  void Forget() {
    listings_.clear();
    watched_.clear();
    notices_ = Descriptor();
    owner_ = getpid();
  }

  std::mutex mutex_;
  std::map<Directory, Listing> listings_;
  Descriptor notices_;                          // of the kernel, about the watched directories
  std::unordered_map<int, Directory> watched_;  // by watch
  pid_t owner_ = getpid();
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
