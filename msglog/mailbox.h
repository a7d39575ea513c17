// The writers of the project manager's mailbox; shared/pcm_mailbox.h describes the protocol. Nobody looks at
// whether a request arrived.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/window.h"
#include "shared/pcm_mailbox.h"

namespace pexin::mailbox {

// Where "current.pdf" lies when the product ini does not say. Status lines have a default of their own, which
// installations without the key rely on.
inline constexpr std::string_view kDefaultProjectsDirectory = "\\PEXIN\\PROJECTS";
inline constexpr std::string_view kStatusProjectsDirectory = "\\QUORIN\\PROJECTS";

inline constexpr std::string_view kProductIni = "pexin.ini";

// The path of "current.pdf" by key PROJECTS of that ini file.
std::string ProjectFile(std::string_view default_directory = kDefaultProjectsDirectory,
                        std::string_view ini_file = kProductIni);

// 0 when the project manager is not running.
platform::WindowHandle FindProjectManager();

struct Key {
  std::string_view name;
  std::string value;
};

// Writes the keys in one step and sends the request. A value stays on its one line: a final line break is
// dropped and the others become blanks.
void Request(platform::WindowHandle window, int32_t sender, PcmRequest request, std::string_view project_file,
             std::initializer_list<Key> keys);

// False when the keys could not be written. The request is not sent then, since the project manager would
// show the line before it once more.
bool RequestMessage(platform::WindowHandle window, int32_t sender, std::string_view project_file,
                    int32_t code, std::string_view text);

// A status line. Does nothing without a project manager.
void NotifyManager(int32_t code, std::string_view text, int32_t sender);
// The same; false when the line could not be handed over.
bool TryNotifyManager(int32_t code, std::string_view text, int32_t sender);

// Asks for a search in the project's files.
void RequestFind(platform::WindowHandle manager, std::string_view text);

// Has the project manager run a program and waits for its answer. False when the program did not start, or
// when there is no project manager or it ends without an answer.
bool RequestRunProgram(int32_t sender, std::string_view command_line);

// Empties the mailbox of that file and announces the end of a build. Does nothing without a project manager.
void ClearMailboxAndNotify(std::string_view option_file);

}  // namespace pexin::mailbox
