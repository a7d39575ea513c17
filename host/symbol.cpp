#include <map>

#include "host/commands.h"
#include "host/netlist_kind.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "shared/library.h"
#include "shared/project.h"
#include "shared/symbols.h"

namespace pexin::host {
namespace {

using platform::Format;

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
  const std::string binary = BinaryForm(path);
  if (binary.empty()) return false;
  const std::string stem(platform::SplitPath(path).stem);
  return CREATENETLISTSYMBOL(binary.c_str(), PCM_GET_WORK_LIB_ID(), stem.c_str(), SymbolName(path).c_str(),
                             nullptr, nullptr) == 1;
}

bool FromModuleFile(const std::string& path) { return CREATELOGIBLOXLID(0, path.c_str()) == 1; }

Maker MakerFor(std::string_view path) {
  const std::string_view extension = platform::SplitPath(path).extension;
  if (platform::EqualsNoCase(extension, ".asx")) return FromPortFile;
  if (platform::EqualsNoCase(extension, ".mod")) return FromModuleFile;
  const bool netlist =
      platform::EqualsNoCase(extension, ".klr") || KindOf(path) != schematic::NetlistKind::Binary;
  return netlist ? FromNetlist : nullptr;
}

// The work library's objects, each name with its key. A symbol that is rebuilt is a new object.
using Contents = std::map<std::string, int32_t>;

Contents WorkLibraryContents() {
  Contents contents;
  const int16_t library = PCM_GET_WORK_LIB_ID();
  LM_OBJ_INFO object{};
  for (LM_STATUS status = LM_GET_FIRST_OBJ(library, &object, kLmStoredOrder);
       status == kLmOk && object.key != 0; status = LM_GET_NEXT_OBJ(library, &object)) {
    contents.emplace(platform::FieldText(object.name), int32_t{object.key});  // copied: the record is packed
  }
  LM_CLOSE_FILES();
  return contents;
}

// A symbol made from a netlist stores the netlist with it, also when the symbol stays as it was.
std::string WhatBecameOf(std::string_view name, const Contents& before, const Contents& after,
                         bool stores_netlist) {
  for (const auto& [object, key] : after) {
    const auto earlier = before.find(object);
    if (earlier == before.end()) return Format("made the symbol %s in the work library", object);
    if (earlier->second != key) return Format("rebuilt the symbol %s in the work library", object);
  }
  return Format(stores_netlist ? "the symbol %s is unchanged; the netlist was stored with it"
                               : "the symbol %s is unchanged",
                name);
}

Outcome MakeSymbol(const std::string& path) {
  const auto fail = [&path](std::string_view reason) {
    return Fail(Format("%s: %s", platform::NamePart(path), reason));
  };
  const Maker make = MakerFor(path);
  if (!platform::FileExists(path)) {
    const std::string reason = WhyNoFile(path);
    return fail(reason.empty() ? "no such file" : reason);
  }
  if (!make) {
    return fail(
        "not a port file (.asx), a module file (.mod) or a netlist (EDIF .edf, XNF .xnf or binary .klr)");
  }
  // A module file names its symbol inside, and the library tells when that name is too long.
  const std::string name = SymbolName(path);
  if (make != FromModuleFile && name.size() >= kLmNameSize) {
    return fail(Format("no symbol was made: an object's name holds at most %d characters, and %s has %d",
                       kLmNameSize - 1, name, name.size()));
  }
  const Contents before = WorkLibraryContents();
  if (!make(path)) return fail("no symbol was made");
  PrintResult(Format("%s: %s", platform::NamePart(path),
                     WhatBecameOf(name, before, WorkLibraryContents(), make == FromNetlist)));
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
