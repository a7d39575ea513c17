// A library's synonym file, which is opened for one call at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/core/locks.h"
#include "library/core/record_file.h"
#include "shared/library/synonyms.h"

namespace pexin::library {

// A synonym is stored and looked up by the whole 25-byte field, in upper case, so a longer name is never
// found under its first 24 characters as a directory name would be.
std::string SynonymKey(std::string_view name);
LM_LIBSYN_RECORD MakeSynonym(std::string_view name, int32_t key);

class SynonymFile {
 public:
  enum class Use {
    kRead,    // a missing file is FileMissing, after its message
    kDelete,  // the same, with the library locked
    kAdd,     // a missing file is made; the library is locked
  };

  Status Open(int16_t library_id, Use use);
  RecordFile& file() { return file_; }

  Status Find(std::string_view synonym, std::optional<LM_LIBSYN_RECORD>& record);
  // Appends an object's synonyms in stored order.
  Status Read_Key_Synonyms(int32_t key, std::vector<LM_LIBSYN_RECORD>& records);

  // Adds the record unless its name is there. `owner` is the object that the name means afterwards.
  Status Add(const LM_LIBSYN_RECORD& record, int32_t& owner);

  Status DeleteName(std::string_view synonym);
  Status DeleteKey(int32_t key);

 private:
  std::optional<WriteLock> lock_;
  RecordFile file_;
};

}  // namespace pexin::library
