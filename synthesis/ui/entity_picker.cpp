#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "platform/format.h"
#include "platform/ui/qt_text.h"
#include "synthesis/core/status.h"
#include "synthesis/core/texts.h"
#include "synthesis/options/shared_options.h"
#include "synthesis/ui/control_view.h"

namespace pexin::synthesis::ui {
namespace {

using platform::ui::FromQt;
using platform::ui::ToQt;

enum ControlId { kEntityBox = 1016, kArchitectureBox = 1061, kArchitectureGroup = 1140, kEntityGroup = 1141 };

class EntityPickerView : public ControlView {
 public:
  EntityPickerView(const EntityPicker& picker, SheetContext& context)
      : caption_(picker.caption),
        context_(context),
        entity_(context.data.values[EntityOption(picker.section)].text),
        architecture_(context.data.values[ArchitectureOption(picker.section)].text) {
    WithoutMargins(new QVBoxLayout(this));
    entities_ = AddBox(kEntityGroup, picker.entity_label, kEntityBox);
    architectures_ = AddBox(kArchitectureGroup, picker.architecture_label, kArchitectureBox);

    for (const EntityRecord& record : table().records()) entities_->addItem(ToQt(record.name));
    const int index = table().IndexOf(entity_);
    entities_->setCurrentIndex(index);
    if (index >= 0) {
      ListArchitectures(index);
      architectures_->setCurrentIndex(table().records()[index].IndexOf(architecture_));
    }
    if (architectures_->currentIndex() < 0) architectures_->setEditText(ToQt(architecture_));
    connect(entities_, &QComboBox::activated, this, [this](int chosen) { ListArchitectures(chosen); });
  }

  bool MayLeave() override {
    entity_ = FromQt(entities_->currentText());
    architecture_ = FromQt(architectures_->currentText());
    return table().FindEntitySource({entity_, architecture_}) ||
           AskYesNo(context_.window, platform::Format(text::kUnknownEntityQuestion, entity_, architecture_),
                    caption_);
  }

 private:
  const EntityTable& table() const { return context_.data.entities; }

  QComboBox* AddBox(int group_id, const std::string& title, int box_id) {
    auto* box = WithId(box_id, new QComboBox);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);  // Positions stay those of the table.
    box->setCompleter(nullptr);
    auto* group = WithId(group_id, new QGroupBox(ToQt(title)));
    (new QVBoxLayout(group))->addWidget(box);
    layout()->addWidget(group);
    return box;
  }

  // Selects the first.
  void ListArchitectures(int entity) {
    architectures_->clear();
    for (const std::string& name : table().records().at(entity).architectures)
      architectures_->addItem(ToQt(name));
  }

  std::string caption_;
  SheetContext& context_;
  std::string& entity_;
  std::string& architecture_;
  QComboBox* entities_;
  QComboBox* architectures_;
};

}  // namespace

ControlView* MakeView(const EntityPicker& picker, SheetContext& context) {
  return new EntityPickerView(picker, context);
}

}  // namespace pexin::synthesis::ui
