#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/bytes.h"
#include "schematic/model/generation.h"

namespace pexin::schematic {

// Fills the empty model from the binary netlist that starts at `offset` of a file, with the types completed
// from the libraries. Aborts on every failure.
void ReadNetlist(Generation& run, std::int32_t offset, const std::string& path);

// The same from bytes. `analyze_type` completes a type that has its name and library; `title` is that of the
// progress window.
void BuildModel(Generation& run, platform::ByteSpan bytes, const std::string& title,
                const std::function<void(TypeRecord&)>& analyze_type);

}  // namespace pexin::schematic
