/*
 * Turns a netlist into saved schematic sheets and tells the user how it went. The import asks for
 * a file, converts it to the binary form if needed and passes it on to GenerateSchematic. That
 * reads the netlist into a Generation, which the later steps share: sheets are placed, connected
 * and written one at a time, and then the missing connections are reported.
 */
#include "schematic/driver.h"

#include <new>

#include "platform/path.h"
#include "platform/user_interface.h"
#include "schematic/layout/connection_report.h"
#include "schematic/layout/placement.h"
#include "schematic/layout/wireless.h"
#include "schematic/model/host_frontend.h"
#include "schematic/options/dialogs.h"
#include "schematic/options/options.h"
#include "schematic/project_directory.h"
#include "schematic/reader/netlist_reader.h"
#include "schematic/router/router.h"
#include "schematic/writer/sheet_writer.h"
#include "shared/conv_zqs.h"

namespace pexin::schematic {
namespace {

constexpr std::string_view kVersion = "2.0.2.87";

enum StatusKind : std::int16_t { kStatusError = 1, kStatusInformation = 4 };

void ShowStatus(StatusKind kind, const std::string& text) {
  SK_IO_ShowStatus(editor::kGeneratorStatus, kind, text.c_str(), kind);
}

void ShowFatal(Frontend& frontend, const std::string& text) {
  frontend.Log(LogKind::Error, text);
  frontend.ShowError(text);
}

// Returns whether every sheet was saved.
bool GenerateSheets(Generation& run, std::int16_t owner, const std::string& path,
                    SchematicDocument& document) {
  Placer placer(run);
  bool all_saved = true;
  // The test comes last, so even a netlist with nothing to place gets one sheet.
  do {
    SheetRecord& sheet = run.model.AddSheet();
    placer.PlaceSheet(sheet);
    if (run.layout.Wireless) {
      ConnectWireless(run, sheet);
    } else {
      RouteWiredSheet(run, sheet);
    }
    // A failed save is remembered but does not stop the remaining sheets.
    if (!WriteSheet(run, sheet, owner, path, document)) all_saved = false;
  } while (!placer.AllPlaced());
  return all_saved;
}

void TellOutcome(Generation& run, bool succeeded) {
  run.services.progress().Close();
  run.services.LogLine(LoadText(Text::HowToView), LogKind::Information);
  for (const SheetRecord& sheet : run.model.sheets) {
    // A sheet without a file name is left out of the list.
    if (!sheet.object.fileName.empty()) run.services.LogLine(sheet.object.fileName, LogKind::Information);
  }
  const std::string text = LoadText(succeeded ? Text::Completed : Text::CompletedWithErrors);
  ShowStatus(succeeded ? kStatusInformation : kStatusError, text);
  platform::User().ShowMessage({.caption = succeeded ? kSuccessCaption : "ERROR", .text = text});
}

}  // namespace

void ImportSchematicFromNetlist(std::int16_t owner, SchematicDocument& document) {
  CurrentOptions().ReadOptions();
  // GenerateSchematic reads the options again but does not apply the sheet size, so that happens
  // here.
  CurrentOptions().ApplySheetSize();
  std::string directory = GetProjectDirectory().value_or("\\");
  // Drops the final backslash, which the format below puts back; the fallback becomes an empty
  // string. The directory must not be empty here.
  directory.pop_back();
  const std::optional<NetlistChoice> choice = AskNetlistFile(owner, directory);
  if (!choice) return;

  HostFrontend frontend;
  std::string path = choice->path;
  frontend.Log(LogKind::Information, FormatText(Text::Banner, kVersion));
  ShowStatus(kStatusInformation, FormatText(Text::GenerationFrom, path));
  // A path without any dot is used as it is, whatever kind was chosen.
  if (choice->kind != NetlistKind::Binary && path.find('.') != std::string::npos) {
    frontend.Log(LogKind::Information, FormatText(Text::Conversion, path));
    if (CONV_NETLIST_TO_BINARY(choice->kind == NetlistKind::Edif ? conv::kEdif : conv::kXnf, path.c_str()) ==
        0) {
      ShowFatal(frontend, FormatText(Text::CannotOpen, path));
      return;
    }
    // The binary file is looked for in the project directory, not beside the source: C:\WORK and
    // D:\IN\CPU.EDF give C:\WORK\CPU.klr.
    path = platform::Format("%s\\%s.klr", directory, platform::SplitPath(path).stem);
  }
  GenerateSchematic(owner, path, document);
}

// True means that the run reached its end, even if sheets were not saved or connections are
// missing.
bool GenerateSchematic(std::int16_t owner, const std::string& path, SchematicDocument& document) {
  // Declared outside the try block so that the handler for lack of memory can still use it.
  HostFrontend frontend;
  try {
    CurrentOptions().ReadOptions();
    Generation run(frontend, CurrentOptions().layout());
    ReadNetlist(run, 0, path);
    const bool all_saved = GenerateSheets(run, owner, path, document);
    // Needs the pieces recorded for the written sheets, so it follows GenerateSheets. It is a
    // statement of its own so that the connections are logged even when a save failed.
    const bool lacks_connections = ReportConnections(run);
    TellOutcome(run, all_saved && !lacks_connections);
    return true;
  } catch (const GenerationAborted&) {
    return false;
  } catch (const std::bad_alloc&) {
    ShowFatal(frontend, LoadText(Text::NotEnoughMemory));
    return false;
  }
}

}  // namespace pexin::schematic
