/*
 * Takes one sheet from the model to a saved document. WriteSheet empties the document, gives it a
 * bare file name, has the instance and net tables filled, and then saves it. Saving numbers the
 * nets and replaces the bare name with the full path. The model is changed only after that has
 * succeeded, so a sheet that fails leaves just a line in the log.
 */
#include "schematic/writer/sheet_writer.h"

#include <optional>

#include "platform/path.h"
#include "platform/text.h"
#include "platform/window.h"
#include "schematic/writer/instance_writer.h"
#include "schematic/writer/net_writer.h"
#include "shared/tieup.h"

namespace pexin::schematic {
namespace {

// The two series cover the codes 5 to 9 and 15 to 19.
constexpr std::int16_t kFirstUprightFormat = 5;
constexpr std::int16_t kFirstLyingFormat = 15;
constexpr std::int16_t kFormatsInSeries = 5;
constexpr std::size_t kNameLetters = 4;

// Empty when the sheet does not fit into the document.
std::optional<std::vector<NetPiece>> WriteSheetContents(const OpenSheet& sheet) {
  const SheetLayout& layout = sheet.run.layout;
  // The width includes a margin on both sides, because ToSheetPoint shifts every x by one margin;
  // y has none.
  sheet.document.format = SheetFormatCode(CellsToUnits(layout.Wx + 2 * kSideMargin), CellsToUnits(layout.Wy));
  sheet.document.modified = 1;
  if (!WriteComponents(sheet)) return std::nullopt;
  return WriteNets(sheet);
}

void NumberObjects(const SheetData& data) {
  if (data.nets.memory == 0 || data.nets.used == 0) return;
  const std::span nets = editor::RecordsOf<SheetNetRecord>(data.nets);
  // The table has entries but cannot be reached. This is reported, the nets stay unnumbered and
  // the saving goes on.
  if (nets.empty()) {
    constexpr std::int16_t kPlaceKnownToEditor = 1857;
    SK_IO_ReportLockFailure("sch2sc", kPlaceKnownToEditor);
    return;
  }
  // Numbering continues where the editor's counter stands: at 40, three nets get 41, 42 and 43,
  // and the counter is left at 43.
  std::int32_t number = SK_GDI_GetCounter(editor::kNetCounter);
  for (SheetNetRecord& net : nets) net.object_number = static_cast<std::uint16_t>(++number);
  SK_GDI_SetCounter(editor::kNetCounter, number);
}

// Turns the document's file name into its full path.
bool SheetDirectory(SchematicDocument& document) {
  char directory[editor::kDirectoryBufferSize] = {};
  // One byte less than the buffer is offered, so the last zero remains as the end of the text.
  if (TIEUP_GET_DIRECTORY(tieup::kSheetDirectory, directory, sizeof directory - 1) == 0) return false;
  SK_PORT_GetSchematicDirectory(directory);
  SK_PORT_CompleteDirectory(directory);
  const std::string name = platform::ToLower(platform::SplitPath(document.path).stem);
  // The name is appended without a separator, so the directory must end in one by now.
  return platform::CopyWhole(platform::ToUpper(directory) + name + ".sch", document.path);
}

bool SaveSheet(const OpenSheet& sheet, std::int16_t owner) {
  SchematicDocument& document = sheet.document;
  // The backup name is derived while the path is still the bare file name; SheetDirectory changes
  // the path below.
  SK_PORT_SetBackupPath(&document, platform::WithExtension(document.path, ".BSC").c_str());
  NumberObjects(sheet.data);
  if (!SheetDirectory(document) || document.read_only != 0 || document.borrowed != 0) return false;
  // The save call is not told which document to write, so the document has to be selected before
  // it.
  SK_TREE_SelectDocument(&document);
  if (SK_IO_SaveDocument(owner, 0, 0, 1, 1) == 0) return false;
  document.is_top_level = SK_TREE_GetLevel() == editor::kTopLevel ? 1 : 0;
  platform::SetWindowTitle(owner, platform::NamePart(document.path));
  SK_UTIL_RefreshDocument(&document, document.is_top_level);
  return true;
}

}  // namespace

bool WriteSheet(Generation& run, SheetRecord& sheet, std::int16_t owner, std::string_view netlist_path,
                SchematicDocument& document) {
  SK_UTIL_ClearDocument(&document);
  document.data = SK_UTIL_NewDocumentData();
  platform::CopyCut(SheetFileName(netlist_path, sheet.number), document.path);

  SheetData* data = editor::DataOf(document);
  // A document without data takes the same way out as a sheet that does not fit.
  auto pieces = data ? WriteSheetContents({run, sheet, document, *data}) : std::nullopt;
  if (!pieces) {
    run.services.LogLine(LoadText(Text::MemoryAllocationError), LogKind::MemoryFailure);
    return false;
  }
  if (!SaveSheet({run, sheet, document, *data}, owner)) {
    run.services.LogLine(platform::Format("Cannot create file %s", document.path), LogKind::Error);
    return false;
  }
  // By now this is the full path, since SaveSheet has rewritten it.
  sheet.object.fileName = document.path;
  run.services.LogLine(FormatText(Text::SheetCreated, document.path), LogKind::Information);
  for (NetPiece& written : *pieces) run.model.nets[written.net].pieces.push_back(std::move(written.piece));
  return true;
}

// The netlist C:\nets\amplifier.net gives _ampl007.sch for sheet 7. A path without a backslash
// gives _shee007.sch.
std::string SheetFileName(std::string_view netlist_path, int number) {
  const bool has_directory = netlist_path.find('\\') != std::string_view::npos;
  const std::string_view stem = has_directory ? platform::SplitPath(netlist_path).stem : "sheet";
  return platform::Format("_%s%03d.sch", platform::LeadingCharacters(stem, kNameLetters), number);
}

// An exact match among all formats wins. Failing that, the first format of the matching series
// that is larger in both directions is taken; a square sheet counts as lying. If none is, the
// result is format 0 when the sheet fits into it, and otherwise kFormatCount, which is no valid
// code.
std::int16_t SheetFormatCode(int width, int height) {
  for (std::int16_t code = 0; code < editor::kFormatCount; ++code) {
    const SheetFormat format = SK_GDI_GetFormat(code);
    if (format.width == width && format.height == height) return code;
  }
  const std::int16_t first = width < height ? kFirstUprightFormat : kFirstLyingFormat;
  for (std::int16_t code = first; code < first + kFormatsInSeries; ++code) {
    const SheetFormat format = SK_GDI_GetFormat(code);
    if (format.width > width && format.height > height) return code;
  }
  const SheetFormat smallest = SK_GDI_GetFormat(0);
  return smallest.width < width || smallest.height < height ? editor::kFormatCount : 0;
}

}  // namespace pexin::schematic
