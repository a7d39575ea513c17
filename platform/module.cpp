/*
 * Loads shared libraries by their DOS-style names and tells which file a piece of code came from.
 * Module::Load tries one file name in each candidate directory and wraps the handle that dlopen
 * gives. ModuleHostPath does the reverse, from an address to a host path, and from this library's
 * own path follows SystemDirectory.
 */
#include "platform/module.h"

#include <dlfcn.h>
#include <link.h>

#include "platform/file.h"
#include "platform/internal/host_file.h"
#include "platform/path.h"
#include "platform/text.h"

namespace pexin::platform {
namespace {

// Its address is used as well as its text: being internal to this library, it leads ModuleHostPath
// to the library's own file.
constexpr char kRunningProgram[] = "/proc/self/exe";

std::string ModuleHostPath(const void* address) {
  Dl_info info = {};
  link_map* module = nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) == 0) return {};
  // The loader records the main program under an empty name, hence the detour through /proc.
  return internal::RealPath(*module->l_name == '\0' ? kRunningProgram : module->l_name);
}

// Taken at load, since the loader may know this library by a path relative to the working directory of that
// time.
const std::string kPlatformHostPath = ModuleHostPath(kRunningProgram);

// "TOOLS" and "TOOLS.DLL" both give "libTOOLS.so"; "libtools.so" stays as it is.
std::string LibraryFileName(std::string_view name) {
  if (name.ends_with(".so")) return std::string(name);
  if (EndsWithNoCase(name, ".dll")) name = WithoutExtension(name);
  return std::string("lib").append(name).append(".so");
}

}  // namespace

// Copies of a Module share the handle, and the last one to go calls dlclose.
Module::Module(void* library) : library_(library, dlclose) {}

std::optional<Module> Module::Load(std::string_view name) {
  // A name with a directory is looked for there and nowhere else.
  std::vector<std::string> directories = {std::string(DirectoryPart(name))};
  if (directories.front().empty()) {
    directories = {FromHostPath(internal::ParentOf(internal::RealPath(kRunningProgram))), SystemDirectory()};
  }
  for (const std::string& directory : directories) {
    const std::string path = JoinPath(directory, LibraryFileName(NamePart(name)));
    // A file that exists but that dlopen refuses does not end the search either.
    if (!FileExists(path)) continue;
    // The code stays mapped: windows and toolkit objects may still point into it.
    if (void* library = dlopen(ToHostPath(path)->c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
      return Module(library);
    }
  }
  return std::nullopt;
}

void* Module::FindAddress(const char* name) const { return dlsym(library_.get(), name); }

std::string ModuleFileName(const void* address) {
  const std::string host_path = ModuleHostPath(address);
  return host_path.empty() ? "" : FromHostPath(host_path);
}

std::string ProgramFileName() { return FromHostPath(internal::RealPath(kRunningProgram)); }

std::string SystemDirectory() { return WithBackslash(FromHostPath(internal::ParentOf(kPlatformHostPath))); }

}  // namespace pexin::platform
