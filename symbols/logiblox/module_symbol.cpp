/*
 * Carries a LogiBLOX module file through to a stored symbol. CreateModuleSymbol reads the module,
 * looks for a stored symbol of that name, gets consent if there is one, loads the template, fits
 * it to the module's pins, and writes image and attributes. The other entry points only find
 * paths, from logiblox.ini or from the user, and pass them on to it. A step that fails gives an
 * empty result, on which the caller stops before anything is written.
 */
#include "symbols/logiblox/module_symbol.h"

#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/user_interface.h"
#include "shared/project.h"
#include "symbols/attributes.h"
#include "symbols/logiblox/module_file.h"
#include "symbols/logiblox/template_fit.h"
#include "symbols/logiblox/template_image.h"
#include "symbols/logiblox/template_reader.h"
#include "symbols/messages.h"
#include "symbols/switches.h"
#include "symbols/symbol_store.h"

namespace pexin::symbols {
namespace {

using platform::Format;

constexpr size_t kMaxShortStem = 8;
constexpr int32_t kShortNameSize = 260;
constexpr int16_t kWorkLibrary = 0;

// The nullopt_t result lets one return statement report and fail in a function of any optional
// type.
std::nullopt_t Fail(const std::string& message) {
  ShowMessage(message, Level::Error);
  return std::nullopt;
}

// Empty when the project services know no such directory.
std::string DirectoryFrom(int16_t (*getter)(char*)) {
  char directory[project::kPathSize] = {};
  return getter(directory) == 1 ? directory : "";
}

std::string LogibloxIniPath() {
  return platform::JoinPath(DirectoryFrom(PCM_GET_PROJECT_DIR), "logiblox.ini");
}

// A stem of up to 8 characters keeps its path. A longer one, such as the 9 of "counter16", takes
// the last part of the short path, while the directory stays as it was given.
std::optional<std::string> WorkingPath(const std::string& path) {
  const size_t stem_length = platform::SplitPath(path).stem.size();
  if (stem_length > sklm_bin::kMaxSymbolName) return Fail(text::kNameTooLong);
  if (stem_length <= kMaxShortStem) return path;
  char short_name[kShortNameSize] = {};
  if (GETSHORTPATHNAME32(path.c_str(), short_name, kShortNameSize) == 0) return Fail(text::kNoShortPath);
  return std::string(platform::DirectoryPart(path)).append(platform::NamePart(short_name));
}

std::optional<ModuleFile> LoadModule(const std::string& given_path) {
  const auto path = WorkingPath(given_path);
  if (!path) return std::nullopt;
  // A file that cannot be read and one that is empty both end in the same message.
  const std::string contents = platform::ReadFileText(*path).value_or("");
  if (contents.empty()) return Fail(Format(text::kCannotOpen, *path));
  ModuleFile module = ReadModuleFile(contents);
  if (module.symbol_name.size() > sklm_bin::kMaxSymbolName) return Fail(text::kNameTooLong);
  if (!CheckSymbolName(module.symbol_name)) return std::nullopt;
  // A module needs both names, or else at least one attribute or pin. With none of these it is
  // given up without a message.
  const bool named = !module.symbol_name.empty() && !module.template_name.empty();
  if (!named && module.attributes.empty() && module.pins.empty()) return std::nullopt;
  return module;
}

bool MayReplace(const std::string& symbol_name, const std::string& path, Replacing replacing) {
  // With BySwitch the user is neither asked nor told; the switch alone decides.
  if (replacing == Replacing::BySwitch) return kReplaceUnasked.IsOn();
  const platform::Answer answer = platform::User().ShowMessage({.caption = text::kOverwriteTitle,
                                                                .text = Format(text::kOverwrite, symbol_name),
                                                                .icon = platform::Icon::kQuestion,
                                                                .buttons = platform::Buttons::kYesNo});
  if (answer == platform::Answer::kYes) return true;
  ShowMessage(Format(text::kCanceled, path), Level::Information);
  return false;
}

std::optional<SymbolTemplate> LoadSymbolTemplate(const std::string& name) {
  const std::string file_name = name + ".1";
  // The directory is joined without a separator, so it has to end in one itself.
  const std::string path = DirectoryFrom(PCM_GET_CONFIG_PATH) + "logiblox\\" + file_name;
  // The name comes from the module file, so a file is read only if IsPlainName accepts it.
  // Otherwise the text stays empty and goes to the check below like that of an unreadable file.
  const std::string contents = platform::IsPlainName(file_name)
                                   ? platform::ReadFileText(path, platform::Mode::kBinary).value_or("")
                                   : "";
  if (!CheckTemplateText(contents)) return Fail(Format(text::kMissingTemplate, path));
  return TransformSymbolTemplate(contents, name);
}

void ReportMissingPins(const ModuleFile& module, const std::vector<std::string>& missing) {
  if (missing.empty()) return;
  ShowMessage(Format(text::kMissingPins, module.symbol_name, module.template_name), Level::Warning);
  for (const std::string& pin : missing) ShowMessage(Format(text::kMissingPin, pin), Level::Warning);
}

}  // namespace

bool CreateModuleSymbol(const std::string& path, Replacing replacing) {
  const auto module = LoadModule(path);
  // The store is loaded only for a usable module, so the one test below covers both failures.
  const auto store = module ? SymbolStore::Load() : std::nullopt;
  if (!store) return false;
  const std::string& name = module->symbol_name;
  const auto stored = store->GetStoredSymbol(name, PCM_GET_WORK_LIB_ID());
  // Consent comes before the template is read and fitted, so a refusal leaves no messages about
  // templates or pins.
  if (stored && !MayReplace(name, path, replacing)) return false;
  auto drawing = LoadSymbolTemplate(module->template_name);
  if (!drawing) return false;

  const bool show_bus_names = kShowBusNames.IsOn();
  const auto missing = CheckModulePins(*drawing, module->pins, show_bus_names);
  ReportMissingPins(*module, missing);
  // Snapping follows the removal of pins, so a pin that the module lacks has no say in how far the
  // drawing moves.
  SnapPinsToGrid(*drawing);
  // The pins must have their module names by now, because their attributes are listed under their
  // labels.
  const PropertyList attributes = GatherAttributes(*drawing, *module, show_bus_names);
  // A symbol that takes the place of its object has the attributes from the same step.
  const bool in_place = SymbolStore::TakesPlace(kWorkLibrary, stored);
  RebuiltParts parts;
  // The draft has to be filled before the image is written, since WriteSymbolImage gets it through
  // `parts`.
  if (in_place) WriteSymbolAttributes({.name = name, .draft = &parts.attributes}, attributes);
  const auto library =
      store->WriteSymbolImage(BuildTemplateSymbolImage(*drawing, name), kWorkLibrary, stored, parts);
  if (!library) return false;
  // Outside that case the attributes can only follow the image, as its result tells which library
  // they go to.
  if (!in_place) WriteSymbolAttributes({*library, name}, attributes);
  // Missing pins have had their warnings and do not make the call fail; they only hold back this
  // message, as does a module without pins.
  if (!module->pins.empty() && missing.empty()) ShowMessage(Format(text::kCreated, name), Level::Information);
  return true;
}

int32_t GeneratorTime() {
  const auto status = platform::StatusOf(LogibloxIniPath());
  // Integer division rounds an odd time down to the even second: 1001 / 2 * 2 is 1000.
  return status ? static_cast<int32_t>(status->modified_seconds() / 2 * 2) : 0;
}

bool CreatePreviousModuleSymbol() {
  const auto previous = ReadPreviousModule(platform::ReadFileText(LogibloxIniPath()).value_or(""));
  if (!previous) return false;
  // Only the stem of the recorded path counts. Its directory and extension give way to the project
  // directory and ".mod", so a record of "c:\old\cnt.xyz" leads to cnt.mod in the project.
  const std::string file_name = std::string(platform::SplitPath(*previous).stem) + ".mod";
  return CreateModuleSymbol(platform::JoinPath(DirectoryFrom(PCM_GET_PROJECT_DIR), file_name),
                            Replacing::AskUser);
}

void CreateChosenModuleSymbols() {
  const auto choice =
      platform::User().ChooseFiles({.title = text::kChooseTitle,
                                    .filters = {{text::kModuleFilter, "*.mod"}, {text::kAllFilter, "*.*"}},
                                    .initial_directory = platform::CurrentDirectory(),
                                    .several = true});
  if (!choice) return;
  // The result is ignored, so a module that fails does not keep the later ones from being tried.
  for (const std::string& path : choice->paths) CreateModuleSymbol(path, Replacing::AskUser);
}

}  // namespace pexin::symbols
