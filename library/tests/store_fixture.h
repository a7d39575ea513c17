// What the tests of the library store share.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "library/tests/library_fixture.h"
#include "platform/ini.h"

namespace pexin::testing {

inline std::vector<platform::IniEntry> ListEntries() {
  return platform::LoadIni(kProductIni)->Entries("Library_List");
}

// Empty for an unknown id.
inline std::string PathOf(int16_t library_id) {
  char path[kLmPathSize] = {};
  LM_GET_LIB_NAME(library_id, path);
  return path;
}

inline LM_LIB_INFO InfoOf(int16_t library_id) {
  LM_LIB_INFO info{};
  EXPECT_EQ(LM_GET_LIB_INFO(library_id, &info), kLmOk);
  return info;
}

// Each file's contents by its name.
inline std::map<std::string, std::string> Snapshot(const std::string& directory) {
  std::map<std::string, std::string> files;
  for (const std::string& name : platform::ListFiles(directory)) files[name] = ReadFile(directory + name);
  return files;
}

// The files of some directories: what a process that is killed at some moment leaves there.
class DiskStates {
 public:
  using Disk = std::map<std::string, std::string>;  // the contents of each file by its path

  explicit DiskStates(std::vector<std::string> directories) : directories_(std::move(directories)) {}

  Disk Read() const {
    Disk disk;
    for (const std::string& directory : directories_) {
      for (auto& [name, contents] : Snapshot(directory)) disk[directory + name] = std::move(contents);
    }
    return disk;
  }

  void Write(const Disk& disk) const {
    Disk found = Read();
    std::erase_if(found, [&disk](const auto& file) {
      const auto wanted = disk.find(file.first);
      return (wanted == disk.end() || wanted->second != file.second) && platform::RemoveFile(file.first);
    });
    for (const auto& [path, contents] : disk) {
      if (!found.contains(path)) WriteFile(path, contents);
    }
  }

  // False for one seen before. Most writes only lengthen a journal, which leaves nothing new to read.
  bool IsNew(const Disk& disk) {
    std::string summary;
    for (const auto& [path, contents] : disk) {
      summary +=
          path + (path.ends_with("-journal") ? "" : std::to_string(std::hash<std::string>()(contents)));
    }
    return seen_.insert(summary).second;
  }

 private:
  std::vector<std::string> directories_;
  std::set<std::string> seen_;
};

inline void SetSuperuser() {
  platform::WriteIni(kProductIni, "SU", "uid", "pxnsu");
  LM_WRITE_MARK_IN_LIBRARY(R"(\\\superuser$$$)");
}

// A library whose id travels with it.
inline int16_t CreateSystemLibrary(const std::string& path, int16_t id) {
  SetSuperuser();
  platform::WriteIni(kProductIni, "SU", "lid", std::to_string(id));
  const int16_t created = CreateLibrary(path);
  LM_WRITE_MARK_IN_LIBRARY(R"(\\\superuser$$$)");
  return created;
}

// Opens the library's header in the caller's table.
inline LM_STATUS OpenLibrary(int16_t library_id) {
  int32_t label[kLmLabelWords];
  return LM_LIBRARY_LABEL(library_id, label);
}

}  // namespace pexin::testing
