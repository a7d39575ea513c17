// Symbols from LogiBLOX module files, from start to end.
#pragma once

#include <cstdint>
#include <string>

namespace pexin::symbols {

// Who decides whether a symbol of the same name is replaced.
enum class Replacing { AskUser, BySwitch };

bool CreateModuleSymbol(const std::string& path, Replacing replacing);

// When the module generator last wrote to the project, in even seconds since 1970; 0 when it never has.
int32_t GeneratorTime();

bool CreatePreviousModuleSymbol();

void CreateChosenModuleSymbols();

}  // namespace pexin::symbols
