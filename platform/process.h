// Child programs. They start from a full path and an argument vector; no shell ever sees a command.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/descriptor.h"
#include "platform/result.h"

namespace pexin::platform {

// The full path of the executable file that this path names; "NAME.EXE" also finds "NAME", and "NAME" also
// "NAME.EXE".
std::optional<std::string> ResolveProgram(std::string_view path);

// As ResolveProgram, but a name without a directory is looked for in SystemDirectory(), the current
// directory, kWindowsDirectory and the directories of $PATH.
std::optional<std::string> FindProgram(std::string_view name);
// The same without the current directory, for a caller that has entered one of the user's.
std::optional<std::string> FindInstalledProgram(std::string_view name);

struct ProcessRequest {
  std::string program;                 // as ResolveProgram takes it; never searched for
  std::vector<std::string> arguments;  // without the program's name; passed as they are
  std::string directory;               // empty: the current one
  std::string output_file;             // emptied, then receives standard output; empty: ours
  std::string error_file;              // the same for standard error; may equal output_file
  std::vector<std::pair<std::string, std::string>> environment;  // set on top of ours
};

struct ExitStatus {
  int code = 0;
  int signal = 0;  // nonzero when a signal ended the program
  // How the program ended was lost: something else collected it, or SIGCHLD is ignored and the kernel did.
  bool unknown = false;
};

// A child in a session and so a process group of its own, with an empty standard input and no terminal.
// Suspend, Resume and Kill reach the whole group. A child that still runs is killed with its Process, unless
// it was detached. When it ends, what is left of its group is killed before its end is told; after
// ForwardInterruptsToChild() so are the descendants that left the group, where the kernel hands them to us.
// They are told from the children that the host started by a mark in the environment that they inherit.
class Process {
 public:
  static Result<Process> Start(const ProcessRequest& request);

  Process(Process&& other) noexcept;
  Process& operator=(Process&&) = delete;
  ~Process();

  int id() const { return id_; }

  // Nothing while the child runs.
  std::optional<ExitStatus> Poll();
  // Serves windows and messages meanwhile. For a wait that can be broken off see WaitUntil().
  ExitStatus Wait();
  // Becomes readable when the child has ended; -1 where the kernel has no such thing.
  int end_descriptor() const { return end_descriptor_.get(); }

  void Suspend();
  void Resume();
  // Returns when the child is gone.
  void Kill();
  // Asks the group to end, and kills it when it has not ended within `grace`. Serves windows meanwhile.
  void End(std::chrono::milliseconds grace);
  // Lets the child run on by itself.
  void Detach();

 private:
  Process(int id, uint32_t run);
  void Signal(int signal) const;
  void Reap(int options);

  int id_;
  uint32_t run_;  // which of ours, as its descendants' mark tells
  bool owned_ = true;
  Descriptor end_descriptor_;
  std::optional<ExitStatus> status_;
};

// A child has a session of its own, so a terminal's keys do not reach it. After this call an interrupt, a
// hang-up or any other signal whose default ends a program and that is not a fault of its own goes to the
// latest child while that runs, and ends this process only when none does. A termination ends both. While an
// InterruptDeferral lives, none of them ends this process at once. A stop from the terminal and a continue
// reach the child too, and SIGCHLD is no longer ignored. This process also becomes the parent of what its
// children's descendants leave running, so that a Process can end that with the child, and starts a watcher,
// none of its children, that ends the running child and its descendants should this process be killed
// outright. It is for programs: a library leaves signals and descendants to its host.
void ForwardInterruptsToChild();

// While one lives, a signal that ForwardInterruptsToChild() catches goes to the latest child and is recorded,
// and the run that is going on ends itself: it asks CaughtInterrupt(), and waits wake up for it. When the
// last one goes, this process ends by that signal, as it would have at once.
class InterruptDeferral {
 public:
  InterruptDeferral();
  InterruptDeferral(const InterruptDeferral&) = delete;
  InterruptDeferral& operator=(const InterruptDeferral&) = delete;
  ~InterruptDeferral();
};

// The signal caught while an InterruptDeferral lived; 0 when there was none.
int CaughtInterrupt();
// Becomes readable when one is caught, until a WaitUntil() has woken for it; -1 before
// ForwardInterruptsToChild().
int InterruptDescriptor();

}  // namespace pexin::platform
