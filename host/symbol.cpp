#include "host/commands.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "shared/project.h"
#include "shared/symbols.h"

namespace pexin::host {
namespace {

// Answers whether the work library now holds the file's symbol.
using Maker = bool (*)(const std::string& path);

// Port files and netlists give their symbol its name and its label.
std::string SymbolName(std::string_view path) { return platform::ToUpper(platform::SplitPath(path).stem); }

bool FromPortFile(const std::string& path) {
  const std::string stem(platform::SplitPath(path).stem);
  const std::string directory(platform::DirectoryPart(path));
  return CREATESYMBOL(PCM_GET_WORK_LIB_ID(), stem.c_str(), directory.c_str(), SymbolName(path).c_str(), 0, 0,
                      nullptr) == 1;
}

bool FromNetlist(const std::string& path) {
  const std::string stem(platform::SplitPath(path).stem);
  return CREATENETLISTSYMBOL(path.c_str(), PCM_GET_WORK_LIB_ID(), stem.c_str(), SymbolName(path).c_str(),
                             nullptr, nullptr) == 1;
}

bool FromModuleFile(const std::string& path) { return CREATELOGIBLOXLID(0, path.c_str()) == 1; }

Maker MakerFor(std::string_view path) {
  const std::string_view extension = platform::SplitPath(path).extension;
  if (platform::EqualsNoCase(extension, ".asx")) return FromPortFile;
  if (platform::EqualsNoCase(extension, ".klr")) return FromNetlist;
  return platform::EqualsNoCase(extension, ".mod") ? FromModuleFile : nullptr;
}

Outcome MakeSymbol(const std::string& path) {
  const auto fail = [&path](const char* reason) {
    return Fail(platform::Format("%s: %s", platform::NamePart(path), reason));
  };
  const Maker make = MakerFor(path);
  if (!platform::FileExists(path)) return fail("no such file");
  if (!make) return fail("not a port file (.asx), a module file (.mod) or a binary netlist (.klr)");
  if (!make(path)) return fail("no symbol was made");
  PrintResult(platform::Format("%s: the symbol is in the work library", platform::NamePart(path)));
  return Outcome::kDone;
}

}  // namespace

Outcome MakeSymbols(const std::vector<std::string>& files) {
  Outcome outcome = Outcome::kDone;
  for (const std::string& file : files) {
    if (MakeSymbol(file) != Outcome::kDone) outcome = Outcome::kFailed;
  }
  return outcome;
}

}  // namespace pexin::host
