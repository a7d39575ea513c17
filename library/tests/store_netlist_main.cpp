// Stores a file as an object's netlist in a process of its own, so that its memory can be told apart:
//
//   store_netlist LIBRARY_ID KEY PATH
//
// prints the peak of the process's resident memory in KiB, and ends with 0 when the netlist was stored.

#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "shared/library.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: store_netlist LIBRARY_ID KEY PATH\n");
    return 2;
  }
  B_BTRVINIT(0);
  const LM_STATUS status =
      LM_PUT_NETLIST(nullptr, static_cast<int16_t>(std::stoi(argv[1])), std::stoi(argv[2]), argv[3]);
  LM_CLOSE_FILES();
  B_BTRVSTOP();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%ld\n", usage.ru_maxrss);
  return status == kLmOk ? 0 : 1;
}
