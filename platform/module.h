// Libraries that are bound at run time, and where the system's files lie.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pexin::platform {

class Module {
 public:
  // "NAME" and "NAME.DLL" find libNAME.so, without case. A name without a directory is looked for beside the
  // running program and then in SystemDirectory().
  static std::optional<Module> Load(std::string_view name);

  // Null when the module does not export the name. Use as Find<decltype(Export)>("Export").
  template <typename Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(FindAddress(name));
  }

 private:
  explicit Module(void* library);
  void* FindAddress(const char* name) const;

  std::shared_ptr<void> library_;
};

// The full path of the library or program that holds this code or data; empty when none does. Pass the
// address of something that is not exported.
std::string ModuleFileName(const void* address);

// The full path of the running program.
std::string ProgramFileName();

// The directory of the system's libraries, programs and tool configuration files, with a trailing backslash.
std::string SystemDirectory();

}  // namespace pexin::platform
