#include "netview/component_list.h"

#include <optional>

#include "netview/texts.h"
#include "platform/format.h"
#include "shared/library.h"
#include "shared/netview.h"

namespace pexin::netview {
namespace {

using platform::Format;

// All 0 for a type that no library holds.
struct Model {
  LM_OBJ_TYPE type = 0;
  int16_t library_id = 0;
  int32_t key = 0;
};

std::optional<Model> FindModel(std::string name, int16_t library_id) {
  // No library holds an empty name. A longer one goes whole: the library manager looks it up under the
  // part it keeps, and traces that, so the list finds what the schematic generator finds.
  if (name.empty()) return std::nullopt;
  Model model{.library_id = library_id};
  LM_MODEL_KIND kind = kLmModelNotFound;
  const LM_STATUS status = LM_GET_MODEL_INFO(&model.library_id, name.data(), &model.key, nullptr, nullptr,
                                             nullptr, &kind, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (status != 0 || model.key == 0) return std::nullopt;
  // Without a type code, the number only tells whether the model has a netlist.
  if (LM_GET_OBJECT_TYPE(model.library_id, model.key, &model.type) != 0)
    model.type = kind == kLmModelNetlist ? 1 : 0;
  return model;
}

Model LOOKUP_MODEL(const netlist::Type& type) {
  std::optional<Model> model = FindModel(type.name, type.library);
  if (!model && type.library != 0) model = FindModel(type.name, 0);
  return model.value_or(Model());
}

std::vector<Model> RESOLVE_TYPE_LINES(const std::vector<netlist::Type>& types) {
  std::vector<Model> models;
  for (const netlist::Type& type : types) models.push_back(LOOKUP_MODEL(type));
  return models;
}

}  // namespace

void FILL_NET_LIST(const netlist::BinaryNetlist& netlist, std::vector<std::string>& lines) {
  const std::vector<Model> models = RESOLVE_TYPE_LINES(netlist.types);
  for (const netlist::Component& component : netlist.components) {
    const int number = component.type_number;
    if (number < 1 || number > std::ssize(models)) {
      throw Failure(Text::kTypeNumber, number, Format("%s %d", component.name, number));
    }
    const Model& model = models[number - 1];
    lines.push_back(Format("%s%s%s %d %d %ld", netlist.types[number - 1].name, kTypeSeparator, component.name,
                           static_cast<uint8_t>(model.type), model.library_id, model.key));
  }
}

}  // namespace pexin::netview
