// An object's source files lie in the project directory above its library and are named after it. They follow
// the object when it is renamed or copied. Problems are reported and fail nothing. Reading the attributes
// that name the files can close any open library.
#pragma once

#include <cstdint>
#include <string_view>

namespace pexin::library {

// The object has its new name already.
void Rename_Obj_Sources(int16_t library_id, std::string_view old_name, std::string_view new_name);

// The copy exists already, with the attributes of the object that it came from.
void Copy_Obj_Sources(int16_t source_id, int16_t destination_id, std::string_view source_name,
                      std::string_view destination_name);

// For all objects of a library that has been copied into that directory.
void Copy_Lib_Sources(int16_t source_id, std::string_view destination_directory);

}  // namespace pexin::library
