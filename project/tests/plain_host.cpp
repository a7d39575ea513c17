// A host that knows only names: loads the libraries from the directory that it is given, uses them, and
// prints the directories that PCM_ZQS reports.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "shared/memory.h"
#include "shared/project.h"

namespace {

// Serves both `dlopen` and `dlsym`, which report failure with null and leave the reason to
// `dlerror`.
void* Require(void* found) {
  if (found) return found;
  std::fprintf(stderr, "%s\n", dlerror());
  std::exit(EXIT_FAILURE);
}

// `decltype` takes just the type from the header, so the program needs no link to the libraries;
// the symbol is looked up by its name at run time.
#define BOUND(library, name) reinterpret_cast<decltype(name)*>(Require(dlsym(library, #name)))

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return EXIT_FAILURE;
  const std::string directory = argv[1];
  void* memory = Require(dlopen((directory + "/libMEM_ZQS.so").c_str(), RTLD_NOW));
  void* project = Require(dlopen((directory + "/libPCM_ZQS.so").c_str(), RTLD_NOW));

  auto* path = static_cast<char*>(BOUND(memory, ALLOC_MEM)(pexin::project::kPathSize));
  for (const auto getter : {BOUND(project, PCM_GET_PEXIN_PATH), BOUND(project, PCM_GET_CONFIG_PATH),
                            BOUND(project, PCM_GET_SYSLIB_PATH)}) {
    std::puts(getter(path) ? path : "none");
  }
  BOUND(memory, FREE_MEM)(path);

  const PROGRESS_SLOT slot = BOUND(project, CREATE_PROGRESS_WINDOW)(0, "Caption", "Text", 1, nullptr, 2);
  BOUND(project, STEP_COMPLETED)(slot);
  const bool ran = slot == 0 && BOUND(project, USER_BREAK_REQUESTED)(slot) == 0;
  BOUND(project, DESTROY_PROGRESS_WINDOW)(slot);

  // `RTLD_NOLOAD` yields a handle only if the library is already in the process. A non-null result
  // therefore means that opening a progress window here brought Qt in, which fails the run.
  const bool has_qt = dlopen("libQt6Core.so.6", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
  return ran && !has_qt ? EXIT_SUCCESS : EXIT_FAILURE;
}
