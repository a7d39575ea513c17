// What of a host path survives the way into a DOS text.
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/path.h"

namespace pexin::platform {

char UncarriedCharacter(std::string_view host_path) {
  constexpr std::string_view kUncarried = "\t\n\r\\";
  std::string whole(host_path);
  if (!host_path.starts_with('/')) {
    char directory[PATH_MAX];
    if (getcwd(directory, sizeof directory)) whole = std::string(directory) + '/' + whole;
  }
  const size_t found = whole.find_first_of(kUncarried);
  return found == std::string::npos ? '\0' : whole[found];
}

}  // namespace pexin::platform
