#pragma once

#include <memory>
#include <string>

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

// A host may show each message in a box that waits for the user. While this lives, the messages of this
// library wait instead, and are shown in their order when it ends; so a caller that keeps something from
// other processes meanwhile does not keep them waiting on the user. Whatever else is asked of the user
// meanwhile is asked at once, after the messages that came before it.
class KeptMessages {
 public:
  KeptMessages();
  KeptMessages(const KeptMessages&) = delete;
  KeptMessages& operator=(const KeptMessages&) = delete;
  ~KeptMessages();

  class Keeper;

 private:
  std::unique_ptr<Keeper> keeper_;  // null inside another one, which keeps them
};

}  // namespace pexin::symbols
