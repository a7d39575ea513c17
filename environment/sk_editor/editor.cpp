// Stands in for the schematic editor's modules. It has one document and no window: it records what it is
// given and saves that as a sheet file.
#include <array>
#include <map>
#include <optional>
#include <utility>

#include "environment/sk_editor/draft.h"
#include "platform/export_guard.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "shared/interact.h"
#include "shared/library.h"
#include "shared/sheet_tables.h"
#include "shared/sklm_bin.h"
#include "shared/symbol_image.h"
#include "shared/tieup.h"

namespace pexin::editor {
namespace {

// Only the sizes and pins of loaded symbols are cut to this grid; positions from the document's
// tables are taken as they are.
constexpr int kGrid = 20;
constexpr std::int16_t kStatusError = 1;

// Upright, at 200 units to the inch.
constexpr std::array<SheetFormat, kFormatCount / 2> kFormats = {{
    {1654, 2339},
    {2339, 3307},
    {3307, 4677},
    {4677, 6622},
    {6622, 9362},  // A4 to A0
    {1700, 2200},
    {2200, 3400},
    {3400, 4400},
    {4400, 6800},
    {6800, 8800},  // A to E
}};

// The state that all exports share. Clearing the document resets the draft and the selection, but
// the counters, the symbols and the save listener stay.
struct Editor {
  Draft draft;
  // Not owned: the document must stay alive until another is selected or SK_UTIL_ClearDocument
  // resets this.
  SchematicDocument* selected = nullptr;
  // An entry without a value records that the symbol could not be loaded, so that it is not tried
  // again until SK_IO_ShowStatus empties the map.
  std::map<std::pair<std::int16_t, std::int32_t>, std::optional<sheet::Instance>>
      symbols;  // By library and key.
  std::map<std::int16_t, std::int32_t> counters;
  void (*save_listener)(void*, const char*) = nullptr;
  void* listener_context = nullptr;
};

Editor& TheEditor() {
  static Editor editor;
  return editor;
}

void Log(std::int16_t kind, const std::string& text) {
  INTERACT_LOG_LINE(kind, "SK_IO", nullptr, text.c_str());
}

// Integer division cuts toward zero: 57 becomes 40, and -15 becomes 0.
int OnGrid(int units) { return units / kGrid * kGrid; }

std::optional<sheet::Instance> LoadSymbol(std::int16_t library, std::int32_t key) {
  const platform::GlobalBlock block(SKLM_Get_Symbol(nullptr, nullptr, &key, &library));
  // Comes before the decoding, so the files are closed for an unreadable symbol too.
  LM_CLOSE_FILES();
  const std::optional<SymbolImage> image = DecodeSymbolImage(block.bytes(), ImageForm::Read);
  if (!image) return std::nullopt;
  sheet::Instance symbol{.width = OnGrid(image->width), .height = OnGrid(image->height)};
  for (const SymbolImagePin& pin : image->pins) {
    const SymbolPoint at = image->PlaceOf(pin);
    symbol.pins.push_back({pin.name, {OnGrid(at.x), OnGrid(at.y)}});
  }
  return symbol;
}

// Loads a symbol at its first use and answers from the map afterwards. The reference holds while
// other symbols are added, since map entries do not move, but not beyond the clearing in
// SK_IO_ShowStatus.
const std::optional<sheet::Instance>& SymbolOf(const SheetInstance& instance) {
  const auto [entry, is_new] = TheEditor().symbols.try_emplace({+instance.library, +instance.key});
  if (is_new) entry->second = LoadSymbol(instance.library, instance.key);
  return entry->second;
}

// Documents name the schematic directory in upper case, and the host may have two that differ only in case.
std::string PathToSave(const SchematicDocument& document) {
  char directory[kDirectoryBufferSize] = {};
  SK_PORT_GetSchematicDirectory(directory);
  const std::string_view path = platform::FieldText(document.path);
  // A path elsewhere is kept as it is. Within the schematic directory only the directory's
  // spelling changes: if it is configured as Sheets, SHEETS/ONE becomes Sheets/ONE.
  if (!platform::EqualsNoCase(platform::DirectoryPart(path), directory)) return std::string(path);
  return platform::JoinPath(directory, platform::NamePart(path));
}

// Assembles the sheet, writes it and tells the listener, in that order. On failure the reason is
// logged, the document stays marked as modified and the listener hears nothing.
bool Save(SchematicDocument& document) {
  const Editor& editor = TheEditor();
  const std::string path = PathToSave(document);
  const SheetData* data = DataOf(document);
  const auto sheet = data ? editor.draft.Assemble(*data, SK_GDI_GetFormat(document.format)) : std::nullopt;
  // Nothing is written unless the sheet could be assembled, so an inconsistent one leaves the
  // existing file alone.
  const platform::Result<> saved =
      sheet ? platform::ReplaceFile(path, sheet::Encode(*sheet)) : platform::Error::kInvalid;
  if (!saved) {
    const std::string_view reason = sheet ? platform::ErrorText(saved.error()) : "the sheet is inconsistent";
    Log(interact::kLogError, platform::Format("%s: %s", path, reason));
    return false;
  }
  document.modified = 0;
  // The path belongs to this call; a listener that needs it later has to copy it.
  if (editor.save_listener) editor.save_listener(editor.listener_context, path.c_str());
  return true;
}

}  // namespace

// ---- The exports ----

extern "C" {

void SK_UTIL_ClearDocument(SchematicDocument* document) {
  // The table blocks go first, because their handles are stored in the data block that is freed
  // after them.
  if (const SheetData* data = DataOf(*document)) {
    for (const SheetBlock& block : {data->instances, data->connections, data->wires, data->nets}) {
      platform::FreeGlobal(block.memory);
    }
    platform::FreeGlobal(document->data);
  }
  // Without this the document would still refer to the freed block.
  document->data = 0;
  // Ids start again at 0 with the new draft, so those from before no longer count.
  TheEditor().draft = {};
  TheEditor().selected = nullptr;
}

std::uint16_t SK_UTIL_NewDocumentData() {
  return platform::Guard<std::uint16_t>(
      0, [] { return platform::AllocateGlobal(platform::Bytes(sizeof(SheetData))); });
}

void SK_UTIL_RefreshDocument(SchematicDocument*, std::int16_t) {}

SheetFormat SK_GDI_GetFormat(std::int16_t format) {
  // The empty size makes Draft::Assemble refuse the sheet.
  if (format < 0 || format >= kFormatCount) return {};
  // The second half of the numbers means the same formats lying on their side. With ten upright
  // ones, format 12 takes entry 2, 3307 by 4677, and returns it as 4677 by 3307.
  const SheetFormat upright = kFormats[format % kFormats.size()];
  return format < std::ssize(kFormats) ? upright : SheetFormat{upright.height, upright.width};
}

std::int32_t SK_GDI_GetCounter(std::int16_t counter) {
  // A counter that was never set is created here and reads as 0.
  return platform::Guard<std::int32_t>(0, [&] { return TheEditor().counters[counter]; });
}

void SK_GDI_SetCounter(std::int16_t counter, std::int32_t value) {
  platform::Guard([&] { TheEditor().counters[counter] = value; });
}

// Sheet files are flat, so every type is a leaf and every sheet a top.
std::int16_t SK_HIER_RegisterType(const char*, const char*, std::int32_t*, std::int16_t*) { return 0; }
std::int16_t SK_TREE_GetLevel() { return kTopLevel; }

std::int16_t SK_LIBR_PlaceInstance(std::int16_t, SchematicDocument*, SheetData*, SheetInstance* instance,
                                   const char* type_name, const char* instance_name) {
  return platform::Guard<std::int16_t>(0, [&] {
    const std::optional<sheet::Instance>& symbol = SymbolOf(*instance);
    // A symbol that could not be loaded still gets an instance, without pins, and thus a valid id;
    // the result of 0 reports the failure. A connection to one of its pins later makes the sheet
    // inconsistent. The names go into a copy, so the shared symbol stays unnamed.
    sheet::Instance named = symbol.value_or(sheet::Instance{});
    named.name = platform::TextOf(instance_name);
    named.type = platform::TextOf(type_name);
    // Draft::AddInstances finds the announced instance again by this id in the record.
    instance->id = TheEditor().draft.AddInstance(std::move(named));
    return symbol.has_value();
  });
}

// Sheet files do not say which attributes are shown.
void SK_LIBR_SetAttributeFlags(SchematicDocument*, SheetData*, SheetInstance*, std::int16_t,
                               const std::uint8_t*, std::int16_t) {}

void SK_LIBR_SetAttributeTexts(SchematicDocument*, SheetData*, SheetInstance*, std::int16_t id,
                               const char* texts, std::int16_t, std::int16_t size, std::int16_t) {
  platform::Guard([&] {
    // A negative size is read as 0, which gives no attributes.
    platform::ByteReader in(platform::AsBytes({texts, static_cast<std::size_t>(std::max(0, +size))}));
    std::vector<std::string> attributes;
    // The first empty text ends the list: "A", "B", "", "C" gives only A and B.
    for (std::string_view text = in.Text(); !text.empty(); text = in.Text()) attributes.emplace_back(text);
    TheEditor().draft.SetAttributes(id, std::move(attributes));
  });
}

void SK_CONN_AddName(SchematicDocument*, SheetData*, SheetNetRecord* nets, SheetNetRecord* net,
                     const char* name, SheetPoint position, std::int16_t kind, std::int16_t direction,
                     std::int16_t orientation, std::uint8_t* name_tag) {
  using Kind = sheet::Connection::Kind;
  *name_tag = 0;
  platform::Guard([&] {
    // `net` must point into the array that starts at `nets`. The index has to match the record's
    // place in the net table, as assembling looks names up by it.
    const auto index = static_cast<std::size_t>(net - nets);
    sheet::NamedPoint label{std::string(platform::TextOf(name)), {position.x, position.y}};
    // A wire label belongs to the net as a whole; a port or a label end belongs to a connection
    // and is found by its position.
    if (kind == SheetConnection::kWireLabel) return TheEditor().draft.AddWireLabel(index, std::move(label));
    TheEditor().draft.AddNamedEnd(index, {.kind = kind == SheetConnection::kPort ? Kind::Port : Kind::Label,
                                          .at = label.at,
                                          .name = std::move(label.name),
                                          .orientation = orientation,
                                          .direction = direction});
  });
}

void SK_PORT_GetSchematicDirectory(char* directory) {
  // The caller's buffer must have room for kDirectoryBufferSize characters. A result of 0 leaves
  // an empty text in it.
  if (TIEUP_GET_DIRECTORY(tieup::kSheetDirectory, directory, kDirectoryBufferSize - 1) == 0)
    *directory = '\0';
}

void SK_PORT_CompleteDirectory(char* directory) { ADD_BACKSLASH(directory); }

// A sheet file is replaced in one step, which needs no backup.
void SK_PORT_SetBackupPath(SchematicDocument*, const char*) {}

void SK_TREE_SelectDocument(SchematicDocument* document) { TheEditor().selected = document; }

std::int16_t SK_IO_SaveDocument(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
  // Works on the document selected last, whatever the arguments are. Without a selection the
  // result is 0, as for a failed save.
  return platform::Guard<std::int16_t>(0, [] { return TheEditor().selected && Save(*TheEditor().selected); });
}

void SK_IO_ShowStatus(std::int16_t, std::int16_t kind, const char* text, std::int16_t) {
  // A generation begins and ends with a status, and between two of them the libraries may change.
  TheEditor().symbols.clear();
  INTERACT_LOG_LINE(kind == kStatusError ? interact::kLogError : interact::kLogInformation, "SK_IO", nullptr,
                    text);
}

void SK_IO_ReportLockFailure(const char* source, std::int16_t line) {
  platform::Guard(
      [&] { Log(interact::kLogError, platform::Format("Cannot lock memory (%s, line %d)", source, line)); });
}

// There is one listener at a time: a new one replaces the old, and null turns the notice off. The
// context is handed back as it came, so it must stay valid as long as the listener uses it.
void SK_IO_SetSaveListener(void (*listener)(void* context, const char* path), void* context) {
  TheEditor().save_listener = listener;
  TheEditor().listener_context = context;
}

}  // extern "C"
}  // namespace pexin::editor
