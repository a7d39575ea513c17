// Stand-in for the environment's utility module.

#include "shared/pxnutil.h"

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/export_guard.h"
#include "platform/path.h"
#include "platform/text.h"

namespace {

using pexin::platform::Guard;
using pexin::platform::TextOf;

constexpr int16_t kDone = 0;
constexpr int16_t kFailed = 1;

// The patterns by their handles.
std::map<int16_t, std::string>& Filters() {
  static std::map<int16_t, std::string> filters;
  return filters;
}

// An empty optional means that there is no set, which is not the same as an empty set: adding a
// name then fails, and a lookup answers 0.
auto& NameSet() {
  static std::optional<std::set<std::string, pexin::platform::LessNoCase>> names;
  return names;
}

}  // namespace

int16_t PXN_CREATE_FILTER(const char* pattern, int16_t* filter) {
  return Guard<int16_t>(kFailed, [&] {
    if (!pattern || !filter) return kFailed;
    // Takes the lowest free handle, so a released one is given out again: with 1, 2 and 3 in use
    // and 2 released, the next pattern gets 2. A handle in use keeps its pattern, since
    // try_emplace does not overwrite.
    for (int16_t handle = 1; handle < INT16_MAX; ++handle) {
      if (Filters().try_emplace(handle, pattern).second) {
        *filter = handle;
        return kDone;
      }
    }
    return kFailed;
  });
}

int16_t PXN_MATCH_FILTER(int16_t filter, const char* name) {
  return Guard<int16_t>(0, [&] {
    const auto found = Filters().find(filter);
    return found != Filters().end() && pexin::platform::MatchesWildcard(TextOf(name), found->second);
  });
}

void PXN_RELEASE_FILTER(int16_t filter) { Filters().erase(filter); }

int16_t PXN_CREATE_NAME_SET() {
  // A set that already exists is replaced, and its names are gone.
  NameSet().emplace();
  return kDone;
}

void PXN_RELEASE_NAME_SET() { NameSet().reset(); }

int16_t PXN_ADD_NAME(const char* name) {
  return Guard<int16_t>(kFailed, [&] {
    auto& names = NameSet();
    if (!names || !name) return kFailed;
    // A name that is already there, even in other case, changes nothing and still counts as done.
    names->emplace(name);
    return kDone;
  });
}

int16_t PXN_HAS_NAME(const char* name) {
  const auto& names = NameSet();
  return names && names->contains(TextOf(name)) ? 1 : 0;
}
