// Finds the entities and architectures that a VHDL source declares. It looks at words only and parses
// nothing, so it also works on a source with errors.
#pragma once

#include <string>
#include <string_view>

namespace pexin::synthesis {

// The text of an entity list: a line for each entity, with its name and those of its architectures.
std::string ListEntities(std::string_view vhdl);

// The entity list file beside a source.
std::string EntityListFile(std::string_view source);

// Writes that file. When the source cannot be read an older list stays.
void ScanVhdlEntities(std::string_view source);

}  // namespace pexin::synthesis
