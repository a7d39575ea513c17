#include "platform/export_guard.h"
#include "platform/module.h"
#include "project/buffers.h"
#include "shared/memory.h"

namespace pexin::project {
namespace {

// Null when memory is short.
char* NewText(std::string_view text, size_t least_size = 0) {
  const auto size = static_cast<int32_t>(std::max(text.size() + 1, least_size));
  auto* block = static_cast<char*>(CALLOC_MEM(size, 1));
  platform::CopyCut(text, BufferOf(block, size));
  return block;
}

bool ParseCommandLine(std::string_view line, std::span<char*> entries, int16_t& count) {
  count = 0;
  std::ranges::fill(entries, nullptr);
  const std::vector<std::string_view> tokens = platform::Tokens(line, " ");
  if (tokens.size() + 1 > entries.size()) return false;

  entries[0] = NewText(platform::ProgramFileName(), kPathSize);
  std::ranges::transform(tokens, entries.begin() + 1, [](std::string_view token) { return NewText(token); });
  // Callers tell an empty line by a count of 0, although the first entry is filled.
  if (!line.empty()) count = static_cast<int16_t>(tokens.size() + 1);
  return true;
}

std::span<char*> Entries(char** argv, int16_t count) {
  return {argv, argv && count > 0 ? static_cast<size_t>(count) : 0};
}

}  // namespace

extern "C" {

int16_t PARSE_CMD_LINE(uint16_t /*instance*/, const char* line, int16_t* count, char** argv) {
  if (!count) return 0;
  return platform::Guard<int16_t>(
      0, [&] { return ParseCommandLine(platform::TextOf(line), Entries(argv, *count), *count); });
}

void FREE_CMD_LINE(int16_t count, char** argv) {
  for (char*& entry : Entries(argv, count)) {
    FREE_MEM(entry);
    entry = nullptr;
  }
}

void PCM_RESERVED_26() {}
void PCM_RESERVED_27() {}
void PCM_RESERVED_28() {}
void PCM_RESERVED_29() {}
void PCM_RESERVED_30() {}

}  // extern "C"

}  // namespace pexin::project
