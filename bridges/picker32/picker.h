// PICKER32 -h WINDOW -hp OWNER -f INI -m MESSAGE
//
// Shows the open-file dialog that section PICKER32 of INI describes, and sends the answer to WINDOW: the
// registered MESSAGE with kOpening, the file-name buffer as copied data when files were chosen, and MESSAGE
// again with kChosen or kNotChosen.
#pragma once

#include <cstdint>
#include <string_view>

namespace pexin::bridges {

enum PickerReply : int64_t { kOpening = 0, kChosen = 1, kNotChosen = 2 };
inline constexpr uint32_t kFileNameData = 1;

// Nothing for an empty line.
void RunPicker(std::string_view line);

}  // namespace pexin::bridges
