// This process's windows and the messages on their way to them.
//
// Each message to another process is one connection to that process's socket. The kernel thus keeps posts in
// order and after their sender's end, and a sender learns of its receiver's death as the end of the
// connection.
#pragma once

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <optional>

#include "platform/internal/message_wire.h"
#include "platform/internal/window_directory.h"
#include "platform/window.h"

namespace pexin::platform::internal {

class MessagePort {
 public:
  struct Listener {
    WindowDirectory directory;
    std::string socket_name;
    Descriptor socket;
    OwnedName name;
  };

  struct LocalWindow {
    std::shared_ptr<Listener> listener;
    PublishedWindow published;
    WindowInfo info;
    ControlState state;
    std::shared_ptr<const MessageHandler> handler;
  };

  // A forked child begins with an empty one.
  static MessagePort& Instance();

  MessagePort();

  WindowHandle Add(const WindowInfo& info, MessageHandler handler);
  void Remove(WindowHandle window);
  LocalWindow* Find(WindowHandle window);
  const std::map<WindowHandle, LocalWindow>& windows() const { return windows_; }

  // The answer; 0 for a post that is on its way; nothing when the message could not be delivered.
  std::optional<int64_t> Transmit(Envelope envelope);

  // Readable while Dispatch() has something to do.
  int descriptor() const { return anything_pending_.get(); }
  void Dispatch();

 private:
  struct Connection {
    Descriptor socket;
    Bytes received;
  };

  struct Delivery {
    Envelope envelope;
    Descriptor sender;  // waits for the answer
  };

  std::shared_ptr<Listener> ListenerOfCurrentHome();
  std::optional<int64_t> CallHandler(const Envelope& envelope);
  std::optional<int64_t> TransmitOver(const Descriptor& socket, const Envelope& envelope);
  void ServeSendsUntilReady(const Descriptor& socket, short events);

  void Receive();
  void ReadConnections();
  void Enqueue(Delivery delivery);
  void Deliver(const std::deque<Delivery>::iterator& queued);

  Descriptor sockets_ready_;     // epoll set: listeners and half-read connections
  Descriptor queue_not_empty_;   // event counter
  Descriptor anything_pending_;  // epoll set: the two above

  std::map<WindowHandle, LocalWindow> windows_;
  std::vector<std::weak_ptr<Listener>> listeners_;  // one for each home in which we have windows
  std::list<Connection> connections_;               // oldest first
  std::deque<Delivery> queue_;
};

}  // namespace pexin::platform::internal
