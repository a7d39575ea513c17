#pragma once

namespace pexin::library {

// Warns when the record manager is not the one that the library manager is made for.
void CheckRecordManagerVersion();

}  // namespace pexin::library
