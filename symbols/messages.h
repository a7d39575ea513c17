#pragma once

#include <string>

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

}  // namespace pexin::symbols
