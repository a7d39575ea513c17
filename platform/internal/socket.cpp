/*
 * Makes the stream sockets that windows' processes talk through and moves bytes over them without
 * ever waiting. Listen and Connect both go through Attach, which turns a directory and a name into
 * a socket address. Connect and Accept then compare the peer's user with ours before they hand a
 * connection out. SendSome and ReceiveSome go on until the kernel would block, so a caller calls
 * them again when the socket is ready.
 */
#include "platform/internal/socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/format.h"
#include "platform/internal/host_file.h"
#include "platform/text.h"

namespace pexin::platform::internal {
namespace {

constexpr int kSocketFlags = SOCK_CLOEXEC | SOCK_NONBLOCK;

// A new socket on which `attach`, bind or connect, has succeeded.
Descriptor Attach(const std::string& directory, const std::string& name,
                  int (*attach)(int, const sockaddr*, socklen_t)) {
  sockaddr_un address = {.sun_family = AF_UNIX};
  // Declared out here because it must stay open until `attach` has followed a path that leads
  // through it.
  Descriptor open_directory;
  if (!CopyWhole(directory + '/' + name, address.sun_path)) {
    // An address holds only about a hundred bytes.
    open_directory = Descriptor(open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    // With descriptor 7 the path is "/proc/self/fd/7/NAME", however long the directory's own path
    // is.
    CopyCut(Format("/proc/self/fd/%d/%s", open_directory.get(), name), address.sun_path);
  }
  Descriptor result(socket(AF_UNIX, SOCK_STREAM | kSocketFlags, 0));
  if (attach(result.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return {};
  return result;
}

bool PeerIsThisUser(const Descriptor& socket) {
  ucred peer = {};
  socklen_t size = sizeof peer;
  return getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// Reads errno, so nothing may come between the failed call and this.
Transfer AfterFailedCall() { return errno == EAGAIN ? Transfer::kOpen : Transfer::kEnded; }

}  // namespace

Descriptor Listen(const std::string& directory, const std::string& name) {
  Descriptor listener = Attach(directory, name, bind);
  return listen(listener.get(), SOMAXCONN) == 0 ? std::move(listener) : Descriptor();
}

Descriptor Connect(const std::string& directory, const std::string& name) {
  Descriptor connection = Attach(directory, name, connect);
  return PeerIsThisUser(connection) ? std::move(connection) : Descriptor();
}

Descriptor Accept(const Descriptor& listener) {
  for (;;) {
    Descriptor connection(accept4(listener.get(), nullptr, nullptr, kSocketFlags));
    // A connection from another user is closed and the next one taken; an empty queue gives an
    // invalid descriptor and ends the loop.
    if (!connection.valid() || PeerIsThisUser(connection)) return connection;
  }
}

Transfer SendSome(const Descriptor& socket, ByteSpan& bytes) {
  while (!bytes.empty()) {
    // With MSG_NOSIGNAL a peer that has gone gives an error here instead of a SIGPIPE that could
    // end the process.
    const ssize_t count =
        RetryInterrupted([&] { return send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL); });
    if (count < 0) return AfterFailedCall();
    bytes = bytes.subspan(static_cast<size_t>(count));
  }
  return Transfer::kOpen;
}

Transfer ReceiveSome(const Descriptor& socket, Bytes& bytes, size_t limit) {
  uint8_t buffer[16384];
  // At exactly `limit` bytes it still reads, to see the peer's end. With a limit of 100, a 101st
  // byte ends the transfer, and `bytes` is then longer than the limit.
  while (bytes.size() <= limit) {
    const ssize_t count = RetryInterrupted([&] { return recv(socket.get(), buffer, sizeof buffer, 0); });
    if (count < 0) return AfterFailedCall();
    if (count == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + count);
  }
  return Transfer::kEnded;
}

}  // namespace pexin::platform::internal
