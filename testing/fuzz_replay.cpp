// Stands in for libFuzzer's main function: gives a fuzzer each file of a directory once.
#include <cstdio>

#include "platform/file.h"
#include "platform/path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  namespace platform = pexin::platform;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }

  // All are read first, since a fuzzer may set up a home of its own.
  const std::string directory = platform::FromHostPath(argv[1]);
  std::vector<std::pair<std::string, platform::Bytes>> inputs;
  for (const std::string& name : platform::ListFiles(directory)) {
    inputs.emplace_back(name, *platform::ReadFile(platform::JoinPath(directory, name)));
  }
  for (const auto& [name, bytes] : inputs) {
    std::fprintf(stderr, "%s\n", name.c_str());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  return inputs.empty() ? 1 : 0;
}
