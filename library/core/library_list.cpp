#include "library/core/library_list.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "library/core/descriptor_tree.h"
#include "library/core/dos_file.h"
#include "library/core/lib_files.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace pexin::library {
namespace {

using platform::EqualsNoCase;
using platform::IniDocument;
using platform::IniEntry;

constexpr char kSection[] = "Library_List";
constexpr size_t kMaxValueLength = 255;

struct List {
  DescriptorTree tree;
  std::shared_ptr<const IniDocument> loaded_from;
  bool loaded = false;  // by a host's B_BTRVINIT, not just to answer a lookup
};

List& TheList() {
  static List list;
  return list;
}

// 0 for a key that is no id.
int16_t IdOf(const IniEntry& entry) {
  const int32_t number = platform::LeadingInteger(entry.key);
  return std::in_range<int16_t>(number) ? static_cast<int16_t>(number) : int16_t{0};
}

bool FitsDescriptor(std::string_view path) {
  return path.size() <= kMaxValueLength && DirectoryOf(path).size() < kLmDirectorySize;
}

// A library whose header cannot be read keeps its place in the tree, without an id.
void LoadHeader(Lib_Descr& descr) {
  const auto quiet = HideRecordErrors();
  LM_HDR_RECORD header;
  if (ReadHeaderOf(descr, header) != Status::Ok) {
    descr.id = 0;
    return;
  }
  descr.access = header.access;
  descr.comment = header.comment;
  if (descr.id >= kFirstUserLibraryId && !File_Writable(Lib_File_Path(descr, LibFile::kDir))) {
    descr.access = kLmReadOnly;
  }
}

void RejectEntry(const IniEntry& entry) {
  platform::UpdateIni(ProductIniPath(), [&entry](IniDocument& ini) {
    if (ini.Get(kSection, entry.key) != entry.value) return false;
    ini.Remove(kSection, entry.key);
    return true;
  });
  // The message has always shown the value before the key.
  ShowFormatted(Kind::kError, Status::IllegalEntry, entry.value, entry.key);
}

void Add_Lib_Entry(const IniEntry& entry) {
  DescriptorTree& tree = TheList().tree;
  const int16_t id = IdOf(entry);
  if (id == 0 || tree.FindId(id) || !FitsDescriptor(entry.value)) return;
  if (DirectoryOf(entry.value).empty()) return RejectEntry(entry);
  Lib_Descr& descr = tree.Insert(entry.value);
  if (descr.in_use) {
    ShowFormatted(Kind::kError, Status::ListedTwice, entry.value, descr.id, id);
    return RejectEntry(entry);
  }
  descr.in_use = true;
  descr.id = id;
  LoadHeader(descr);
}

void Unlist(Lib_Descr& descr) {
  descr.id = 0;
  descr.in_use = false;
}

// After a change of our own the tree no longer follows the list that it was last brought in step with, so a
// list of the same text, as another process may write when it moves a library back, is a change too.
void ForgetLoadedList() { TheList().loaded_from.reset(); }

// Brings the tree in step with the ini file. A descriptor whose entry has not changed stays as it is.
void Synchronise() {
  List& list = TheList();
  std::shared_ptr<const IniDocument> ini = platform::LoadIni(ProductIniPath());
  if (ini == list.loaded_from) return;
  const std::vector<IniEntry> entries = ini->Entries(kSection);
  list.loaded_from = std::move(ini);

  std::map<int16_t, std::string_view> paths;
  for (const IniEntry& entry : entries) paths.emplace(IdOf(entry), entry.value);
  for (Lib_Descr* descr : list.tree.InPreOrder()) {
    if (descr->id == 0 || !EqualsNoCase(paths[descr->id], descr->path)) Unlist(*descr);
  }
  for (const IniEntry& entry : entries) Add_Lib_Entry(entry);
}

Lib_Descr* FindId(int16_t id) {
  // A library whose files are gone counts as a miss: another process may have moved it.
  Lib_Descr* descr = TheList().tree.FindId(id);
  if (descr && (!descr->use.expired() || File_Exists(Lib_File_Path(*descr, LibFile::kDir)))) return descr;
  Synchronise();
  return TheList().tree.FindId(id);
}

// The first id behind the lowest run of used ones; 0 when there is none left. The keys count too, because a
// library that could not be loaded must not lose its entry.
int16_t Next_Free_Lib_Id(const std::vector<IniEntry>& entries) {
  std::set<int> used;
  for (const IniEntry& entry : entries) used.insert(IdOf(entry));
  for (const Lib_Descr* descr : TheList().tree.InPreOrder()) used.insert(descr->id);
  const auto lowest = used.lower_bound(kFirstUserLibraryId);
  int id = (lowest == used.end() ? kFirstUserLibraryId : *lowest) + 1;
  while (used.contains(id)) ++id;
  return std::in_range<int16_t>(id) ? static_cast<int16_t>(id) : int16_t{0};
}

// Gives the id under which the library is now listed, or 0.
int16_t Write_Lib_Entry(const LM_LIBDIR_RECORD& record) {
  const std::string path = record.path();
  int16_t id = 0;
  const bool written =
      FitsDescriptor(path) && platform::UpdateIni(ProductIniPath(), [&](IniDocument& ini) {
        const std::vector<IniEntry> entries = ini.Entries(kSection);
        const auto has_path = [&path](const IniEntry& entry) {
          return IdOf(entry) != 0 && EqualsNoCase(entry.value, path);
        };
        const auto listed = std::ranges::find_if(entries, has_path);
        id = record.id != 0 ? record.id : listed != entries.end() ? IdOf(*listed) : Next_Free_Lib_Id(entries);
        if (id == 0) return false;
        const std::string key = std::to_string(id);
        for (const IniEntry& entry : entries) {
          if (entry.key != key && (has_path(entry) || IdOf(entry) == id)) ini.Remove(kSection, entry.key);
        }
        return ini.Set(kSection, key, path);
      });
  if (written) ForgetLoadedList();
  return written ? id : int16_t{0};
}

Lib_Descr& Refresh_Lib_Node(const LM_LIBDIR_RECORD& record, int16_t id) {
  DescriptorTree& tree = TheList().tree;
  Lib_Descr& descr = tree.Insert(record.path());
  if (Lib_Descr* other = tree.FindId(id); other && other != &descr) {
    ShowFormatted(Kind::kInformation, Status::PathCacheMiss, id, other->path);
    Unlist(*other);
  }
  descr.in_use = true;
  descr.id = id;
  descr.access = record.access;
  descr.path = record.path();
  descr.directory = record.directory;
  descr.name = record.name.substr(0, kLmLibraryNameSize - 1);
  descr.layout = Lib_Layout_Test(descr);
  return descr;
}

}  // namespace

Lib_Descr* Get_Lib_Descr(int16_t id) {
  if (id == 0) ShowFormatted(Kind::kError, Status::IllegalLibraryId, id);
  return id == 0 ? nullptr : FindId(id);
}

std::string ListedPath(int16_t id) {
  return platform::ReadIni(ProductIniPath(), kSection, std::to_string(id), "");
}

Status Look_Up_Lib_Id(int16_t id, LM_LIBDIR_RECORD& entry) {
  if (const Lib_Descr* descr = FindId(id)) {
    entry = {id, descr->directory, descr->name, descr->access};
    return Status::Ok;
  }
  const std::string key = std::to_string(id);
  const std::string path = ListedPath(id);
  if (DirectoryOf(path).empty() || !FitsDescriptor(path)) {
    entry = {id, Load_Text(Text::kUnknownDirectory), Load_Text(Text::kUnknownName)};
    return Lm_Error(Status::UnknownLibraryId, key);
  }
  entry = {id, std::string(DirectoryOf(path)), std::string(Base_Name(path))};
  return Status::Ok;
}

Lib_Descr* Find_Lib_By_Path(std::string_view path) {
  if (Lib_Descr* descr = TheList().tree.FindPath(path); descr && descr->id != 0) return descr;
  Synchronise();
  Lib_Descr* descr = TheList().tree.FindPath(path);
  return descr && descr->in_use ? descr : nullptr;
}

LibState Lib_State(std::string_view path) {
  const Lib_Descr* descr = Find_Lib_By_Path(path);
  return {.listed = descr != nullptr,
          .complete = descr && descr->id != 0 ? IsComplete(*descr, descr->layout)
                                              : IsComplete(Lib_Descr::At(path), LibLayout::kLocal)};
}

std::vector<Lib_Descr*> AllDescriptors() {
  Synchronise();
  return TheList().tree.InPreOrder();
}

Lib_Descr* Write_Lib_Entry_And_Node(const LM_LIBDIR_RECORD& entry) {
  const int16_t id = Write_Lib_Entry(entry);
  return id == 0 ? nullptr : &Refresh_Lib_Node(entry, id);
}

bool Update_Lib_Entry(const LM_LIBDIR_RECORD& entry) {
  if (entry.id == 0 || Write_Lib_Entry(entry) == 0) return false;
  Lib_Descr* previous = TheList().tree.FindId(entry.id);
  if (previous) Unlist(*previous);
  Lib_Descr& descr = Refresh_Lib_Node(entry, entry.id);
  if (previous) descr.comment = previous->comment;
  return true;
}

Status Delete_Dir1_Rec_Id(int16_t id) {
  if (id == 0) {
    Trace_Print("Delete_Dir1_Rec_Id - '%d'", id);
    return Status::LibraryNotFound;
  }
  const bool written = platform::UpdateIni(ProductIniPath(), [id](IniDocument& ini) {
    for (const IniEntry& entry : ini.Entries(kSection)) {
      if (IdOf(entry) == id) ini.Remove(kSection, entry.key);
    }
    return true;
  });
  if (!written) return Status::Conflict;
  ForgetLoadedList();
  Lib_Descr* descr = TheList().tree.FindId(id);
  if (!descr) return Status::LibraryNotFound;
  Unlist(*descr);
  return Status::Ok;
}

bool IsListLoaded() { return TheList().loaded && !TheList().tree.empty(); }

void Load_Lib_Dir() {
  TheList().loaded = true;
  Synchronise();
}

void Free_Lib_Tree() { TheList() = {}; }

bool ImportEntries(const std::vector<LM_LIBDIR_RECORD>& entries) {
  // User libraries move up, out of the way of those that were listed in the ini file meanwhile.
  constexpr int kUserIdShift = 1500;
  std::vector<std::string> taken;
  const bool written = platform::UpdateIni(ProductIniPath(), [&](IniDocument& ini) {
    return std::ranges::all_of(entries, [&](const LM_LIBDIR_RECORD& entry) {
      const bool system = entry.id < kFirstUserLibraryId;
      const std::string key = std::to_string(system ? entry.id : entry.id + kUserIdShift);
      if (!system || !ini.Get(kSection, key)) return ini.Set(kSection, key, entry.path());
      taken.push_back(key);
      return true;
    });
  });
  for (const std::string& key : taken) Lm_Info(Status::IdAlreadyUsed, key);
  return written;
}

}  // namespace pexin::library
