#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/user_interface.h"
#include "shared/interact.h"
#include "symbols/texts.h"

namespace pexin::symbols {

enum class Level {
  Error,
  Warning,
  Information,
  NetlistError,  // Framed as an error, but only as severe as a warning.
};

void ShowMessage(const std::string& message, Level level);
void ShowWarnings(const Warnings& warnings);
// A message that its sender has framed itself, shown as ShowMessage shows one.
void ShowFramedMessage(const INTERACT_MSG* message);

struct KeptMessage {
  int16_t source;
  int16_t box_kind;
  int16_t severity;
  std::string text;

  bool operator==(const KeptMessage&) const = default;
};

// A question that comes while a library is held is not put to the user then, since the box may stay open for
// as long as the user likes. It gets the answer that the user gave to the same question before, or else its
// safe answer, and the first one without an answer is noted here: the caller lets go of the library, asks it,
// and looks again.
struct HeldQuestions {
  struct Answered {
    platform::Answer answer;
    std::vector<KeptMessage> shown_before;  // the messages that came before it, and were shown with it
  };

  std::optional<platform::MessageBoxRequest> unasked;
  std::vector<KeptMessage> shown_before;
  std::map<std::string, Answered> answers;  // by text

  // Shows the messages before the unasked question, then asks it.
  void Ask();
};

// A host may show each message in a box that waits for the user. While this lives, the messages of this
// library wait instead, and are shown in their order when it ends; so a caller that keeps something from
// other processes meanwhile does not keep them waiting on the user. Whatever else is asked of the user
// meanwhile is asked at once, after the messages that came before it; with `questions`, a message box is left
// to them instead, and the messages after an unasked one are dropped, for the caller's second look gives them
// again.
class KeptMessages {
 public:
  explicit KeptMessages(HeldQuestions* questions = nullptr);
  KeptMessages(const KeptMessages&) = delete;
  KeptMessages& operator=(const KeptMessages&) = delete;
  ~KeptMessages();

  class Keeper;

 private:
  std::unique_ptr<Keeper> keeper_;  // null inside another one, which keeps them
};

}  // namespace pexin::symbols
