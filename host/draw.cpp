// Plays the schematic editor and its user for one generation.
#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "environment/sk_editor/sheet_file.h"
#include "host/commands.h"
#include "host/netlist_kind.h"
#include "host/picture/sheet_picture.h"
#include "platform/bytes.h"
#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/text.h"
#include "platform/user_interface.h"
#include "shared/binary_netlist.h"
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
  // Tells why a generation stopped.
  const std::string& last_message() const { return last_message_; }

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
    last_message_ = box.text;
    return platform::SafeAnswer(box.buttons);
  }

 private:
  const DrawRequest& request_;
  bool was_told_success_ = false;
  std::string last_message_;
};

struct Generated {
  std::vector<std::string> sheets;  // those that were saved
  std::string last_sheet;           // the name of the last one, saved or not
  std::string last_message;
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
  generated.last_message = user.last_message();
  return generated;
}

constexpr std::size_t kNameCharacters = 4;

// The generator names sheet g of NAME.EXT "_", the first four characters of NAME and g as "%03d".
std::size_t PrefixSize(std::string_view netlist) {
  return 1 + platform::LeadingCharacters(platform::SplitPath(netlist).stem, kNameCharacters).size();
}

// A sheet that cannot be saved leaves a gap among the files, so each picture takes its number from its name.
std::optional<int> SheetNumber(std::string_view sheet_path, std::string_view netlist) {
  const std::string_view stem = platform::SplitPath(sheet_path).stem;
  const std::size_t prefix = PrefixSize(netlist);
  if (stem.size() <= prefix) return std::nullopt;
  int number = 0;
  const char* const end = stem.data() + stem.size();
  const auto [stop, error] = std::from_chars(stem.data() + prefix, end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

// The sheet is read where the batch holds it.
bool DrawPicture(const platform::FileBatch& batch, const std::string& sheet_path, const std::string& title) {
  const std::string saved = batch.Pending(sheet_path).value_or(sheet_path);
  const std::optional<sheet::Sheet> sheet =
      sheet::Decode(platform::ReadFileText(saved, platform::Mode::kBinary).value_or(""));
  return sheet && platform::ReplaceFile(platform::WithExtension(sheet_path, ".svg"),
                                        picture::SheetPicture(*sheet, title));
}

bool IsSheetOrPicturePath(std::string_view path) {
  const std::string_view extension = platform::SplitPath(path).extension;
  return platform::EqualsNoCase(extension, ".sch") || platform::EqualsNoCase(extension, ".svg");
}

// A file beside the netlist from which `pexin-host symbol` makes the type's symbol, as the user would type
// it.
std::optional<std::string> SymbolSource(std::string_view directory, std::string_view type) {
  const std::vector<std::string> names = platform::ListFiles(directory, std::string(type) + ".*");
  for (const std::string_view extension : {".asx", ".edf", ".xnf", ".klr"}) {
    for (const std::string& name : names) {
      // A type's name may hold wildcards, which the pattern lets through.
      const platform::PathParts parts = platform::SplitPath(name);
      if (!platform::EqualsNoCase(parts.extension, extension) || !platform::EqualsNoCase(parts.stem, type))
        continue;
      if (platform::EqualsNoCase(platform::FullPath(directory),
                                 platform::FullPath(platform::CurrentDirectory())))
        return name;
      const std::string path = platform::JoinPath(directory, name);
      return platform::ToHostPath(path).value_or(path);
    }
  }
  return std::nullopt;
}

// A symbol that was made before its module gained a pin stops the generator before the first sheet, when a
// net of the netlist names that pin. Says which symbol to remake, and how.
std::optional<std::string> StaleSymbolAdvice(const std::string& netlist, std::string_view message) {
  constexpr std::string_view kText = schematic::kPinNotFoundText;
  constexpr std::string_view kBlanks = "%s.%s";
  const std::string_view head = kText.substr(0, kText.find(kBlanks));
  const std::string_view tail = kText.substr(head.size() + kBlanks.size());
  if (message.size() <= head.size() + tail.size() || !message.starts_with(head) || !message.ends_with(tail))
    return std::nullopt;
  const std::string_view component_pin =
      message.substr(head.size(), message.size() - head.size() - tail.size());

  const std::string bytes = platform::ReadFileText(BinaryPath(netlist), platform::Mode::kBinary).value_or("");
  const netlist::BinaryNetlist read =
      netlist::Decode(platform::AsBytes(bytes), {.last = netlist::Stretch::Components}).netlist;
  // Names may hold dots, so the longest component name that leads the text is the one.
  const netlist::Component* component = nullptr;
  for (const netlist::Component& candidate : read.components) {
    const std::size_t size = candidate.name.size();
    if (component_pin.size() > size && component_pin[size] == '.' &&
        platform::StartsWithNoCase(component_pin, candidate.name) &&
        (!component || size > component->name.size()))
      component = &candidate;
  }
  if (!component || component->type_number < 1 || std::cmp_greater(component->type_number, read.types.size()))
    return std::nullopt;
  const std::string& type = read.types[component->type_number - 1].name;
  const std::string lacks =
      platform::Format("no sheet was made: the symbol %s lacks the pin %s of %s; ", platform::ToUpper(type),
                       component_pin.substr(component->name.size() + 1), component->name);
  if (const auto file = SymbolSource(platform::DirectoryPart(netlist), type)) {
    return lacks +
           platform::Format("remake it from its port file or netlist, as in: pexin-host symbol %s", *file);
  }
  return lacks +
         "remake it with pexin-host symbol from the port file or netlist of the module, named after it";
}

// Whether the file has a name that the generator gives a sheet of the netlist, or the name of its picture. A
// number of more than three digits after a name of fewer than four characters would be that of another
// netlist's sheet (_alu8001 is sheet 1 of alu8, and sheet 8001 of alu), so only three are taken there.
bool IsSheetOrPicture(std::string_view name, std::string_view prefix, bool four_characters) {
  constexpr std::size_t kLeastDigits = 3;
  const std::string_view stem = platform::SplitPath(name).stem;
  const std::string_view extension = platform::SplitPath(name).extension;
  if (!platform::EqualsNoCase(extension, ".sch") && !platform::EqualsNoCase(extension, ".svg")) return false;
  if (!platform::StartsWithNoCase(stem, prefix)) return false;
  const std::string_view digits = stem.substr(prefix.size());
  if (digits.size() < kLeastDigits || !std::all_of(digits.begin(), digits.end(), platform::IsDigit))
    return false;
  if (digits.size() == kLeastDigits) return digits != "000";
  return four_characters && digits.front() != '0';
}

enum class Leftovers { kRemove, kName };

// Takes away the sheets and pictures of the netlist that an earlier run left beside those of this run, which
// would otherwise pass for this run's, or only names them. One that cannot be removed is named.
Outcome RemoveEarlierSheets(const std::string& netlist, const std::vector<std::string>& sheets,
                            const std::vector<std::string>& written, Leftovers leftovers) {
  if (sheets.empty()) return Outcome::kDone;
  const std::string directory(platform::DirectoryPart(sheets.front()));
  // Taken from a saved sheet, since the generator decides how its letters are written.
  const std::string prefix(platform::SplitPath(sheets.front()).stem.substr(0, PrefixSize(netlist)));
  // Past the "_", the prefix holds all four characters.
  const bool four_characters = platform::LeadingCharacters(prefix, kNameCharacters).size() < prefix.size();
  Outcome outcome = Outcome::kDone;
  // The pattern keeps the listing from looking closer at every other file of a crowded folder; a '?' or '*'
  // of the prefix only lets more names through to IsSheetOrPicture.
  for (const std::string& name : platform::ListFiles(directory, prefix + "*")) {
    const bool ours = std::any_of(written.begin(), written.end(), [&name](const std::string& path) {
      return platform::EqualsNoCase(platform::NamePart(path), name);
    });
    if (ours || !IsSheetOrPicture(name, prefix, four_characters)) continue;
    const std::string path = platform::JoinPath(directory, name);
    const std::string shown = platform::ToHostPath(path).value_or(path);
    if (leftovers == Leftovers::kName) {
      outcome = Fail(platform::Format("%s is left from an earlier run", shown));
    } else if (!platform::RemoveFile(path)) {
      outcome = Fail(platform::Format("%s is left from an earlier run, since it cannot be removed", shown));
    }
  }
  return outcome;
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

  // Sheets and pictures wait for the disk together, once, and only then take the places of the old ones.
  platform::FileBatch batch(IsSheetOrPicturePath);
  const Generated generated = Generate(request);
  Outcome outcome = generated.succeeded ? Outcome::kDone : Outcome::kFailed;
  if (generated.sheets.empty() && !generated.succeeded) {
    if (const auto advice = StaleSymbolAdvice(request.netlist, generated.last_message)) return Fail(*advice);
  }
  // The last sheet's name tells how many the run generated, also when that one was not saved.
  const int count = std::max(SheetNumber(generated.last_sheet, request.netlist).value_or(0),
                             static_cast<int>(generated.sheets.size()));
  std::vector<std::string> pictures;
  for (size_t i = 0; i < generated.sheets.size(); ++i) {
    const int number = SheetNumber(generated.sheets[i], request.netlist).value_or(static_cast<int>(i) + 1);
    const std::string title =
        platform::Format("%s, sheet %d of %d", platform::NamePart(request.netlist), number, count);
    if (DrawPicture(batch, generated.sheets[i], title)) {
      pictures.push_back(platform::WithExtension(generated.sheets[i], ".svg"));
    } else {
      outcome = Fail(platform::Format("cannot draw the picture of %s", generated.sheets[i]));
    }
  }
  std::vector<std::string> written = generated.sheets;
  written.insert(written.end(), pictures.begin(), pictures.end());
  const std::vector<platform::FileBatch::Unplaced> unplaced = batch.Commit();
  for (const platform::FileBatch::Unplaced& file : unplaced) {
    const std::string shown = platform::ToHostPath(file.path).value_or(file.path);
    outcome = Fail(platform::Format("%s: %s", shown, platform::ErrorText(file.error)));
    std::erase_if(written, [&](const std::string& path) { return platform::EqualsNoCase(path, file.path); });
  }
  for (const std::string& picture : pictures) {
    if (std::find(written.begin(), written.end(), picture) != written.end())
      PrintResult(platform::ToHostPath(picture).value_or(picture));
  }
  // A run that could not write all its sheets and pictures takes nothing away: what an earlier run left may
  // then be all that the user has of a sheet.
  const bool complete = std::cmp_equal(generated.sheets.size(), count) &&
                        pictures.size() == generated.sheets.size() && unplaced.empty();
  const Leftovers leftovers = complete ? Leftovers::kRemove : Leftovers::kName;
  if (RemoveEarlierSheets(request.netlist, generated.sheets, written, leftovers) != Outcome::kDone) {
    outcome = Outcome::kFailed;
  }
  return outcome;
}

}  // namespace pexin::host
