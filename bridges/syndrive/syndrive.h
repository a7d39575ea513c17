// SYNDRIVE carries out one action of the synthesis interface in a process of its own:
//
//   SYNDRIVE window s                                choose the project's tool
//   SYNDRIVE window c                                synthesise the project
//   SYNDRIVE window m source                         synthesise one source
//   SYNDRIVE window e [file]                         open FPGA Express
//   SYNDRIVE window u source description lid oid     update a library macro
//
// It reports through the project manager's mailbox and "current.pdf". Only a failed update that it could not
// record there, and a command that it could not start since its hidden window could not be made, show in its
// exit code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pexin::syndrive {

// False when the failure of an update could not be recorded, or when the hidden window that every command but
// "s" needs could not be made.
bool Run(const std::vector<std::string>& arguments);

// Opens the file, if one is given, in the program that its type belongs to; else in FPGA Express.
void OpenInFpgaExpress(std::string_view file);

}  // namespace pexin::syndrive
