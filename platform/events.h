// Waiting. While a caller waits here its windows stay alive, and nothing spins. Like windows and messages,
// all of this belongs to one thread.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace pexin::platform {

class Process;

struct WaitOptions {
  const Process* process = nullptr;                   // its end wakes the wait
  std::vector<int> descriptors;                       // each wakes the wait while it is readable
  std::optional<std::chrono::milliseconds> interval;  // for conditions that no event announces
  std::optional<std::chrono::milliseconds> timeout;
};

// Serves messages and the toolkit's events until `done`, which is asked at the start and after each of them.
// False when the time ran out first.
bool WaitUntil(const std::function<bool()>& done, const WaitOptions& options = {});

// Serves what is pending and returns.
void PumpEvents();

// ---- Joining another event loop ----

// Readable while messages for this process's windows are pending; the other loop then calls
// DispatchMessages(). It stays the same for the life of the process.
int MessageDescriptor();
void DispatchMessages();

// What a toolkit gives us so that its windows live during our waits.
class Toolkit {
 public:
  virtual ~Toolkit() = default;
  // Handles the toolkit's pending events. With none pending, first blocks until there is one, a descriptor is
  // readable or the time is up.
  virtual void Serve(std::span<const int> descriptors, std::optional<std::chrono::milliseconds> timeout) = 0;
};
// Null removes it.
void SetToolkit(Toolkit* toolkit);

}  // namespace pexin::platform
