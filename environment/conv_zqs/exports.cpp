/*
 * Implements the exported calls that convert a netlist file, list its cell types and write a port
 * file from a binary netlist. Each runs its work inside Reporting, which shows a BadNetlist to the
 * user and turns it into the result 0. Conversion and listing share ConvertFile and its one
 * remembered result, so a listing followed by a conversion of the unchanged file parses it once.
 */
#include <algorithm>
#include <mutex>
#include <optional>

#include "environment/conv_zqs/conversion.h"
#include "platform/export_guard.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "shared/conv_zqs.h"
#include "shared/interact.h"
#include "shared/project.h"

namespace pexin::conv {
namespace {

using platform::Format;

platform::Bytes Load(std::string_view path) {
  platform::Result<platform::Bytes> bytes = platform::ReadFile(path);
  if (!bytes) throw BadNetlist(0, Format("cannot be read: %s", platform::ErrorText(bytes.error())));
  return *std::move(bytes);
}

void Store(const std::string& path, platform::ByteSpan bytes) {
  const platform::Result<> written = platform::ReplaceFile(path, bytes);
  if (!written)
    throw BadNetlist(0, Format("cannot write %s: %s", path, platform::ErrorText(written.error())));
}

// A host lists a netlist's cell types and then has it converted, so the last conversion is kept for the same
// format and bytes: the result depends on nothing else. Only conversions that succeeded are kept.
struct LastConversion {
  int16_t format = 0;
  platform::Bytes bytes;
  Conversion conversion;
};

Conversion ConvertFile(int16_t format, std::string_view path) {
  static std::mutex mutex;
  static std::optional<LastConversion> last;
  if (format != kEdif && format != kXnf) throw BadNetlist(0, Format("unknown netlist format %d", format));
  // The file is read on every call, since only a comparison of its bytes shows whether the
  // remembered conversion still applies.
  platform::Bytes bytes = Load(path);
  const std::lock_guard lock(mutex);
  if (!last || last->format != format || last->bytes != bytes) {
    // Emptied first, so that after a conversion that throws nothing is remembered and the next
    // call starts afresh.
    last.reset();
    Conversion conversion =
        Convert(format == kEdif ? ReadEdif(platform::AsText(bytes)) : ReadXnf(platform::AsText(bytes)));
    last = LastConversion{.format = format, .bytes = std::move(bytes), .conversion = std::move(conversion)};
  }
  // Returns a copy made while the lock is still held; callers can use it after another thread has
  // replaced the remembered one.
  return last->conversion;
}

void WriteBinaryNetlist(int16_t format, std::string_view path) {
  char directory[project::kPathSize];
  if (PCM_GET_PROJECT_DIR(directory) == 0) throw BadNetlist(0, "there is no current project");
  // Nothing is put between the two parts, so the directory has to bring its own trailing
  // separator. The name comes from the netlist's stem: top.edf becomes top.klr.
  const std::string target = Format("%s%s.klr", directory, platform::SplitPath(path).stem);
  if (platform::SameFile(path, target)) throw BadNetlist(0, "it would be overwritten by its own conversion");
  Store(target, netlist::Encode(ConvertFile(format, path).netlist).value());
}

void WritePortFile(std::string_view path, std::string_view extension) {
  const netlist::Decoded decoded = netlist::Decode(Load(path), {.last = netlist::Stretch::Signals});
  if (decoded.failure) throw BadNetlist(0, "not a binary netlist");
  // All names are checked before the target is touched, so a bad one leaves an existing port file
  // alone. Internal signals are exempt because the port file omits them.
  for (const auto& [name, direction] : decoded.netlist.signals) {
    const bool is_one_word = !name.empty() && name.find_first_of(" \t\r\n,=") == std::string::npos;
    if (direction != netlist::Direction::Internal && !is_one_word) {
      throw BadNetlist(0, Format("a port file cannot hold the name \"%s\"", name));
    }
  }
  const std::string target = platform::WithExtension(path, extension);
  if (platform::SameFile(path, target)) throw BadNetlist(0, "it would be overwritten by its own port file");
  Store(target, platform::AsBytes(PortFileText(decoded.netlist.signals)));
}

// 1, or 0 after telling the user what is wrong with the file.
template <typename Work>
int16_t Reporting(const char* path, Work work) {
  // Only BadNetlist is handled inside; anything else that the work throws passes on to Guard.
  return platform::Guard<int16_t>(0, [&] {
    try {
      work(platform::TextOf(path));
      return 1;
    } catch (const BadNetlist& fault) {
      const std::string line = fault.line() > 0 ? Format(", line %d", fault.line()) : "";
      const std::string text = Format("%s%s: %s", platform::TextOf(path), line, fault.what());
      const INTERACT_MSG message{interact::kSourceGeneral, interact::kBoxError, interact::kSeverityError,
                                 text.c_str()};
      INTERACT_SHOW_MESSAGE(&message);
      return 0;
    }
  });
}

}  // namespace
}  // namespace pexin::conv

namespace conv = pexin::conv;

int16_t CONV_NETLIST_TO_BINARY(int16_t format, const char* path) {
  return conv::Reporting(path, [&](std::string_view file) { conv::WriteBinaryNetlist(format, file); });
}

int16_t CONV_Write_Port_File(const char* netlist_path, const char* extension) {
  return conv::Reporting(netlist_path, [&](std::string_view file) {
    conv::WritePortFile(file, pexin::platform::TextOf(extension));
  });
}

int16_t CONV_LIST_CELL_TYPES(int16_t format, const char* path, CONV_CELL_VISITOR visit, void* context) {
  return conv::Reporting(path, [&](std::string_view file) {
    const conv::Conversion conversion = conv::ConvertFile(format, file);
    // Both vectors are indexed by the same type number. The strings handed to visit are
    // temporaries or belong to the local copy, so a visitor that wants to keep them must copy
    // them. With a null visit the file is still converted and its faults reported.
    for (size_t type = 0; visit && type < conversion.type_ports.size(); ++type) {
      visit(context, conversion.netlist.types[type].name.c_str(),
            conv::PortFileText(conversion.type_ports[type]).c_str());
    }
  });
}
