/*
 * Prints one line for each object in the project's libraries, by library name and then by object
 * name. ListObjects fetches the libraries and PrintObjects walks each of them with a first/next
 * pair of calls. A library that fails is reported and the next one is still listed, but the
 * outcome stays a failure.
 */
#include <span>

#include "host/commands.h"
#include "platform/format.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/memory.h"

namespace pexin::host {
namespace {

using platform::Format;

std::string_view TypeName(const LM_OBJ_INFO& object) {
  switch (object.type) {
    case kLmTypeSymbol:
      return "symbol";
    case kLmTypeCode:
    case kLmTypeCodeWithContour:
      return "code";
    case kLmTypeNetlist:
    case kLmTypeNetlistWithContour:
      return "netlist";
    default:
      return "block";
  }
}

LM_STATUS PrintObjects(const LM_LIB_INFO& library) {
  char comment[kLmCommentSize];
  // Each object's comment arrives in this one buffer, so it has to be printed before the next
  // object is fetched.
  LM_OBJ_INFO object{.comment = comment};
  LM_STATUS status = LM_GET_FIRST_OBJ(library.library_id, &object, kLmNameOrder);
  // The end shows as a key of 0 with the status still kLmOk, so any other status is a failure for
  // the caller to report.
  for (; status == kLmOk && object.key != 0; status = LM_GET_NEXT_OBJ(library.library_id, &object)) {
    PrintResult(platform::TrimRight(Format("%-8s  %-24s  %-7s  %s", library.name, object.name,
                                           TypeName(object), platform::FieldText(comment))));
  }
  LM_CLOSE_FILES();
  return status;
}

}  // namespace

Outcome ListObjects() {
  LM_LIB_INFO* first = nullptr;
  uint16_t count = 0;
  const LM_STATUS listed = LM_GET_LIB(kLmProjectLibraries, kLmSortedByName, &first, &count);
  // Takes the block before the status is checked, so that the early return releases it too.
  const memory::UniqueBlock<LM_LIB_INFO> libraries(first);
  if (listed != kLmOk) return Fail(Format("cannot find the project's libraries (status %d)", listed));

  Outcome outcome = Outcome::kDone;
  for (const LM_LIB_INFO& library : std::span(libraries.get(), count)) {
    if (const LM_STATUS status = PrintObjects(library); status != kLmOk) {
      outcome = Fail(Format("cannot read library %s%s (status %d)", library.directory, library.name, status));
    }
  }
  return outcome;
}

}  // namespace pexin::host
