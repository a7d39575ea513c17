/*
 * Lists the components of a netlist with their types and libraries. The netlist is first brought
 * to binary form, then NET_FROM_LIB fills a hidden list box, whose lines are taken apart and
 * printed as columns. The list box serves only as the container that this call writes to.
 */
#include <map>

#include "host/commands.h"
#include "host/netlist_kind.h"
#include "platform/format.h"
#include "shared/library.h"
#include "shared/netview.h"

namespace pexin::host {
namespace {

using platform::Format;

// Takes the number off the end of the line.
int32_t PopNumber(std::string_view& line) {
  const size_t blank = line.rfind(' ');
  const int32_t number = platform::LeadingInteger(line.substr(blank));
  line = line.substr(0, blank);
  return number;
}

std::string LibraryName(int16_t library_id) {
  LM_LIB_INFO library{};
  // An id of 0 and a failed lookup give the same text, so one unknown library does not stop the
  // list.
  return library_id != 0 && LM_GET_LIB_INFO(library_id, &library) == kLmOk ? library.name : "(in no library)";
}

void PrintComponents(const std::vector<std::string>& lines) {
  std::map<int16_t, std::string> libraries;
  for (std::string_view line : lines) {
    // Numbers come off from the right, so these calls run backwards through the line: one that
    // ends in "4 2 77" gives key 77, library 2 and type code 4, and leaves type and instance.
    PopNumber(line);  // the object's key
    const auto library_id = static_cast<int16_t>(PopNumber(line));
    PopNumber(line);  // its type code
    if (!libraries.contains(library_id)) libraries[library_id] = LibraryName(library_id);

    const std::string_view type = line.substr(0, line.find(netview::kTypeSeparator));
    const std::string_view instance = line.substr(type.size() + netview::kTypeSeparator.size());
    PrintResult(Format("%-15s  %-24s  %s", instance, type, libraries[library_id]));
  }
}

}  // namespace

Outcome ListComponents(const std::string& netlist) {
  const std::string binary = BinaryForm(netlist);
  if (binary.empty()) return Outcome::kFailed;
  const platform::Window list_box({.class_name = std::string(platform::kListBoxClass), .visible = false});
  const bool listed = NET_FROM_LIB(list_box.handle(), binary.c_str(), 0, 0, /*from_file=*/1) != 0;

  const platform::ControlState* list = platform::StateOf(list_box.handle());
  // Runs even when the call failed, so the user sees what was listed before the message that the
  // list is incomplete.
  if (list) PrintComponents(list->items);
  if (listed) return Outcome::kDone;
  return Fail(list && !list->items.empty() ? "the list is incomplete" : "no component was listed");
}

}  // namespace pexin::host
