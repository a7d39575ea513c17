// The library list: section Library_List of the product ini, and the descriptors loaded from it.
//
// Other processes change the list too. A lookup that misses reads it again, and every change is one locked
// update of the ini file. A descriptor lives at least until the project manager's B_BTRVSTOP; one that is
// detached only loses its id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/core/descriptor.h"
#include "library/core/status.h"

namespace pexin::library {

struct LM_LIBDIR_RECORD {
  int16_t id = 0;
  std::string directory;  // ends in a backslash
  std::string name;
  int16_t access = kLmReadOnly;

  std::string path() const { return directory + name; }
};

// ---- Lookups ----

// Null for an unknown id, and after a message for id 0.
Lib_Descr* Get_Lib_Descr(int16_t id);

// Also finds an entry whose library could not be loaded. UnknownLibraryId after its message.
Status Look_Up_Lib_Id(int16_t id, LM_LIBDIR_RECORD& entry);

// What the list holds under the id, whether or not that could be loaded; empty for a free id.
std::string ListedPath(int16_t id);

// Without regard to case. The descriptor may have no id.
Lib_Descr* Find_Lib_By_Path(std::string_view path);

struct LibState {
  bool listed = false;
  bool complete = false;
};
LibState Lib_State(std::string_view path);

// All descriptors, with or without an id, in the order of the tree.
std::vector<Lib_Descr*> AllDescriptors();

// ---- Changes ----

// Lists the library under the entry's id and under no other. With id 0 it keeps the id that its path is
// listed under, or gets the next free one. Null when the list cannot be written, and then nothing has
// changed.
Lib_Descr* Write_Lib_Entry_And_Node(const LM_LIBDIR_RECORD& entry);

// The same for a library that gets a new path or a new id: whichever descriptor had the id hands it over.
bool Update_Lib_Entry(const LM_LIBDIR_RECORD& entry);

// Takes the library off the list. LibraryNotFound when no descriptor had the id; Conflict when the list
// cannot be written.
Status Delete_Dir1_Rec_Id(int16_t id);

// ---- Loading ----

// Whether the list has been loaded and holds anything.
bool IsListLoaded();
void Load_Lib_Dir();
void Free_Lib_Tree();

// Adds the entries of an old binary list; false when the list cannot be written.
bool ImportEntries(const std::vector<LM_LIBDIR_RECORD>& entries);

}  // namespace pexin::library
