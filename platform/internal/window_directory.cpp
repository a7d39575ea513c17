/*
 * Keeps windows, sockets and message names as plain files in one private directory, with no server
 * behind them. A window lives as long as its record file is locked: Publish takes that lock and
 * hands it over in the PublishedWindow, while Read and RemoveLeftovers test it and delete what
 * nobody holds. A second lock, on the directory, keeps the processes apart; those that write files
 * take it exclusively and Read shares it. Handles takes neither, so its answer is only a list of
 * candidates for Read.
 */
#include "platform/internal/window_directory.h"

#include <fcntl.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <set>

#include "platform/format.h"
#include "platform/internal/host_file.h"
#include "platform/internal/message_wire.h"
#include "platform/text.h"

namespace pexin::platform::internal {
namespace {

constexpr std::string_view kRecordPrefix = "window-";
constexpr std::string_view kSocketPrefix = "port-";  // then the process id, a dash and a time in hex
constexpr std::string_view kLastHandleFile = "last-handle";
constexpr std::string_view kMessagesFile = "messages";

constexpr WindowHandle kMaxHandle = 32767;
// Room for 16384 names; a name's line in the messages file decides its id.
constexpr MessageId kFirstRegisteredMessage = 0xC000;
constexpr MessageId kLastRegisteredMessage = 0xFFFF;

std::string DirectoryPath() { return Format("%s/.windows-%u", HostHomeDirectory(), geteuid()); }

Descriptor OpenForUpdate(const std::string& path, int flags = 0) {
  return Descriptor(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | flags, S_IRUSR | S_IWUSR));
}

std::string ReadText(const Descriptor& file) {
  return std::string(AsText(ReadToEnd(file.get()).value_or({})));
}

// Writes in place, since a new file under the same name would not carry the record's lock. Cutting
// comes last: 40 bytes written over 60 leave an old tail of 20 until ftruncate. Readers are kept
// from seeing that state by the directory lock that the callers hold.
bool Overwrite(const Descriptor& file, ByteSpan bytes) {
  return lseek(file.get(), 0, SEEK_SET) == 0 && WriteFully(file.get(), bytes) &&
         ftruncate(file.get(), static_cast<off_t>(bytes.size())) == 0;
}

// The lock belongs to the open file description, not to the process. So when this process opens
// its own record again to read it and closes that descriptor, the lock stays, which an ordinary
// fcntl lock would not survive. It does not wait: a record held elsewhere fails at once.
bool Hold(const Descriptor& record) {
  struct flock lock = {.l_type = F_WRLCK};
  return fcntl(record.get(), F_OFD_SETLK, &lock) == 0;
}

// Only asks and takes no lock. The kernel sets l_type to F_UNLCK when a read lock would be
// granted, that is, when no other description holds a write lock. This sees the windows of our own
// process too.
bool IsHeld(const Descriptor& record) {
  struct flock lock = {.l_type = F_RDLCK};
  return fcntl(record.get(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Whether the process that a socket is named after is gone. One that we may not signal, another user's,
// lives.
bool HasEnded(std::string_view socket_name) {
  if (!socket_name.starts_with(kSocketPrefix)) return false;
  socket_name.remove_prefix(kSocketPrefix.size());
  if (socket_name.empty() || !IsDigit(socket_name[0])) return false;
  const pid_t process = LeadingInteger(socket_name);
  // Zero and negative numbers would address process groups, so they are ruled out before kill.
  // Signal 0 sends nothing and only tests that the process exists.
  return process > 0 && kill(process, 0) != 0 && errno == ESRCH;
}

}  // namespace

std::optional<WindowDirectory> WindowDirectory::Open() {
  std::string path = DirectoryPath();
  struct stat status = {};
  // lstat does not follow a link, so a link to a directory is refused as well. Mode 0700 passes;
  // 0750 does not.
  const bool is_private = lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
                          status.st_uid == geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
  if (!is_private) return std::nullopt;
  return WindowDirectory(std::move(path));
}

std::string WindowDirectory::Path() { return DirectoryPath(); }

std::optional<WindowDirectory> WindowDirectory::OpenOrCreate() {
  const std::string path = DirectoryPath();
  // The result of mkdir is not needed: the directory may already be there, and Open judges
  // whatever is found.
  if (MakeHostDirectories(ParentOf(path))) mkdir(path.c_str(), S_IRWXU);
  return Open();
}

std::optional<PublishedWindow> WindowDirectory::Publish(
    const WindowRecord& record, const std::function<bool(WindowHandle)>& acceptable) const {
  const Result<Descriptor> lock = LockDirectory(host_path_, Lock::kExclusive);
  if (!lock) return std::nullopt;

  // Handles go round, so that a stale one names nothing for as long as possible.
  const Descriptor last_handle = OpenForUpdate(PathOf(kLastHandleFile));
  // Clamped so that the step below stays in range whatever the file holds.
  WindowHandle handle = std::clamp(LeadingInteger(ReadText(last_handle)), 0, kMaxHandle);
  for (int tries = 0; tries < kMaxHandle; ++tries) {
    // Steps through 1 to 32767 and never gives 0: after 5 comes 6, after 32767 comes 1.
    handle = handle % kMaxHandle + 1;
    if (!acceptable(handle)) continue;
    // Opened without emptying it, since it may be the record of a living window until Hold
    // succeeds.
    Descriptor file = OpenForUpdate(RecordPath(handle));
    if (!file.valid()) return std::nullopt;
    struct stat status = {};
    // Without a link, its last owner removed the record just after we opened it.
    if (!Hold(file) || fstat(file.get(), &status) != 0 || status.st_nlink == 0) continue;

    // The name may be owned only now that the lock is ours, because its destructor deletes the
    // file. If the write below fails, that same destructor takes the record away again.
    PublishedWindow window{handle, std::move(file), OwnedName(RecordPath(handle))};
    if (!Overwrite(window.record, EncodeWindowRecord(record))) return std::nullopt;
    // May fail without harm: it only says where the next search starts, and Hold keeps two windows
    // off one handle.
    Overwrite(last_handle, AsBytes(std::to_string(handle)));
    return window;
  }
  return std::nullopt;
}

// Writes through the descriptor that already holds the record's lock, so the window stays alive
// throughout.
bool WindowDirectory::Republish(const PublishedWindow& window, const WindowRecord& record) const {
  const Result<Descriptor> lock = LockDirectory(host_path_, Lock::kExclusive);
  return lock && Overwrite(window.record, EncodeWindowRecord(record));
}

std::string WindowDirectory::NewSocketName() {
  // The time tells apart the sockets of processes that got the same number one after the other.
  // HasEnded reads the number back, so it must directly follow the prefix.
  return Format("%s%d-%x", kSocketPrefix, getpid(),
                std::chrono::system_clock::now().time_since_epoch().count());
}

// A process id means nothing to a process of another namespace that shares the home, so a socket that a held
// record names stays: only a living process holds a record.
void WindowDirectory::RemoveLeftovers() const {
  const Result<Descriptor> lock = LockDirectory(host_path_, Lock::kExclusive);
  if (!lock) return;
  std::set<std::string> named;
  std::vector<std::string> ended;
  for (const std::string& name : ListDirectory(host_path_)) {
    if (HasEnded(name)) ended.push_back(name);
    if (!name.starts_with(kRecordPrefix)) continue;
    const std::string path = PathOf(name);
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) continue;
    if (!IsHeld(file)) {
      unlink(path.c_str());
    } else if (const std::optional<WindowRecord> record = DecodeWindowRecord(AsBytes(ReadText(file)))) {
      named.insert(record->socket_name);
    }
  }
  // Sockets wait for this second pass, because a record that names one may be listed after it.
  for (const std::string& name : ended) {
    if (!named.contains(name)) unlink(PathOf(name).c_str());
  }
}

std::optional<WindowRecord> WindowDirectory::Read(WindowHandle window) const {
  const Result<Descriptor> lock = LockDirectory(host_path_, Lock::kShared);
  const std::string path = RecordPath(window);
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!lock || !file.valid()) return std::nullopt;

  std::optional<WindowRecord> record = DecodeWindowRecord(AsBytes(ReadText(file)));
  if (IsHeld(file)) return record;

  // Still named but no longer held: its process died. Clear up after it.
  if (unlink(path.c_str()) == 0 && record && IsPlainName(record->socket_name)) {
    unlink(PathOf(record->socket_name).c_str());
  }
  return std::nullopt;
}

std::vector<WindowHandle> WindowDirectory::Handles() const {
  std::vector<WindowHandle> handles;
  for (const std::string& name : ListDirectory(host_path_)) {
    if (name.starts_with(kRecordPrefix)) handles.push_back(LeadingInteger(name.substr(kRecordPrefix.size())));
  }
  // Sorted as numbers; as texts, "window-10" would come before "window-9".
  std::sort(handles.begin(), handles.end());
  return handles;
}

MessageId WindowDirectory::RegisterMessage(std::string_view name) const {
  // Each name is one line of the file, so a line break inside one would shift the ids of all that
  // follow.
  if (name.empty() || std::any_of(name.begin(), name.end(), IsControl)) return 0;
  const Result<Descriptor> lock = LockDirectory(host_path_, Lock::kExclusive);
  // With O_APPEND a new name lands at the end, wherever reading has left the position.
  const Descriptor file = OpenForUpdate(PathOf(kMessagesFile), O_APPEND);
  if (!lock || !file.valid()) return 0;

  MessageId id = kFirstRegisteredMessage;
  const std::string names = ReadText(file);
  // The first line has id 0xC000 and the third 0xC002. Lines may thus never be removed or
  // reordered, or processes would disagree about ids they already use.
  for (const std::string_view known : Lines(names)) {
    if (EqualsNoCase(known, name)) return id;
    ++id;
  }
  // After 16384 names the id would be 0x10000, so nothing is written and the answer is 0.
  return id <= kLastRegisteredMessage && WriteFully(file.get(), AsBytes(std::string(name) + '\n')) ? id : 0;
}

std::string WindowDirectory::PathOf(std::string_view name) const { return Format("%s/%s", host_path_, name); }

std::string WindowDirectory::RecordPath(WindowHandle window) const {
  return PathOf(Format("%s%d", kRecordPrefix, window));
}

}  // namespace pexin::platform::internal
