/*
 * Runs an open-file dialog for another program and sends the outcome to its window. The command
 * line names the windows, the message and an INI file; the INI file is read and checked, the
 * dialog is shown, and the chosen paths are packed into a buffer of exactly the size the caller
 * asked for. A refusal at any of these steps is printed to stderr and reaches the caller just like
 * a cancelled dialog.
 */
#include "bridges/picker32/picker.h"

#include <cstdio>
#include <optional>
#include <string>

#include "bridges/command_line.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/path.h"
#include "platform/text.h"
#include "platform/user_interface.h"

namespace pexin::bridges {
namespace {

constexpr std::string_view kSection = "PICKER32";
constexpr size_t kMaxValueLength = 1023;
// The size of the caller's name buffer when the settings give none.
constexpr std::string_view kDefaultMaxFile = "2048";

// The bits of "Flags" that mean something to our dialog.
constexpr int32_t kAllowSeveral = 0x200;
// Flags=4096 sets this bit alone, and Flags=512 the one above.
constexpr int32_t kFileMustExist = 0x1000;

struct OpenFileSettings {
  platform::FileRequest request;
  size_t buffer_size = 0;
};

// What follows the first "-name ", up to the next blank.
std::string_view OptionValue(std::string_view line, std::string_view option) {
  const size_t position = line.find(option);
  if (position == line.npos) return {};
  line.remove_prefix(position + option.size());
  return line.substr(0, line.find(' '));
}

// Returns nullopt so that a caller can print the reason and give up in one statement, whatever its
// optional holds.
std::nullopt_t Refuse(std::string_view reason) {
  std::fputs(platform::Format("PICKER32: %s.\n", reason).c_str(), stderr);
  return std::nullopt;
}

std::optional<OpenFileSettings> ReadOpenFileSettings(std::string_view ini_file) {
  const auto ini = platform::LoadIni(ini_file);
  // Set by any of the reads below and looked at once after the last of them, so that a single
  // check covers all the settings.
  bool too_long = false;
  const auto read = [&](std::string_view key, std::string_view if_missing = {}) {
    const std::string_view value = ini->Get(kSection, key).value_or(if_missing);
    too_long |= value.size() > kMaxValueLength;
    return std::string(value);
  };

  const int32_t size = platform::LeadingInteger(read("nMaxFile", kDefaultMaxFile));
  const int32_t flags = platform::LeadingInteger(read("Flags"));
  const platform::FileRequest request{.title = read("lpstrTitle"),
                                      .filters = platform::ParseFileFilters(read("lpstrFilter")),
                                      .initial_directory = read("lpstrInitialDir"),
                                      .initial_name = read("lpstrFile"),
                                      .must_exist = (flags & kFileMustExist) != 0,
                                      .several = (flags & kAllowSeveral) != 0};

  if (too_long) return Refuse(platform::Format("a setting is longer than %d characters", kMaxValueLength));
  // The whole buffer travels in one message, so its size is limited by what a message can carry.
  if (size <= 0 || static_cast<size_t>(size) > platform::kMaxMessageData) {
    return Refuse(platform::Format("nMaxFile must be from 1 to %d", platform::kMaxMessageData));
  }
  const OpenFileSettings settings{request, static_cast<size_t>(size)};
  // Equal sizes are refused too, because the name needs room for its closing zero: nine characters
  // don't fit an nMaxFile of 9.
  if (request.initial_name.size() >= settings.buffer_size) return Refuse("lpstrFile does not fit nMaxFile");
  return settings;
}

// The directory, then each name, then an empty text. Only a root keeps its backslash.
void WriteFileList(const std::vector<std::string>& paths, platform::ByteWriter& buffer) {
  // D:\w\a.vhd and D:\w\c.vhd become "D:\w", "a.vhd", "c.vhd" and an empty text, each closed by a
  // zero. The paths must not be empty, since the first one gives the directory.
  const std::string_view directory = platform::DirectoryPart(paths.front());
  const std::string_view trimmed = platform::TrimRight(directory, "\\");
  // For D:\a.vhd the trimmed text would be "D:", which means the current directory of that drive
  // and not its root.
  buffer.Text(trimmed.ends_with(':') ? directory : trimmed);
  for (const std::string& path : paths) {
    // A file from another directory keeps its full path, as its bare name would be looked for in
    // the first one's.
    buffer.Text(platform::DirectoryPart(path) == directory ? platform::NamePart(path) : path);
  }
  buffer.Text({});
}

// The file-name buffer; nothing when the dialog is cancelled or fails.
std::optional<platform::Bytes> ChooseFiles(std::string_view ini_file, platform::WindowHandle owner) {
  std::optional<OpenFileSettings> settings = ReadOpenFileSettings(ini_file);
  if (!settings) return std::nullopt;
  // The owner comes from the command line, not from the INI file.
  settings->request.owner = owner;
  const std::optional<platform::FileChoice> choice = platform::User().ChooseFiles(settings->request);
  if (!choice) return std::nullopt;

  platform::ByteWriter buffer;
  if (settings->request.several) {
    WriteFileList(choice->paths, buffer);
  } else {
    buffer.Text(choice->paths.front());
  }
  // The size includes the closing zeros: D:\a.vhd takes 9 bytes and fails with an nMaxFile of 8.
  // This shows only after the user has chosen.
  if (buffer.size() > settings->buffer_size) return Refuse("the chosen names do not fit nMaxFile");
  // The caller gets all nMaxFile bytes, with zeros behind the names.
  buffer.Zeros(settings->buffer_size - buffer.size());
  return buffer.Finish();
}

}  // namespace

void RunPicker(std::string_view line) {
  if (line.empty()) return;
  const platform::WindowHandle receiver = platform::LeadingInteger(OptionValue(line, "-h "));
  const platform::WindowHandle owner = platform::LeadingInteger(OptionValue(line, "-hp "));
  const std::string_view message_name = OptionValue(line, "-m ");
  // Without -m the identifier stays 0 and `notify` sends nothing, but chosen names are still sent.
  const platform::MessageId message = message_name.empty() ? 0 : platform::RegisterMessage(message_name);
  const auto notify = [&](PickerReply reply) {
    if (message != 0) platform::Send(receiver, {.id = message, .first = reply});
  };

  notify(kOpening);
  const std::optional<platform::Bytes> names = ChooseFiles(PathArgument(OptionValue(line, "-f ")), owner);
  if (names) {
    // Goes out before kChosen, so that a caller who waits for that reply has the names by then.
    platform::Send(
        receiver,
        {.id = platform::kCopyDataMessage, .first = receiver, .data_kind = kFileNameData, .data = *names});
  }
  notify(names ? kChosen : kNotChosen);
}

}  // namespace pexin::bridges
