// SupportLib: what the synthesis interface and the report browser have in common.
#pragma once

namespace pexin::support {

// Makes the log channels and loads the message texts, once; both are released at exit. A library calls this
// from its exports, not while it is being loaded, since a missing "q48_res" shows a box.
void InitSupportLibrary();

}  // namespace pexin::support
