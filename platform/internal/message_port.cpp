#include "platform/internal/message_port.h"

#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>

#include <algorithm>

#include "platform/export_guard.h"
#include "platform/internal/socket.h"

namespace pexin::platform::internal {
namespace {

void Watch(const Descriptor& set, const Descriptor& member) {
  epoll_event event = {.events = EPOLLIN};
  epoll_ctl(set.get(), EPOLL_CTL_ADD, member.get(), &event);
}

void Unwatch(const Descriptor& set, const Descriptor& member) {
  epoll_ctl(set.get(), EPOLL_CTL_DEL, member.get(), nullptr);
}

}  // namespace

MessagePort& MessagePort::Instance() {
  // Never destroyed: a static Window may outlive it.
  static std::unique_ptr<MessagePort>& port = *[] {
    // A handler that goes with the parent's port may own windows, whose destructors come back here.
    pthread_atfork(nullptr, nullptr, [] { port.reset(); });
    return new std::unique_ptr<MessagePort>;
  }();
  if (!port) port = std::make_unique<MessagePort>();
  return *port;
}

MessagePort::MessagePort()
    : sockets_ready_(epoll_create1(EPOLL_CLOEXEC)),
      queue_not_empty_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      anything_pending_(epoll_create1(EPOLL_CLOEXEC)) {
  Watch(anything_pending_, sockets_ready_);
  Watch(anything_pending_, queue_not_empty_);
}

WindowHandle MessagePort::Add(const WindowInfo& info, MessageHandler handler) {
  std::shared_ptr<Listener> listener = ListenerOfCurrentHome();
  if (!listener) return 0;
  std::optional<PublishedWindow> published = listener->directory.Publish(
      {info, listener->socket_name}, [this](WindowHandle handle) { return !windows_.contains(handle); });
  if (!published) return 0;

  const WindowHandle handle = published->handle;
  windows_.emplace(handle, LocalWindow{.listener = std::move(listener),
                                       .published = std::move(*published),
                                       .info = info,
                                       .handler = std::make_shared<MessageHandler>(std::move(handler))});
  return handle;
}

void MessagePort::Remove(WindowHandle window) {
  // Taken out first: the handler may own further windows.
  const auto removed = windows_.extract(window);
}

MessagePort::LocalWindow* MessagePort::Find(WindowHandle window) {
  const auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : &found->second;
}

std::optional<int64_t> MessagePort::Transmit(Envelope envelope) {
  if (envelope.message.data.size() > kMaxMessageData) return std::nullopt;
  if (Find(envelope.window)) {
    if (envelope.wants_answer) return CallHandler(envelope);
    Enqueue({.envelope = std::move(envelope)});
    return 0;
  }

  const std::optional<WindowDirectory> directory = WindowDirectory::Open();
  const std::optional<WindowRecord> record = directory ? directory->Read(envelope.window) : std::nullopt;
  if (!record) return std::nullopt;
  const Descriptor socket = Connect(directory->host_path(), record->socket_name);
  return socket.valid() ? TransmitOver(socket, envelope) : std::nullopt;
}

void MessagePort::Dispatch() {
  Receive();
  // Only what is there now: a handler that posts must not keep us here.
  for (size_t left = queue_.size(); left > 0 && !queue_.empty(); --left) Deliver(queue_.begin());
}

std::shared_ptr<MessagePort::Listener> MessagePort::ListenerOfCurrentHome() {
  const std::optional<WindowDirectory> directory = WindowDirectory::OpenOrCreate();
  if (!directory) return nullptr;
  std::erase_if(listeners_, [](const auto& listener) { return listener.expired(); });
  for (const auto& listener : listeners_) {
    if (listener.lock()->directory.host_path() == directory->host_path()) return listener.lock();
  }

  // The first window of this process in this home: a good time to clear up after those that have ended.
  directory->RemoveLeftovers();
  const std::string name = WindowDirectory::NewSocketName();
  Descriptor socket = Listen(directory->host_path(), name);
  if (!socket.valid()) return nullptr;
  Watch(sockets_ready_, socket);
  auto listener = std::make_shared<Listener>(
      Listener{*directory, name, std::move(socket), OwnedName(directory->host_path() + '/' + name)});
  listeners_.push_back(listener);
  return listener;
}

std::optional<int64_t> MessagePort::CallHandler(const Envelope& envelope) {
  const LocalWindow* window = Find(envelope.window);
  if (!window) return std::nullopt;
  const std::shared_ptr<const MessageHandler> handler = window->handler;  // It may destroy its own window.
  return *handler ? Guard<int64_t>(0, [&] { return (*handler)(envelope.message); }) : 0;
}

std::optional<int64_t> MessagePort::TransmitOver(const Descriptor& socket, const Envelope& envelope) {
  const Bytes bytes = EncodeEnvelope(envelope);
  for (ByteSpan unsent = bytes;; ServeSendsUntilReady(socket, POLLOUT)) {
    if (SendSome(socket, unsent) == Transfer::kEnded) return std::nullopt;
    if (unsent.empty()) break;
  }
  if (!envelope.wants_answer) return 0;

  for (Bytes answer;;) {
    ServeSendsUntilReady(socket, POLLIN);
    const Transfer transfer = ReceiveSome(socket, answer, kAnswerSize);
    if (answer.size() == kAnswerSize) return ByteReader(answer).I64();
    if (transfer == Transfer::kEnded) return std::nullopt;
  }
}

// Two processes that send to each other would otherwise wait for ever. Posts stay queued.
void MessagePort::ServeSendsUntilReady(const Descriptor& socket, short events) {
  for (;;) {
    Receive();
    const auto send = std::find_if(queue_.begin(), queue_.end(),
                                   [](const Delivery& delivery) { return delivery.envelope.wants_answer; });
    if (send != queue_.end()) {
      Deliver(send);
      continue;
    }
    pollfd watched[] = {{.fd = socket.get(), .events = events},
                        {.fd = sockets_ready_.get(), .events = POLLIN}};
    poll(watched, std::size(watched), -1);
    if (watched[0].revents != 0) return;
  }
}

void MessagePort::Receive() {
  ReadConnections();
  for (const std::weak_ptr<Listener>& weak : listeners_) {
    const std::shared_ptr<Listener> listener = weak.lock();
    while (listener) {
      Descriptor socket = Accept(listener->socket);
      if (!socket.valid()) break;
      Watch(sockets_ready_, socket);
      connections_.push_back({.socket = std::move(socket)});
      // The older ones again: a sender finishes one message before it connects for the next.
      ReadConnections();
    }
  }
}

void MessagePort::ReadConnections() {
  connections_.remove_if([this](Connection& connection) {
    const Transfer transfer = ReceiveSome(connection.socket, connection.received, kMaxEnvelopeSize);
    std::optional<Envelope> envelope = DecodeEnvelope(connection.received);
    if (!envelope && transfer == Transfer::kOpen) return false;

    Unwatch(sockets_ready_, connection.socket);
    if (envelope) {
      Descriptor sender = envelope->wants_answer ? std::move(connection.socket) : Descriptor();
      Enqueue({std::move(*envelope), std::move(sender)});
    }
    return true;
  });
}

void MessagePort::Enqueue(Delivery delivery) {
  queue_.push_back(std::move(delivery));
  eventfd_write(queue_not_empty_.get(), 1);
}

void MessagePort::Deliver(const std::deque<Delivery>::iterator& queued) {
  const Delivery delivery = std::move(*queued);
  queue_.erase(queued);
  if (eventfd_t count = 0; queue_.empty()) eventfd_read(queue_not_empty_.get(), &count);

  const std::optional<int64_t> answer = CallHandler(delivery.envelope);
  if (!answer || !delivery.sender.valid()) return;
  ByteWriter out;
  out.I64(*answer);
  ByteSpan unsent = out.bytes();
  SendSome(delivery.sender, unsent);
}

}  // namespace pexin::platform::internal
