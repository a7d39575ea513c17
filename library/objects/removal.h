// Replacing an object by another. Deleting one (LM_DELETE_OBJECT) gives up its parts in the same way: the
// live-byte counters fall and its source file goes, unless other objects use them. Part records stay.
#pragma once

#include <string_view>

#include "library/core/directory.h"
#include "library/core/open_libraries.h"

namespace pexin::library {

// Asks the user. WriteRefused when the user agrees and the library allows no deleting.
Status ConfirmReplacement(const Lib_Descr& library, std::string_view name, bool& confirmed);

// Gives the replacement, whose parts are stored, a new key and puts it in the other's place in one commit.
Status SwapObject(lib_handle& lib, const LM_DIR_RECORD& replaced, LM_DIR_RECORD& replacement);

// Follows the swap.
Status GiveUpParts(lib_handle& lib, const LM_DIR_RECORD& replaced);

}  // namespace pexin::library
