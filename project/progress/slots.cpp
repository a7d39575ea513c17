/*
 * Gives C callers progress windows by number, from a fixed table of ten. Creating a window puts it
 * into the first empty entry, and destroying it empties the entry, whose number may then be given
 * out again. The calls in between look the number up and act on the window found, and do nothing
 * when there is none.
 */
#include <algorithm>
#include <array>

#include "platform/export_guard.h"
#include "platform/text.h"
#include "project/progress/progress_window.h"
#include "shared/project.h"

namespace pexin::project {
namespace {

using platform::Guard;
using platform::TextOf;

// Shared, because an event that a window serves may destroy that window's slot.
using Slots = std::array<std::shared_ptr<ProgressWindow>, 10>;

// Never destroyed: at exit the toolkit may be gone before the windows that callers left open.
Slots& AllSlots() {
  static auto* const slots = new Slots;
  return *slots;
}

// Returns a shared pointer of its own, not a reference into the table, so the window outlives a
// change to its entry. Negative and too large numbers give null, like an empty entry.
std::shared_ptr<ProgressWindow> WindowIn(PROGRESS_SLOT slot) {
  return slot >= 0 && slot < std::ssize(AllSlots()) ? AllSlots()[slot] : nullptr;
}

template <typename Action>
void WithWindow(PROGRESS_SLOT slot, Action action) {
  Guard([&] {
    if (const auto window = WindowIn(slot)) action(*window);
  });
}

PROGRESS_SLOT OpenInFreeSlot(const std::shared_ptr<ProgressWindow>& window, platform::WindowHandle owner,
                             std::optional<std::string> button) {
  Slots& slots = AllSlots();
  const auto free = std::find(slots.begin(), slots.end(), nullptr);
  // A full table is noticed before any window is opened. The entry is filled only after Open
  // succeeds, because the window's setters rely on an open view.
  if (free == slots.end() || !window->Open(owner, std::move(button))) return kNoProgressSlot;
  *free = window;
  return static_cast<PROGRESS_SLOT>(free - slots.begin());
}

}  // namespace

extern "C" {

PROGRESS_SLOT CREATE_QPROGRESS_WINDOW(uint16_t parent, const char* caption, const char* text,
                                      int16_t has_button, const char* button_label, uint32_t total,
                                      int16_t granularity) {
  return Guard<PROGRESS_SLOT>(kNoProgressSlot, [&] {
    // The cast makes a negative granularity large, so -1 becomes 65535 and the meter brings it
    // down to 25, while 0 becomes 1.
    const ProgressMeter meter(total, static_cast<uint16_t>(granularity));
    return OpenInFreeSlot(std::make_shared<ProgressWindow>(TextOf(caption), TextOf(text), meter), parent,
                          has_button ? std::optional<std::string>(TextOf(button_label)) : std::nullopt);
  });
}

PROGRESS_SLOT CREATE_PROGRESS_WINDOW(uint16_t parent, const char* caption, const char* text,
                                     int16_t has_button, const char* button_label, uint32_t total) {
  // With granularity 1 each whole percent counts.
  return CREATE_QPROGRESS_WINDOW(parent, caption, text, has_button, button_label, total, 1);
}

void DESTROY_PROGRESS_WINDOW(PROGRESS_SLOT slot) {
  // Only empties the entry. WithWindow still holds the window, so it cannot be destroyed before
  // this action has returned.
  WithWindow(slot, [&](ProgressWindow&) { AllSlots()[slot].reset(); });
}

// A null text keeps the present one, while an empty text clears it.
void MODIFY_PROGRESS_TEXT(PROGRESS_SLOT slot, const char* text) {
  if (text) WithWindow(slot, [&](ProgressWindow& window) { window.SetText(text); });
}

void MODIFY_PROGRESS_CAPTION(PROGRESS_SLOT slot, const char* caption) {
  if (caption) WithWindow(slot, [&](ProgressWindow& window) { window.SetCaption(caption); });
}

void RESET_PROGRESS_BAR(PROGRESS_SLOT slot, uint32_t total) {
  WithWindow(slot, [&](ProgressWindow& window) { window.Reset(total); });
}

void SET_PROGRESS_DATA(PROGRESS_SLOT slot, const char* text, int16_t percent) {
  // A percentage out of range rejects the whole call, so the text is not changed either.
  if (percent < 0 || percent > ProgressMeter::kFull) return;
  MODIFY_PROGRESS_TEXT(slot, text);
  WithWindow(slot, [&](ProgressWindow& window) { window.SetPercent(percent); });
}

void STEP_COMPLETED(PROGRESS_SLOT slot) { SKIP_STEPS(slot, 1); }

void SKIP_STEPS(PROGRESS_SLOT slot, uint32_t steps) {
  WithWindow(slot, [&](ProgressWindow& window) { window.Advance(steps); });
}

// An unknown slot gives 0, just like a window that has not been cancelled.
int16_t USER_BREAK_REQUESTED(PROGRESS_SLOT slot) {
  return Guard<int16_t>(0, [&] {
    const auto window = WindowIn(slot);
    return window && window->PollCancel();
  });
}

uint16_t GET_PROGRESS_HWND(PROGRESS_SLOT slot) {
  return Guard<uint16_t>(0, [&] {
    const auto window = WindowIn(slot);
    return window ? window->handle() : 0;
  });
}

// Hands a message to the open window with this handle. The result is 0 whether or not one was
// found.
int32_t PROGRESS_WND_PROC(uint16_t window, uint16_t message, int16_t wparam, int32_t lparam) {
  Guard([&] {
    for (const auto& open : AllSlots()) {
      if (open && open->handle() == window) open->Handle({.id = message, .first = wparam, .second = lparam});
    }
  });
  return 0;
}

}  // extern "C"

}  // namespace pexin::project
