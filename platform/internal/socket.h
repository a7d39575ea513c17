// Non-blocking Unix sockets between processes of one user.
#pragma once

#include <string>

#include "platform/bytes.h"
#include "platform/descriptor.h"

namespace pexin::platform::internal {

// These give an invalid descriptor on failure, and never a connection with another user's process.
Descriptor Listen(const std::string& directory, const std::string& name);
Descriptor Connect(const std::string& directory, const std::string& name);
Descriptor Accept(const Descriptor& listener);

enum class Transfer { kOpen, kEnded };

// Sends what the socket takes now and removes it from `bytes`.
Transfer SendSome(const Descriptor& socket, ByteSpan& bytes);
// Appends what has arrived. More than `limit` bytes in all end the transfer.
Transfer ReceiveSome(const Descriptor& socket, Bytes& bytes, size_t limit);

}  // namespace pexin::platform::internal
