// Work on all files of a library at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "library/core/descriptor.h"
#include "library/core/status.h"

namespace pexin::library {

// Closes the library in the caller's table and takes it for this call alone; see LibraryUse::Claim.
Status CloseAndClaim(Lib_Descr& descr, std::shared_ptr<LibraryUse>& claim);

// Reports a library of the network layout, which upkeep leaves alone.
bool RefuseNetworkLayout(const Lib_Descr& descr);

// The next two look at the places of the local layout.
bool AnyFileExists(const Lib_Descr& descr);
// A file that cannot be deleted is reported, and the others are deleted all the same.
void Delete_Lib_Files(const Lib_Descr& descr);

// The names of the objects' source files that lie in the library's directory, each once. Leaves the library
// closed.
Status ListSourceFiles(Lib_Descr& descr, std::vector<std::string>& names);

// Renames that are undone unless they are kept.
class Renames {
 public:
  Renames() = default;
  Renames(const Renames&) = delete;
  Renames& operator=(const Renames&) = delete;
  ~Renames();

  // A failure has been reported.
  platform::Result<> Add(const std::string& from, const std::string& to);
  void Keep();

 private:
  struct Step {
    std::string from;
    std::string to;
  };
  std::vector<Step> steps_;
};

}  // namespace pexin::library
