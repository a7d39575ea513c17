// A library's component list, which spares the list of all objects a walk over a read-shared library.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "library/core/status.h"
#include "library/formats/component_file.h"

namespace pexin::library {

// The library's objects in stored order, as its list would hold them.
Status ReadComponents(int16_t library_id, std::vector<LM_CMP_RECORD>& records);

// Replaces the list whole. After a failure there is none, since a stale one would be believed.
Status UpdateComponentList(std::string_view library_path, int16_t library_id);

// Nothing unless the library is read-shared and has a whole list.
std::optional<std::vector<LM_CMP_RECORD>> Read_Acl_List(const LM_LIB_INFO& library);

}  // namespace pexin::library
