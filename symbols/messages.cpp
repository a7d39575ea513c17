/*
 * Shows messages and, while a KeptMessages lives, holds them back. ShowMessage frames a text and
 * passes it to ShowFramedMessage, which gives it to the active Keeper or shows it at once. The
 * Keeper also stands in as the platform's user interface, so questions pass through it and keep
 * their place among the messages. With HeldQuestions the caller works in rounds: look, end the
 * hold, call Ask, and look again until nothing is unasked.
 */
#include "symbols/messages.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/user_interface.h"

namespace pexin::symbols {

namespace {

void Show(const std::vector<KeptMessage>& messages) {
  for (const KeptMessage& message : messages) {
    const INTERACT_MSG record = {message.source, message.box_kind, message.severity, message.text.c_str()};
    INTERACT_SHOW_MESSAGE(&record);
  }
}

}  // namespace

void HeldQuestions::Ask() {
  if (!unasked) return;
  Show(shown_before);
  // The braces ask first and only then empty the list, so the next question starts with none. The
  // reset comes last because the question's text is the key.
  answers[unasked->text] = {platform::User().ShowMessage(*unasked), std::exchange(shown_before, {})};
  unasked.reset();
}

class KeptMessages::Keeper : public platform::UserInterface {
 public:
  using Message = KeptMessage;

  explicit Keeper(HeldQuestions* questions) : questions_(questions) {}

  void Keep(const INTERACT_MSG& message) {
    // Copies the text, as the sender's pointer need not outlive the call.
    messages_.push_back({message.source, message.box_kind, message.severity, message.text});
  }
  std::vector<Message> TakeKept() { return std::exchange(messages_, {}); }
  // Whatever was kept after an unasked question follows from its safe answer.
  bool LeftUnasked() const { return questions_ && questions_->unasked; }

  platform::Answer ShowMessage(const platform::MessageBoxRequest& request) override {
    if (!questions_) {
      Show(TakeKept());
      return user_.ShowMessage(request);
    }
    if (const auto known = questions_->answers.find(request.text); known != questions_->answers.end()) {
      // The same messages as the first time came before it, and were shown with it then.
      if (messages_ == known->second.shown_before) messages_.clear();
      return known->second.answer;
    }
    // Only the first open question is noted. Later ones also get their safe answer, but may not
    // arise again once the first is really answered.
    if (!questions_->unasked) {
      questions_->unasked = request;
      questions_->shown_before = TakeKept();
    }
    return platform::SafeAnswer(request.buttons);
  }
  std::optional<platform::FileChoice> ChooseFiles(const platform::FileRequest& request) override {
    Show(TakeKept());
    return user_.ChooseFiles(request);
  }
  std::unique_ptr<platform::ProgressView> OpenProgress(const platform::ProgressRequest& request) override {
    Show(TakeKept());
    return user_.OpenProgress(request);
  }
  void ShowDialog(const platform::DialogRequest& request) override {
    Show(TakeKept());
    user_.ShowDialog(request);
  }
  void ShowHelp(std::string_view file, int context) override {
    Show(TakeKept());
    user_.ShowHelp(file, context);
  }
  // Neither waits for the user.
  void Beep() override { user_.Beep(); }
  void SetWaitCursor(bool on) override { user_.SetWaitCursor(on); }

 private:
  HeldQuestions* questions_;
  platform::UserInterface& user_ = platform::User();  // the one installed before
  std::vector<Message> messages_;
  // Declared last on purpose: `user_` must fetch the earlier interface before this one is
  // installed, or it would refer to the Keeper itself.
  const platform::ScopedUserInterface installed_{*this};
};

namespace {

KeptMessages::Keeper* keeper = nullptr;

}  // namespace

KeptMessages::KeptMessages(HeldQuestions* questions) {
  // Inside another hold `keeper_` stays null and `questions` is ignored.
  if (!keeper) keeper = (keeper_ = std::make_unique<Keeper>(questions)).get();
}

KeptMessages::~KeptMessages() {
  if (!keeper_) return;
  keeper = nullptr;
  // Both results are fetched before the Keeper is destroyed, and shown only after the hold has
  // ended.
  const std::vector<Keeper::Message> messages = keeper_->TakeKept();
  const bool left_unasked = keeper_->LeftUnasked();
  keeper_.reset();  // the interface from before is back
  if (!left_unasked) Show(messages);
}

void ShowFramedMessage(const INTERACT_MSG* message) {
  // A null message or text cannot be copied, so it goes straight on.
  if (keeper && message && message->text) return keeper->Keep(*message);
  INTERACT_SHOW_MESSAGE(message);
}

void ShowMessage(const std::string& message, Level level) {
  struct Look {
    int16_t box_kind;
    int16_t severity;
  };
  // Rows follow the order of Level, whose value is the index.
  constexpr Look kByLevel[] = {{interact::kBoxError, interact::kSeverityError},
                               {interact::kBoxWarning, interact::kSeverityWarning},
                               {interact::kBoxInformation, interact::kSeverityInformation},
                               {interact::kBoxError, interact::kSeverityWarning}};
  const Look look = kByLevel[static_cast<int>(level)];
  const INTERACT_MSG record = {interact::kSourceGeneral, look.box_kind, look.severity, message.c_str()};
  ShowFramedMessage(&record);
}

void ShowWarnings(const Warnings& warnings) {
  for (const std::string& warning : warnings) ShowMessage(warning, Level::Warning);
}

}  // namespace pexin::symbols
