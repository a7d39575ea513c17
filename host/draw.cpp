// Plays the schematic editor and its user for one generation.
#include <algorithm>
#include <charconv>
#include <optional>

#include "environment/sk_editor/sheet_file.h"
#include "host/commands.h"
#include "host/netlist_kind.h"
#include "host/picture/sheet_picture.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "platform/user_interface.h"
#include "shared/conv_zqs.h"
#include "shared/library.h"
#include "shared/schematic.h"
#include "shared/symbols.h"
#include "shared/tieup.h"

namespace pexin::host {
namespace {

using schematic::NetlistKind;

// For files that can be made again at any time, and so are not worth waiting for the disk.
bool WriteDisposable(const std::string& path, std::string_view text) {
  auto file = platform::File::Open(path, platform::Access::kWrite, platform::Creation::kCreateOrEmpty);
  return file && file->Write(text) && file->Close();
}

struct CellType {
  std::string name;
  std::string port_file;
};

bool IsInProject(const CellType& type) {
  char name[kLmNameSize] = {};
  platform::CopyCut(type.name, name);
  int16_t library = 0;
  int32_t key = 0;
  LM_MODEL_KIND kind = kLmModelNotFound;
  return LM_GET_MODEL_INFO(&library, name, &key, nullptr, nullptr, nullptr, &kind, nullptr, nullptr, nullptr,
                           nullptr, nullptr) == kLmOk &&
         key != 0;
}

// Without a label, which would only widen it: the picture shows the type's name anyway.
bool MakeSymbol(const CellType& type) {
  const auto directory = platform::TemporaryDirectory::Create();
  return directory && WriteDisposable(directory->path() + type.name + ".ASX", type.port_file) &&
         CREATESYMBOL(0, type.name.c_str(), directory->path().c_str(), "", 0, 0, nullptr) != 0;
}

// A binary netlist does not tell its types' ports, so it must find all its symbols there.
Outcome MakeMissingSymbols(const std::string& netlist) {
  const NetlistKind kind = KindOf(netlist);
  if (kind == NetlistKind::Binary) return Outcome::kDone;
  std::vector<CellType> types;
  const auto collect = [](void* context, const char* name, const char* port_file) {
    static_cast<std::vector<CellType>*>(context)->push_back({name, port_file});
  };
  if (CONV_LIST_CELL_TYPES(ConverterFormat(kind), netlist.c_str(), collect, &types) == 0) {
    return Outcome::kFailed;
  }
  for (const CellType& type : types) {
    if (!IsInProject(type) && !MakeSymbol(type))
      return Fail(platform::Format("cannot make a symbol for %s", type.name));
  }
  return Outcome::kDone;
}

// Answers the generator's dialogs from the command line.
class Draughtsman : public platform::ConsoleInterface {
 public:
  explicit Draughtsman(const DrawRequest& request) : request_(request) {}

  bool was_told_success() const { return was_told_success_; }

  std::optional<platform::FileChoice> ChooseFiles(const platform::FileRequest& dialog) override {
    dialog.on_extra_button();
    return platform::FileChoice{{request_.netlist}, static_cast<size_t>(KindOf(request_.netlist))};
  }

  void ShowDialog(const platform::DialogRequest& page_setup) override {
    const auto control = [&](int id) {
      return platform::StateOf(platform::FindControl(page_setup.window, id));
    };
    control(schematic::kSizeList)->selection = schematic::kFirstInchSize + (request_.sheet.at(0) - 'A');
    control(schematic::kLandscapeButton)->checked = request_.landscape;
    control(schematic::kPortraitButton)->checked = !request_.landscape;
    control(schematic::kWirelessBox)->checked = request_.wireless;
    platform::Send(page_setup.window, {.id = platform::kCommandMessage, .first = platform::kOkControl});
  }

  // The text of each box is in the log as well, so it is not printed again.
  platform::Answer ShowMessage(const platform::MessageBoxRequest& box) override {
    was_told_success_ = box.caption == schematic::kSuccessCaption;
    return platform::SafeAnswer(box.buttons);
  }

 private:
  const DrawRequest& request_;
  bool was_told_success_ = false;
};

struct Generated {
  std::vector<std::string> sheets;  // those that were saved
  std::string last_sheet;           // the name of the last one, saved or not
  bool succeeded = false;
};

Generated Generate(const DrawRequest& request) {
  Generated generated;
  Draughtsman user(request);
  const platform::ScopedUserInterface installed(user);
  const platform::Window window({.class_name = "SchematicEditor"});
  SchematicDocument document{.window = static_cast<int16_t>(window.handle())};
  TIEUP_SET_DIRECTORY(tieup::kSheetDirectory, request.directory.c_str());
  SK_IO_SetSaveListener(
      [](void* context, const char* path) { static_cast<Generated*>(context)->sheets.emplace_back(path); },
      &generated);

  IMPORT_SCHEMATIC_FROM_NETLIST(document.window, 0, &document, nullptr);

  SK_IO_SetSaveListener(nullptr, nullptr);
  generated.last_sheet = platform::FieldText(document.path);
  SK_UTIL_ClearDocument(&document);
  generated.succeeded = user.was_told_success();
  return generated;
}

// The generator names sheet g of NAME.EXT "_", the first four letters of NAME and g of three digits or more.
// A sheet that cannot be saved leaves a gap among the files, so each picture takes its number from its name.
std::optional<int> SheetNumber(std::string_view sheet_path, std::string_view netlist) {
  constexpr std::size_t kNameLetters = 4;
  const std::string_view stem = platform::SplitPath(sheet_path).stem;
  const std::size_t prefix = 1 + std::min(platform::SplitPath(netlist).stem.size(), kNameLetters);
  if (stem.size() <= prefix) return std::nullopt;
  int number = 0;
  const char* const end = stem.data() + stem.size();
  const auto [stop, error] = std::from_chars(stem.data() + prefix, end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

bool DrawPicture(const std::string& sheet_path, const std::string& title) {
  const std::optional<sheet::Sheet> sheet =
      sheet::Decode(platform::ReadFileText(sheet_path, platform::Mode::kBinary).value_or(""));
  const std::string path = platform::WithExtension(sheet_path, ".svg");
  if (!sheet || !platform::ReplaceFile(path, picture::SheetPicture(*sheet, title))) return false;
  PrintResult(platform::ToHostPath(path).value_or(path));
  return true;
}

}  // namespace

Outcome Draw(const DrawRequest& request) {
  if (platform::JoinPath(request.directory, "_name001.sch").size() >= sizeof SchematicDocument::path) {
    return Fail(platform::Format("the path of %s is too long for the editor", request.directory));
  }
  if (!request.directory.empty() && !platform::MakeDirectories(request.directory)) {
    return Fail(platform::Format("cannot make the directory %s", request.directory));
  }
  if (MakeMissingSymbols(request.netlist) != Outcome::kDone) return Outcome::kFailed;

  const Generated generated = Generate(request);
  Outcome outcome = generated.succeeded ? Outcome::kDone : Outcome::kFailed;
  // The last sheet's name tells how many the run generated, also when that one was not saved.
  const int count = std::max(SheetNumber(generated.last_sheet, request.netlist).value_or(0),
                             static_cast<int>(generated.sheets.size()));
  for (size_t i = 0; i < generated.sheets.size(); ++i) {
    const int number = SheetNumber(generated.sheets[i], request.netlist).value_or(static_cast<int>(i) + 1);
    const std::string title =
        platform::Format("%s, sheet %d of %d", platform::NamePart(request.netlist), number, count);
    if (!DrawPicture(generated.sheets[i], title)) {
      outcome = Fail(platform::Format("cannot draw the picture of %s", generated.sheets[i]));
    }
  }
  return outcome;
}

}  // namespace pexin::host
