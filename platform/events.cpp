/*
 * Blocks until a condition holds, while messages and toolkit events go on being handled. WaitUntil
 * gathers the descriptors and the shortest time limit for each round; Serve sleeps on them in the
 * installed toolkit or, without one, in poll, and then dispatches messages. After each round the
 * condition is asked again, whatever ended the sleep.
 */
#include "platform/events.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "platform/internal/message_port.h"
#include "platform/process.h"

namespace pexin::platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Timeout = std::optional<milliseconds>;

// Where the kernel does not announce the end of a child.
constexpr milliseconds kProcessInterval(20);

Toolkit* installed_toolkit = nullptr;

// No value means no limit, so the other one counts; two empty ones stay an endless wait.
Timeout Earlier(Timeout a, Timeout b) { return a && b ? std::min(*a, *b) : a ? a : b; }

void Serve(std::vector<int> descriptors, Timeout timeout) {
  descriptors.push_back(MessageDescriptor());
  if (installed_toolkit) {
    installed_toolkit->Serve(descriptors, timeout);
  } else {
    std::vector<pollfd> watched;
    for (const int descriptor : descriptors) watched.push_back({.fd = descriptor, .events = POLLIN});
    // A limit of -1 waits without end. The result can be ignored, because the callers do not rely
    // on what woke them.
    poll(watched.data(), watched.size(), timeout ? static_cast<int>(timeout->count()) : -1);
  }
  DispatchMessages();
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, const WaitOptions& options) {
  const Clock::time_point start = Clock::now();
  while (!done()) {
    std::vector<int> descriptors = options.descriptors;
    // An interrupt is for `done` to see, so it wakes the wait once.
    if (InterruptDescriptor() >= 0) descriptors.push_back(InterruptDescriptor());
    Timeout timeout = options.interval;
    if (options.process && options.process->end_descriptor() >= 0) {
      descriptors.push_back(options.process->end_descriptor());
    } else if (options.process) {
      timeout = Earlier(timeout, kProcessInterval);
    }
    if (options.timeout) {
      // Rounded up: with 0.4 ms left this waits 1 ms, where 0 would make the loop spin until the
      // time is up.
      const milliseconds left = std::chrono::ceil<milliseconds>(start + *options.timeout - Clock::now());
      if (left <= milliseconds::zero()) return false;
      timeout = Earlier(timeout, left);
    }
    Serve(std::move(descriptors), timeout);
    // Takes the interrupt off the descriptor, which would otherwise stay readable and end every
    // later wait at once.
    uint64_t interrupts = 0;
    if (InterruptDescriptor() >= 0) {
      [[maybe_unused]] const ssize_t drained = read(InterruptDescriptor(), &interrupts, sizeof interrupts);
    }
  }
  return true;
}

void PumpEvents() { Serve({}, milliseconds::zero()); }

int MessageDescriptor() { return internal::MessagePort::Instance().descriptor(); }

void DispatchMessages() { internal::MessagePort::Instance().Dispatch(); }

void SetToolkit(Toolkit* toolkit) { installed_toolkit = toolkit; }

}  // namespace pexin::platform
