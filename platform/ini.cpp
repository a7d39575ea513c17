#include "platform/ini.h"

#include <fcntl.h>

#include <mutex>
#include <unordered_map>

#include "platform/internal/host_file.h"
#include "platform/path.h"
#include "platform/text.h"

namespace pexin::platform {
namespace {

bool IsBareName(std::string_view file) { return !file.empty() && DirectoryPart(file).empty(); }

Result<std::string> IniHostPath(std::string_view file) {
  return IsBareName(file) ? ToHostPath(JoinPath(kWindowsDirectory, file)) : ToHostPath(file);
}

// A missing file is empty, but one that cannot be read must not be mistaken for that and overwritten.
Result<std::string> ReadContents(const std::string& host_path) {
  const Descriptor file(open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file.valid()) return errno == ENOENT ? Result<std::string>("") : internal::LastError();
  struct stat status = {};
  if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return Error::kAccessDenied;
  const Result<Bytes> bytes = internal::ReadToEnd(file.get());
  if (!bytes) return bytes.error();
  return std::string(AsText(*bytes));
}

class IniCache {
 public:
  std::shared_ptr<const IniDocument> Load(const std::string& host_path) {
    struct stat status = {};
    if (stat(host_path.c_str(), &status) != 0) return std::make_shared<IniDocument>();

    const std::lock_guard lock(mutex_);
    if (files_.size() >= kMaxFiles) files_.clear();
    CachedFile& cached = files_[host_path];
    if (cached.version.settled() && cached.version.Matches(status)) return cached.document;

    const internal::FileVersion version(status);
    Result<std::string> text = ReadContents(host_path);
    if (!text) return std::make_shared<IniDocument>();
    if (!cached.document || *text != cached.text) cached.document = std::make_shared<IniDocument>(*text);
    cached.text = std::move(*text);
    cached.version = version;
    return cached.document;
  }

 private:
  static constexpr size_t kMaxFiles = 64;

  struct CachedFile {
    internal::FileVersion version;
    std::string text;
    std::shared_ptr<const IniDocument> document;
  };

  std::mutex mutex_;
  std::unordered_map<std::string, CachedFile> files_;
};

}  // namespace

std::shared_ptr<const IniDocument> LoadIni(std::string_view file) {
  static IniCache& cache = *new IniCache;  // Never destroyed: static destructors may still read settings.
  return cache.Load(IniHostPath(file).value_or(""));
}

std::optional<std::string> ReadIni(std::string_view file, std::string_view section, std::string_view key) {
  const std::shared_ptr<const IniDocument> document = LoadIni(file);
  return std::optional<std::string>(document->Get(section, key));
}

std::string ReadIni(std::string_view file, std::string_view section, std::string_view key,
                    std::string_view if_missing) {
  return std::string(LoadIni(file)->Get(section, key).value_or(if_missing));
}

int32_t ReadIniInteger(std::string_view file, std::string_view section, std::string_view key,
                       int32_t if_missing) {
  const std::string value = ReadIni(file, section, key, "");
  return value.empty() ? if_missing : LeadingInteger(value);
}

std::vector<std::string> ReadIniKeys(std::string_view file, std::string_view section) {
  std::vector<std::string> keys;
  for (IniEntry& entry : LoadIni(file)->Entries(section)) keys.push_back(std::move(entry.key));
  return keys;
}

bool UpdateIni(std::string_view file, const std::function<bool(IniDocument&)>& change,
               Durability durability) {
  if (IsBareName(file) || EqualsNoCase(DirectoryPart(file), kWindowsDirectory))
    MakeDirectories(kWindowsDirectory);
  Result<std::string> host_path = IniHostPath(file);
  if (!host_path) return false;

  // The file itself is replaced by every write, so the lock is on its directory.
  const Result<Descriptor> lock =
      internal::LockDirectory(internal::ParentOf(internal::RealPath(*host_path)), internal::Lock::kExclusive);
  if (!lock) return false;
  host_path = IniHostPath(file);  // Another writer may just have made the file, in another case.
  const Result<std::string> old_text = ReadContents(*host_path);
  if (!old_text) return false;

  IniDocument document(*old_text);
  if (!change(document)) return false;
  const std::string text = document.ToText();
  if (text == *old_text) return true;
  const auto fill = [&](int descriptor) { return internal::WriteFully(descriptor, AsBytes(text)); };
  const auto write =
      durability == Durability::kLasting ? internal::WriteAtomically : internal::WriteAndRename;
  return static_cast<bool>(write(*host_path, IfExists::kReplace, fill));
}

bool WriteIni(std::string_view file, std::string_view section, std::string_view key, std::string_view value) {
  return UpdateIni(file, [&](IniDocument& document) { return document.Set(section, key, value); });
}

bool RemoveIniKey(std::string_view file, std::string_view section, std::string_view key) {
  return UpdateIni(file, [&](IniDocument& document) {
    document.Remove(section, key);
    return true;
  });
}

bool RemoveIniSection(std::string_view file, std::string_view section) {
  return UpdateIni(file, [&](IniDocument& document) {
    document.RemoveSection(section);
    return true;
  });
}

}  // namespace pexin::platform
