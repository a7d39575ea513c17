#pragma once

namespace pexin::library {

// Moves the entries of the binary library list of earlier releases into the product ini, if there is such a
// list. The file is put aside only when all of it has been taken over.
void ConvertOldList();

}  // namespace pexin::library
