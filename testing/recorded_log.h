// Keeps what is sent to INTERACT while it lives. Link with INTERACT.
#pragma once

#include <string>
#include <vector>

#include "platform/text.h"
#include "shared/interact.h"

namespace pexin::testing {

// The sink carries this object's address, so the object cannot be copied, and the destructor takes
// the sink away before the members go.
class RecordedLog {
 public:
  struct Line {
    int kind = 0;
    int number = 0;  // 0 for none
    std::string title;
    std::string text;
  };

  RecordedLog() {
    const INTERACT_SINK sink{this, OnMessage, OnLine};
    INTERACT_SET_SINK(&sink);
  }
  RecordedLog(const RecordedLog&) = delete;
  RecordedLog& operator=(const RecordedLog&) = delete;
  ~RecordedLog() { INTERACT_SET_SINK(nullptr); }

  // Lines without a number give 0 and are not skipped, so index i here is index i in lines.
  std::vector<int> Numbers() const {
    std::vector<int> numbers;
    for (const Line& line : lines) numbers.push_back(line.number);
    return numbers;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Line& line : lines) texts.push_back(line.text);
    return texts;
  }

  // The sink stays set, so recording goes on from empty lists.
  void Clear() {
    lines.clear();
    messages.clear();
    severities.clear();
  }

  std::vector<Line> lines;            // of the message log
  std::vector<std::string> messages;  // shown to the user
  // Filled together with messages: severities[i] belongs to messages[i].
  std::vector<int> severities;        // of those

 private:
  // The callbacks are static, so they reach the object through self; the text is copied into a
  // string.
  static void OnMessage(void* self, const INTERACT_MSG* message) {
    static_cast<RecordedLog*>(self)->messages.emplace_back(message->text);
    static_cast<RecordedLog*>(self)->severities.push_back(message->severity);
  }

  static void OnLine(void* self, int16_t kind, const char* title, const char* number, const char* text) {
    static_cast<RecordedLog*>(self)->lines.push_back(
        {kind, platform::LeadingInteger(platform::TextOf(number)), title, text});
  }
};

}  // namespace pexin::testing
