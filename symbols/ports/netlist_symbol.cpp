/*
 * Makes a symbol from a netlist, taken from a given file or from the object itself, whose netlist
 * is first copied into a temporary directory. Both ways meet in CreateFromFile: the converter
 * turns the netlist into a port file, CreateSymbolFromPortFile builds the symbol from that, and
 * the netlist, comment and earlier attributes go to the object unless they were already stored
 * along with the symbol. FindObject and FindNetlist leave the library files for their callers to
 * close.
 */
#include "symbols/ports/netlist_symbol.h"

#include <algorithm>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/scope_exit.h"
#include "platform/user_interface.h"
#include "platform/window.h"
#include "shared/conv_zqs.h"
#include "shared/file.h"
#include "shared/library.h"
#include "shared/symbols.h"
#include "shared/tieup.h"
#include "symbols/attributes.h"
#include "symbols/messages.h"
#include "symbols/ports/port_symbol.h"
#include "symbols/symbol_store.h"

namespace pexin::symbols {
namespace {

constexpr char kNetlistExtension[] = ".KLR";
constexpr size_t kCopyPiece = 32000;
constexpr platform::FileHandle kNoHandle = -1;

template <typename... Arguments>
bool Fail(const char* message, const Arguments&... arguments) {
  ShowMessage(platform::Format(message, arguments...), Level::NetlistError);
  return false;
}

// The guard closes the library files on whichever path the scope is left. Keep it in a named
// variable: an unnamed temporary would close them at once, before the lookups.
auto ClosingLibraries() {
  return platform::ScopeExit([] { LM_CLOSE_FILES(); });
}

// Sets `library` to the one in which the object was found.
std::optional<int32_t> FindObject(int16_t& library, std::string name) {
  int32_t key = 0;
  if (name.empty() || LM_GET_OBJECT_ID(&library, name.data(), &key) != kLmOk) return std::nullopt;
  return key;
}

// Where an object's netlist lies in its library's netlist file.
struct NetlistExtent {
  int32_t offset = 0;
  int32_t size = 0;
};

// The library comes by value, so a change that the call makes to it does not reach the caller.
// CopyStoredNetlist therefore settles the library with FindObject first.
std::optional<NetlistExtent> FindNetlist(int16_t library, const std::string& name) {
  NetlistExtent extent;
  int32_t key = 0;
  LM_MODEL_KIND kind = kLmModelNotFound;
  const LM_STATUS status =
      LM_GET_MODEL_NETLIST_INFO(&library, name.c_str(), &key, nullptr, nullptr, &extent.offset, &extent.size,
                                &kind, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (status != kLmOk) return std::nullopt;
  return extent;
}

bool HasNetlist(int16_t library, const std::string& name) {
  const auto closing = ClosingLibraries();
  // A failed lookup counts as size 0, like an object whose netlist is empty.
  return FindNetlist(library, name).value_or(NetlistExtent()).size > 0;
}

bool CopyNetlistToTempFile(platform::File& source, size_t size, std::string_view path) {
  auto copy = platform::File::Open(path, platform::Access::kWrite, platform::Creation::kCreateNew);
  if (!copy) return false;
  platform::Bytes piece;
  // A size of 70000 is copied as 32000, 32000 and 6000 bytes. The step expression runs after the
  // body, so it subtracts the piece just copied. A short read fails the copy; size 0 succeeds and
  // leaves an empty file.
  for (size_t left = size; left > 0; left -= piece.size()) {
    piece.resize(std::min(left, kCopyPiece));
    if (source.Read(piece).value_or(0) != piece.size() || !copy->Write(piece)) return false;
  }
  // The copy counts as made only if closing it succeeds too.
  return static_cast<bool>(copy->Close());
}

// Sets `library` to the one in which the object was found.
bool CopyStoredNetlist(int16_t& library, const std::string& name, std::string_view path) {
  const auto closing = ClosingLibraries();
  const auto fail = [&](const char* message) {
    LM_CLOSE_FILES();  // The message may stay on the screen for long.
    return Fail(message, name, library);
  };
  // This has to come first: it may switch `library`, and the extent is an offset into the netlist
  // file of that same library.
  if (!FindObject(library, name)) return fail(text::kNoObject);
  const auto extent = FindNetlist(library, name);
  // A negative size must stop here, since it would become a huge size_t in the copy.
  if (!extent || extent->size < 0) return fail(text::kNoNetlistInfo);
  platform::FileHandle handle = kNoHandle;
  if (LM_GET_NETLIST(library, &handle) != kLmOk) return fail(text::kNoNetlist);
  auto source = platform::File::FromHandle(handle);
  if (!source) return fail(text::kWrongHandle);
  if (!source->Seek(extent->offset)) return fail(text::kWrongSeek);
  return CopyNetlistToTempFile(*source, extent->size, path);
}

PropertyList AttributesOfExistingObject(const SymbolRequest& request) {
  const auto closing = ClosingLibraries();
  // A copy, because the lookup may switch it to the library that holds the object. The attributes
  // are read from there, and the request stays as it was.
  int16_t library = request.library;
  return FindObject(library, request.name) ? ReadStoredAttributes(library, request.name) : PropertyList();
}

// Answers the object's key.
std::optional<int32_t> AttachNetlist(int16_t library, const std::string& name, const std::string& path,
                                     const std::optional<std::string>& comment) {
  const auto closing = ClosingLibraries();
  const auto key = FindObject(library, name);
  if (!key || LM_PUT_NETLIST(nullptr, library, *key, path.c_str()) != kLmOk) return std::nullopt;
  // An empty comment is still written; only an absent one skips the call.
  if (comment) LM_PUT_OBJ_COMMENT(library, *key, comment->c_str());
  return key;
}

// Where the converter writes the port file of a netlist.
std::string PortFileOf(std::string_view netlist) {
  return platform::WithExtension(netlist, kPortFileExtension);
}

void NotifySymbolCreated(int16_t library, int32_t key) {
  const platform::WindowHandle window = TIEUP_GET_WINDOW(tieup::kSymbolListenerWindow);
  // The message is posted, so creation does not wait for the listener to handle it.
  if (platform::IsWindow(window))
    platform::Post(window, {.id = WM_SYMBOL_CREATED, .first = library, .second = key});
}

bool CreateFromFile(const SymbolRequest& request, const std::string& path,
                    const std::optional<std::string>& comment) {
  // An object that had no symbol yet may be replaced without CreateSymbol's knowing of its attributes.
  const PropertyList held = AttributesOfExistingObject(request);
  if (CONV_Write_Port_File(path.c_str(), kPortFileExtension) != 1) return Fail(text::kNoPortFile);
  const platform::WaitCursor wait;
  const NetlistParts parts{.path = path, .comment = comment, .held = held};
  const SymbolOutcome outcome = CreateSymbolFromPortFile(request, PortFileOf(path), &parts);
  LM_CLOSE_FILES();
  if (!outcome.library) return Fail(text::kNoSymbol, request.name);
  int16_t library = *outcome.library;
  std::optional<int32_t> key;
  // The attributes, netlist and comment were stored with the symbol, so only the key for the
  // notification is still needed.
  if (outcome.complete) {
    const auto closing = ClosingLibraries();
    key = FindObject(library, request.name);
  } else {
    // This branch also serves a stored symbol that already matches the ports: its image stays, yet
    // its object receives this netlist and comment.
    RestoreAttributes({library, request.name}, held);
    key = AttachNetlist(library, request.name, path, comment);
  }
  if (key) NotifySymbolCreated(library, *key);
  // False can also mean that the symbol was stored but its netlist could not be attached.
  return key.has_value();
}

bool CreateFromStoredNetlist(const SymbolRequest& request, const std::optional<std::string>& comment) {
  auto directory = platform::TemporaryDirectory::Create();
  const std::string file_name = request.name + kNetlistExtension;
  // The object's name becomes a file name here, so it must be one that cannot lead out of the
  // directory.
  if (!directory || !platform::IsPlainName(file_name)) return false;
  const std::string path = directory->path() + file_name;
  int16_t library = request.library;
  if (!CopyStoredNetlist(library, request.name, path)) return false;
  // Asked of the library where the object was found, and before anything is replaced. A netlist of
  // size 0 also copies successfully, and then there is nothing to lose.
  const bool had_netlist = HasNetlist(library, request.name);
  if (CreateFromFile(request, path, comment)) return true;

  // A symbol that moved in from another library gets the netlist only after the old object, and the netlist
  // with it, was deleted.
  if (had_netlist && !HasNetlist(library, request.name)) {
    // The temporary copy is now the netlist that remains, so its directory must outlive this
    // function; the message gives its path.
    directory->Keep();
    FILE_DELETE(PortFileOf(path).c_str());
    return Fail(text::kNetlistKept, request.name, path);
  }
  return false;
}

}  // namespace

bool CreateNetlistSymbol(const SymbolRequest& request, const std::optional<std::string>& netlist_file,
                         const std::optional<std::string>& comment) {
  if (!CheckSymbolName(request.name)) return Fail(text::kNoSymbol, request.name);
  if (!netlist_file) return CreateFromStoredNetlist(request, comment);
  if (FILE_EXISTS(netlist_file->c_str()) == 0) return Fail(text::kNoNetlistFile, *netlist_file);
  return CreateFromFile(request, *netlist_file, comment);
}

}  // namespace pexin::symbols
