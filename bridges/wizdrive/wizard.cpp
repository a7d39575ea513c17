/*
 * Parses one command line, brings the caller to the front, runs the HDL wizard and posts its
 * result back. One buffer carries the text both ways: the operand goes in for an edit, and the
 * wizard's text comes out for a new design. The file is written before the message is posted, so a
 * caller that reads it on the message finds the new text.
 */
#include "bridges/wizdrive/wizard.h"

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "bridges/command_line.h"
#include "platform/file.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shared/hdlguide.h"

namespace pexin::bridges {
namespace {

constexpr size_t kMaxWordLength = 255;
constexpr size_t kTextBufferSize = 260;

// The views point into the line given to Parse, which must outlive this.
struct WizardCall {
  platform::WindowHandle caller = 0;
  bool is_new = false;
  std::string_view message_name;
  std::string_view operand;  // The output file of a new design, else the initial text.
};

std::optional<WizardCall> Parse(std::string_view line) {
  const std::optional<int32_t> caller = TakeNumber(line);
  const std::vector<std::string_view> words = platform::Tokens(line);
  if (!caller || words.size() < 3) return std::nullopt;

  const std::string_view mode = words[0];
  const WizardCall call{*caller, platform::StartsWithNoCase(mode, "n"), words[1], words[2]};
  // The operand's test is stricter, since an ending zero must fit too: 259 characters pass, 260 do
  // not.
  if (mode.size() > kMaxWordLength || call.message_name.size() > kMaxWordLength ||
      call.operand.size() >= kTextBufferSize) {
    std::fputs("WIZDRIVE: a field of the command line is too long.\n", stderr);
    return std::nullopt;
  }
  return call;
}

void WriteText(std::string_view path, std::string_view text) {
  auto file = platform::File::Open(path, platform::Access::kWrite, platform::Creation::kCreateOrEmpty,
                                   platform::Mode::kText);
  if (file) file->Write(text);
}

}  // namespace

void RunWizard(std::string_view line) {
  const std::optional<WizardCall> call = Parse(line);
  if (!call) return;

  // Zeroed, so a new design starts from an empty text.
  std::array<char, kTextBufferSize> text{};
  if (!call->is_new) platform::CopyCut(call->operand, text);
  platform::BringToTop(call->caller);
  const uint16_t result =
      HDLAssist(call->caller, call->is_new ? HDL_ASSIST_NEW : HDL_ASSIST_EDIT, text.data(), text.size());

  // Also after Cancel, so that the caller never reads the text of an earlier run.
  if (call->is_new) WriteText(PathArgument(call->operand), platform::FieldText(text));
  // Without a message number there is nothing to post, and the caller gets no answer.
  if (const platform::MessageId message = platform::RegisterMessage(call->message_name)) {
    platform::Post(call->caller, {.id = message, .first = result});
  }
}

}  // namespace pexin::bridges
