// The objects' source files lie in their library's directory, which the project's other libraries share, and
// an object copied into one of them names the same file. So whoever gives up or replaces such a file asks
// the other listed libraries of that directory first.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "library/core/descriptor.h"
#include "platform/text.h"

namespace pexin::library {

class NamedSources {
 public:
  // The names that the objects of the listed libraries in `directory` give their source files, `itself`
  // aside. A library there whose names cannot be read may name anything.
  void Read(std::string_view directory, const Lib_Descr* itself = nullptr);

  bool Names(std::string_view name) const { return unreadable_ || names_.contains(name); }

 private:
  std::set<std::string, platform::LessNoCase> names_;
  bool unreadable_ = false;
};

}  // namespace pexin::library
