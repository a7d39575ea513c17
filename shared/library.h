// The library manager, LM_ZQS: design libraries and the objects in them.
//
// A host calls B_BTRVINIT first and B_BTRVSTOP last, and ends each group of calls with LM_CLOSE_FILES.
// Throughout:
//  - Paths are DOS-style texts. A library's path is its directory followed by its name.
//  - An object is named by a library id and either its key or its name. Names have at most 24 characters,
//    are stored in upper case and are looked up without regard to case.
//  - Where a library id is passed by address, 0 searches the current project's libraries in their order
//    and the id of the library that holds the object is written back.
//  - Blocks that a call hands out belong to the caller, who frees them with FREE_MEM.
//  - Arguments named `unused` are never read.
//  - A null pointer where a call needs one answers 3405.
#pragma once

#include "shared/library/libraries.h"
#include "shared/library/object_lists.h"
#include "shared/library/object_reads.h"
#include "shared/library/object_upkeep.h"
#include "shared/library/object_writes.h"
#include "shared/library/records.h"
#include "shared/library/relocation.h"
#include "shared/library/session.h"
#include "shared/library/synonyms.h"
#include "shared/library/tables.h"
