#include "symbols/messages.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/user_interface.h"

namespace pexin::symbols {

class KeptMessages::Keeper : public platform::UserInterface {
 public:
  struct Message {
    int16_t source;
    int16_t box_kind;
    int16_t severity;
    std::string text;
  };

  static void Show(const std::vector<Message>& messages) {
    for (const Message& message : messages) {
      const INTERACT_MSG record = {message.source, message.box_kind, message.severity, message.text.c_str()};
      INTERACT_SHOW_MESSAGE(&record);
    }
  }

  void Keep(const INTERACT_MSG& message) {
    messages_.push_back({message.source, message.box_kind, message.severity, message.text});
  }
  std::vector<Message> TakeKept() { return std::exchange(messages_, {}); }

  platform::Answer ShowMessage(const platform::MessageBoxRequest& request) override {
    Show(TakeKept());
    return user_.ShowMessage(request);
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
  platform::UserInterface& user_ = platform::User();  // the one installed before
  std::vector<Message> messages_;
  const platform::ScopedUserInterface installed_{*this};
};

namespace {

KeptMessages::Keeper* keeper = nullptr;

}  // namespace

KeptMessages::KeptMessages() {
  if (!keeper) keeper = (keeper_ = std::make_unique<Keeper>()).get();
}

KeptMessages::~KeptMessages() {
  if (!keeper_) return;
  keeper = nullptr;
  const std::vector<Keeper::Message> messages = keeper_->TakeKept();
  keeper_.reset();  // the interface from before is back
  Keeper::Show(messages);
}

void ShowFramedMessage(const INTERACT_MSG* message) {
  if (keeper && message && message->text) return keeper->Keep(*message);
  INTERACT_SHOW_MESSAGE(message);
}

void ShowMessage(const std::string& message, Level level) {
  struct Look {
    int16_t box_kind;
    int16_t severity;
  };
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
