#include "library/core/messages.h"

#include <limits>

#include "platform/system.h"
#include "platform/user_interface.h"
#include "shared/interact.h"

namespace pexin::library {
namespace {

constexpr size_t kMaxTraceLength = 300;

platform::Answer ShowOverwriteBox(std::string_view name, platform::Icon icon, platform::Buttons buttons) {
  return platform::User().ShowMessage({.caption = Load_Text(Text::kQuestionCaption),
                                       .text = platform::Format(Load_Text(Text::kOverwrite), name),
                                       .icon = icon,
                                       .buttons = buttons});
}

}  // namespace

void Lm_Message(Kind kind, Status number, std::string_view text) {
  if (Modes().busy) return;
  const std::string digits = std::to_string(static_cast<int>(number));
  INTERACT_LOG_LINE(static_cast<int16_t>(kind), Load_Text(Text::kLogTitle).c_str(),
                    number == Status::Ok ? nullptr : digits.c_str(), std::string(text).c_str());
}

Status Show_Lm_Message(Kind kind, Status number, MessageArgument argument) {
  std::string text = Load_Text(number);
  if (argument) {
    if (const size_t place = text.find("%s"); place != std::string::npos) {
      text.replace(place, 2, *argument);
    } else {
      Lm_Message(Kind::kError, number, text + " - missing '%s' string");
    }
  }
  Lm_Message(kind, number, text);
  return number;
}

Status Lm_Error(Status number, MessageArgument argument) {
  return Show_Lm_Message(Kind::kError, number, argument);
}

Status Lm_Warning(Status number, MessageArgument argument) {
  return Show_Lm_Message(Kind::kWarning, number, argument);
}

Status Lm_Info(Status number, MessageArgument argument) {
  return Show_Lm_Message(Kind::kInformation, number, argument);
}

void WriteTraceLine(std::string_view text) {
  const std::string task = platform::TaskName();
  const std::string line = platform::Format("%s %s", task.empty() ? "unkn_app" : task, text);
  Lm_Message(Kind::kLog, Status::Ok, std::string_view(line).substr(0, kMaxTraceLength));
}

bool Ask_Overwrite(std::string_view name) {
  return ShowOverwriteBox(name, platform::Icon::kWarning, platform::Buttons::kOkCancel) ==
         platform::Answer::kOk;
}

void Tell_Object_Exists(std::string_view name) {
  ShowOverwriteBox(name, platform::Icon::kQuestion, platform::Buttons::kOk);
}

void* Alloc_Zeroed(size_t size) {
  void* block =
      size <= std::numeric_limits<uint32_t>::max() ? CALLOC_MEM(1, static_cast<uint32_t>(size)) : nullptr;
  if (!block) Lm_Error(Status::NoMemory);
  return block;
}

}  // namespace pexin::library
