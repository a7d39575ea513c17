// BLOBKEEP: the environment's binary file services. Paths are DOS texts.
#pragma once

#include <cstdint>

extern "C" {

// Ordinals 7 and 15: 1 or 0. A directory is not a file.
int16_t BLOBKEEP_DIRECTORY_EXISTS(const char* path);
int16_t BLOBKEEP_FILE_EXISTS(const char* path);
// Ordinal 17: 0 for a missing file.
int32_t BLOBKEEP_FILE_SIZE(const char* path);
// Ordinal 21: copies a file, replacing `copy` when it exists. 1 or 0.
int16_t BLOBKEEP_COPY(const char* copy, const char* existing);

// Ordinal 18: opens a file for reading and writing, or a read-only one for reading. `mode` is one of
// pexin::blobkeep::kOpenExisting, kCreateOrEmpty and kCreateNew; `sharing` (kShareExclusive) is not read.
// Answers the handle, which BLOBKEEP_CLOSE gives back, or -1.
int16_t BLOBKEEP_OPEN(const char* path, int16_t sharing, int16_t mode, int16_t unused);
// Ordinal 14: 1 or 0.
int16_t BLOBKEEP_CLOSE(int16_t file);
// Ordinal 12: `origin` is 0 for the start, 1 for the position, 2 for the end. Answers the new position, or
// -1.
int32_t BLOBKEEP_SEEK(int16_t file, int32_t offset, int16_t origin);
// Ordinals 19 and 20: the number of bytes moved, or -1.
int32_t BLOBKEEP_READ(int16_t file, void* buffer, int32_t count);
int32_t BLOBKEEP_WRITE(int16_t file, const void* buffer, int32_t count);

}  // extern "C"

namespace pexin::blobkeep {

inline constexpr int16_t kShareExclusive = 16;

inline constexpr int16_t kOpenExisting = 0;
inline constexpr int16_t kCreateOrEmpty = 1;
inline constexpr int16_t kCreateNew = 2;

inline constexpr int16_t kFromStart = 0;

}  // namespace pexin::blobkeep
