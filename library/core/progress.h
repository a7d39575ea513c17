#pragma once

#include <cstdint>
#include <string>

#include "library/core/texts.h"
#include "shared/project.h"

namespace pexin::library {

// A progress window without a Cancel button, shown for as long as the object lives.
class Progress {
 public:
  // With `steps` 0 the bar is moved with Set().
  Progress(uint16_t parent, Text caption, const std::string& text, uint32_t steps)
      : slot_(CREATE_PROGRESS_WINDOW(parent, Load_Text(caption).c_str(), text.c_str(), 0, nullptr, steps)) {}
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress() { DESTROY_PROGRESS_WINDOW(slot_); }

  void Step() const { STEP_COMPLETED(slot_); }
  void Set(const std::string& text, int16_t percent) const {
    SET_PROGRESS_DATA(slot_, text.c_str(), percent);
  }

 private:
  PROGRESS_SLOT slot_;
};

}  // namespace pexin::library
