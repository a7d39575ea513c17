// A small host: makes a symbol from a port file in the current project and tells how many pins the library
// holds for it. Run "pexin-host init" once before.
#include <cstdio>
#include <string>

#include "platform/path.h"
#include "platform/scope_exit.h"
#include "shared/library.h"
#include "shared/memory.h"
#include "shared/symbols.h"

int main(int argc, char** argv) {
  namespace platform = pexin::platform;
  if (argc != 2) {
    std::fputs("usage: pin-counter FILE.ASX\n", stderr);
    return 2;
  }

  // The exports take DOS-style paths.
  const std::string path = platform::FromUserPath(argv[1]);
  const std::string directory(platform::DirectoryPart(path));
  std::string name(platform::SplitPath(path).stem);

  B_BTRVINIT(0);
  const platform::ScopeExit end_session(B_BTRVSTOP);

  // Library 0 stands for the project's libraries; the lookup says which one has the object.
  int16_t library = 0;
  int32_t key = 0;
  void* block = nullptr;
  if (CREATESYMBOL(library, name.c_str(), directory.c_str(), name.c_str(), 0, 0, nullptr) != 1 ||
      LM_GET_OBJECT_ID(&library, name.data(), &key) != kLmOk ||
      LM_GET_PIN_DESCRIPTORS(library, key, &block) != kLmOk || block == nullptr) {
    std::fprintf(stderr, "no symbol was made from %s\n", argv[1]);
    return 1;
  }

  // A block that an export hands out is the caller's to free.
  const pexin::memory::UniqueBlock<LM_MODEL_HEADER> header(static_cast<LM_MODEL_HEADER*>(block));
  std::printf("%s has %d pins\n", name.c_str(), header->pin_count);
  return 0;
}
