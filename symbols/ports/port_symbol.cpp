#include "symbols/ports/port_symbol.h"

#include <cstdlib>

#include "platform/file.h"
#include "platform/path.h"
#include "symbols/attributes.h"
#include "symbols/messages.h"
#include "symbols/ports/layout.h"
#include "symbols/ports/merge.h"
#include "symbols/ports/port_file.h"
#include "symbols/switches.h"
#include "symbols/symbol_store.h"

namespace pexin::symbols {
namespace {

// The label of a symbol text file hangs this far below the top. Callers rely on its being the pitch of the
// symbol that was laid out last.
int last_pitch = 0;

template <typename Reader>
auto ReadAndWarn(std::string_view path, Reader reader) {
  Warnings warnings;
  auto file = reader(platform::ReadFileText(path).value_or(""), warnings);
  ShowWarnings(warnings);
  return file;
}

// What the symbol's object is to have beside the symbol.
struct NewObject {
  const PropertyList& port_properties;
  const NetlistParts* netlist = nullptr;
};

// Sets `complete` when the attributes and the netlist parts were stored with the symbol.
std::optional<int16_t> CreateNewSymbol(const SymbolStore& store, const SymbolRequest& request,
                                       SymbolModel model, const std::optional<StoredSymbol>& stored,
                                       bool save_unmatched_pins, const NewObject& object, bool& complete) {
  const PropertyList attributes =
      stored ? ReadStoredAttributes(stored->library, request.name) : PropertyList();

  // Not the stored image's own name, which renaming or copying its object leaves as it was.
  model.name = request.name;
  last_pitch = ComputePinPitch(model);
  LayoutPins(model, last_pitch, kTopDown.IsOn() ? RowOrder::TopDown : RowOrder::BottomUp, request.label);
  // Shown whether or not the new image can be stored, so that a failure to store it is explained.
  ShowWarnings(ReportPinDifferences(model));
  if (!save_unmatched_pins) RemoveUnmatchedPins(model);

  const SymbolImage image = BuildSymbolImage(model);
  if (SymbolStore::TakesPlace(request.library, stored)) {
    // The new object's list comes about as it would if it were written after the symbol.
    RebuiltParts parts;
    const AttributeHome draft{.name = request.name, .draft = &parts.attributes};
    RestoreAttributes(draft, attributes);
    WriteSymbolAttributes(draft, object.port_properties);
    if (object.netlist) {
      RestoreAttributes(draft, object.netlist->held);
      parts.netlist_path = object.netlist->path;
      parts.comment = object.netlist->comment;
    }
    complete = true;
    return store.WriteSymbolImage(image, request.library, stored, parts);
  }
  const auto library = store.WriteSymbolImage(image, request.library, stored);
  if (!library) return std::nullopt;
  RestoreAttributes({*library, request.name}, attributes);
  return library;
}

}  // namespace

SymbolOutcome CreateSymbol(const SymbolRequest& request, std::string_view directory) {
  if (!CheckSymbolName(request.name)) return {};
  return CreateSymbolFromPortFile(request, platform::JoinPath(directory, request.name + kPortFileExtension));
}

SymbolOutcome CreateSymbolFromPortFile(const SymbolRequest& request, const std::string& port_file,
                                       const NetlistParts* netlist) {
  const auto store = SymbolStore::Load();
  if (!store) return {};
  auto ports = ReadAndWarn(port_file, ReadPortFile);
  if (!ports) return {};

  // A question is asked with the library free, and then everything is looked up again.
  for (HeldQuestions questions;; questions.Ask()) {
    // Beside another process's call for the same symbol, this one then answers as it would after it.
    const LibraryHold hold(request.library, questions);
    if (hold.busy()) return {};
    const auto stored = store->GetStoredSymbol(request.name, request.library);
    SymbolModel model = stored ? ModelOfStoredImage(stored->image) : SymbolModel();
    const bool save_unmatched_pins = kSaveUnmatchedPins.IsOn();
    Warnings renamed_buses;
    const bool changed = MergeWithStoredSymbol(model, ports->pins, renamed_buses, save_unmatched_pins);
    ShowWarnings(renamed_buses);

    bool complete = false;
    const auto library = stored && !changed
                             ? stored->library
                             : CreateNewSymbol(*store, request, std::move(model), stored, save_unmatched_pins,
                                               {ports->properties, netlist}, complete);
    if (questions.unasked) continue;
    if (library && !complete) WriteSymbolAttributes({*library, request.name}, ports->properties);
    return {library, changed, library && complete};
  }
}

std::optional<platform::Bytes> ImageOfSymbolText(std::string_view path, std::string_view label) {
  auto file = ReadAndWarn(path, ReadSymbolText);
  if (!file) return std::nullopt;
  SymbolModel& model = file->model;
  if (!label.empty()) {
    model.label = {{model.width / 2, std::abs(model.height - last_pitch)}, std::string(BoundedLabel(label))};
  }
  SymbolImage image = BuildSymbolImage(model);
  image.first_number = file->first_number;
  image.second_number = file->second_number;
  return EncodeSymbolImage(image);
}

}  // namespace pexin::symbols
