#include "library/param_list/param_list.h"

#include <algorithm>
#include <array>
#include <utility>

#include "library/param_list/param_text.h"
#include "platform/format.h"
#include "platform/text.h"
#include "shared/interact.h"
#include "shared/library.h"
#include "shared/memory.h"

namespace pexin::library {
namespace {

using platform::EqualsNoCase;
using platform::Format;

constexpr size_t kMaxReport = 199;

void Lm_Report(const ParamListOptions& options, std::string_view text) {
  const std::string cut(text.substr(0, kMaxReport));
  const INTERACT_MSG message{interact::kSourceLibraryManager, interact::kBoxError, interact::kSeverityError,
                             cut.c_str()};
  options.show_message(&message);
}

void ReportFailedRead(const ParamListOptions& options, LM_STATUS status) {
  Lm_Report(options, Format("LM_Get_Simple_Object return %d", status));
}

// The library manager may write into the name that it is given.
std::array<char, kLmNameSize> NameBuffer(std::string_view name) {
  std::array<char, kLmNameSize> buffer{};
  platform::CopyCut(name, buffer);
  return buffer;
}

template <typename Entries>
auto FindExactly(Entries& entries, std::string_view pin, std::string_view name) {
  return std::ranges::find_if(entries, [&](const Param_Entry& entry) {
    return EqualsNoCase(entry.name, name) && EqualsNoCase(entry.pin, pin);
  });
}

}  // namespace

Param_List::Param_List(int16_t library_id, std::string_view object_name, ParamListOptions options)
    : options_(options), library_id_(library_id), object_name_(object_name) {
  uint16_t size = 0;
  void* text = nullptr;
  read_status_ = LM_GET_SIMPLE_OBJECT(&library_id_, NameBuffer(object_name_).data(), &size, &text, &key_);
  const memory::UniqueBlock<char> owned_text(static_cast<char*>(text));
  if (options_.close_files) LM_CLOSE_FILES();
  if (read_status_ != kLmOk) {
    if (options_.report_failed_read) ReportFailedRead(options_, read_status_);
    return;
  }

  Parse({owned_text.get(), size});
}

Param_List::Param_List(std::string& draft, std::string_view object_name, ParamListOptions options)
    : options_(options), library_id_(0), object_name_(object_name), draft_(&draft) {
  Parse(draft);
}

void Param_List::Parse(std::string_view text) {
  ParsedParamText parsed = ParseParamText(text);
  for (const std::string_view complaint : parsed.complaints) Lm_Report(options_, complaint);
  entries_ = std::move(parsed.entries);
  loaded_ = !text.empty();
}

const Param_Entry* Param_List::Find_Entry(std::string_view pin, std::string_view name) const {
  if (!loaded_) return nullptr;
  auto found = FindExactly(entries_, pin, name);
  if (found == entries_.end() && pin.empty()) {
    found = std::ranges::find_if(entries_,
                                 [&](const Param_Entry& entry) { return EqualsNoCase(entry.name, name); });
  }
  return found == entries_.end() ? nullptr : &*found;
}

void Param_List::Put_Entry(Param_Entry entry) {
  const auto found = loaded_ ? FindExactly(entries_, entry.pin, entry.name) : entries_.end();
  if (found == entries_.end()) {
    entries_.push_back(std::move(entry));
  } else {
    *found = std::move(entry);
  }
}

bool Param_List::Save() {
  // An object that was not there had no list to lose; the write says whether it is there now.
  if (read_status_ != kLmOk && read_status_ != kLmNameNotFound) {
    ReportFailedRead(options_, read_status_);
    return false;
  }

  std::string text;
  for (const Param_Entry& entry : entries_) {
    if (!IsStorable(entry)) {
      Lm_Report(options_,
                Format("Attributes of '%s' not saved: a text is too long or holds a separator in '%s'",
                       object_name_, entry.name));
      return false;
    }
    text += Format_Entry(entry);
  }
  if (text.size() > UINT16_MAX) {
    Lm_Report(options_, Format("Attributes of '%s' not saved: the list is longer than %d bytes", object_name_,
                               UINT16_MAX));
    return false;
  }

  if (draft_) {
    *draft_ = std::move(text);
    return true;
  }
  const LM_STATUS status = LM_PUT_SIMPLE_OBJECT(nullptr, library_id_, NameBuffer(object_name_).data(),
                                                static_cast<uint32_t>(text.size()), text.data(), &key_);
  if (status != kLmOk) Lm_Report(options_, Format("LM_Put_Simple_Object return %d", status));
  if (options_.close_files) LM_CLOSE_FILES();
  return status == kLmOk;
}

}  // namespace pexin::library
