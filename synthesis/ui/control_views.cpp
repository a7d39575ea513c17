/*
 * Builds the widgets of a sheet's controls and ties each one that holds a value to its entry in
 * the sheet's data. Constructors leave the widgets unfilled, so Load has to run before they show
 * the data. Changes travel back through signals that Qt emits for user actions alone, so Load does
 * not write to the data or trigger on_change. The number field is the exception: it stores its
 * value when the page is left.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <algorithm>

#include "platform/format.h"
#include "platform/text.h"
#include "platform/ui/qt_text.h"
#include "platform/user_interface.h"
#include "synthesis/core/status.h"
#include "synthesis/core/texts.h"
#include "synthesis/ui/control_view.h"

namespace pexin::synthesis::ui {
namespace {

using platform::ui::FromQt;
using platform::ui::ToQt;

constexpr int kNumberEditWidth = 70;
constexpr int kTextEditWidth = 160;

// Looks up its value once and keeps a reference to it, so the entry must stay in place for as long
// as the view lives.
class BoundView : public ControlView {
 protected:
  BoundView(const Option& option, SheetContext& context)
      : value_(context.data.values[option]), context_(context) {}

  void SetNumber(int32_t number) {
    // The value is stored before the callback runs, so that on_change sees the new state. The
    // callback must be set, since calling an empty one throws.
    value_.number = number;
    context_.on_change();
  }

  void SetText(const QString& text) {
    value_.text = FromQt(text);
    context_.on_change();
  }

  // The field at the right edge, so that the fields of a group line up.
  QHBoxLayout* LayOutField(const std::string& label, QWidget* field) {
    auto* row = WithoutMargins(new QHBoxLayout(this));
    if (!label.empty()) {
      auto* text = new QLabel(ToQt(label));
      // A shortcut letter in the label then moves the focus to the field.
      text->setBuddy(field);
      // The stretch gives spare width to the label, which pushes the field to the right.
      row->addWidget(text, 1);
    }
    row->addWidget(field);
    // Returned so that a caller can add more behind the field, as the number field does with its
    // arrows.
    return row;
  }

  OptionValue& value_;
  SheetContext& context_;
};

class CheckView : public BoundView {
 public:
  CheckView(const Check& check, SheetContext& context)
      : BoundView(check.option, context), box_(WithId(check.id, new QCheckBox(ToQt(check.label)))) {
    LayOutField("", box_);
    // Uses clicked and not toggled, which setChecked in Load would set off as well. The value
    // becomes 1 or 0.
    connect(box_, &QCheckBox::clicked, this, [this](bool on) { SetNumber(on); });
  }

  // Any number but 0 shows as checked. A stored 5 stays 5 until the user clicks.
  void Load() override { box_->setChecked(value_.number != 0); }

 private:
  QCheckBox* box_;
};

// The stored number is the index of the chosen button in the list, not its control id.
class RadiosView : public BoundView {
 public:
  RadiosView(const Radios& radios, SheetContext& context) : BoundView(radios.option, context) {
    auto* grid = WithoutMargins(new QGridLayout(this));
    const int count = static_cast<int>(radios.buttons.size());
    // Rounds up, so 5 buttons in 2 columns need (5 + 1) / 2 = 3 rows. The number of columns must
    // not be 0.
    const int rows = (count + radios.columns - 1) / radios.columns;
    for (int index = 0; index < count; ++index) {
      auto* button = WithId(radios.buttons[index].id, new QRadioButton(ToQt(radios.buttons[index].label)));
      group_.addButton(button, index);
      // Fills column by column: with 3 rows, index 3 goes to row 0 of column 1.
      grid->addWidget(button, index % rows, index / rows);
    }
    connect(&group_, &QButtonGroup::idClicked, this, [this](int index) { SetNumber(index); });
  }

  void Load() override {
    // A number without a button gives null, and the buttons stay as they were.
    if (QAbstractButton* button = group_.button(value_.number)) button->setChecked(true);
  }

 private:
  QButtonGroup group_;
};

class TextEditView : public BoundView {
 public:
  TextEditView(const TextEdit& edit, SheetContext& context)
      : BoundView(edit.option, context), edit_(WithId(edit.id, new QLineEdit)) {
    edit_->setMinimumWidth(kTextEditWidth);
    LayOutField(edit.label, edit_);
    // textEdited reports typing but not setText, so Load does not write its own text back.
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) { SetText(text); });
  }

  void Load() override { edit_->setText(ToQt(value_.text)); }

 private:
  QLineEdit* edit_;
};

// Takes its number when the page is left: a text that is half typed means nothing yet.
class NumberEditView : public BoundView {
 public:
  NumberEditView(const NumberEdit& spec, SheetContext& context)
      : BoundView(spec.option, context), spec_(spec), edit_(WithId(spec.id, new QLineEdit)) {
    edit_->setFixedWidth(kNumberEditWidth);
    QHBoxLayout* row = LayOutField(spec.label, edit_);
    if (spec.stepper) row->addWidget(MakeStepper(*spec.stepper));
  }

  void Load() override {
    // With kLeading a value of 0 is shown as an empty field.
    const bool blank = spec_.if_bad == NumberEdit::IfBad::kLeading && value_.number == 0;
    edit_->setText(blank ? QString() : QString::number(value_.number));
  }

  // A whole number within the range is stored under every setting. Otherwise if_bad decides:
  // kLeading stores what LeadingInteger makes of the text, such as "12ab", and kRefuse shows a
  // message and keeps the page open. Under any other setting the page may be left and the old
  // value stays.
  bool MayLeave() override {
    bool is_number = false;
    const int number = edit_->text().toInt(&is_number);
    if (is_number && number >= spec_.range.min && number <= spec_.range.max) {
      SetNumber(number);
    } else if (spec_.if_bad == NumberEdit::IfBad::kLeading) {
      SetNumber(platform::LeadingInteger(FromQt(edit_->text())));
    } else if (spec_.if_bad == NumberEdit::IfBad::kRefuse) {
      Refuse();
      return false;
    }
    return true;
  }

 private:
  void Refuse() {
    const std::string_view format =
        spec_.range == NumberRange{} ? text::kEnterInteger : text::kEnterIntegerInRange;
    platform::User().ShowMessage({.owner = context_.window,
                                  .caption = TitleOf(context_.window),
                                  .text = platform::Format(format, spec_.range.min, spec_.range.max),
                                  .icon = platform::Icon::kWarning});
    edit_->setFocus();
    // With the text selected, the next key typed replaces the bad entry.
    edit_->selectAll();
  }

  QWidget* MakeStepper(const NumberEdit::Stepper& stepper) {
    auto* arrows = WithId(stepper.id, new QWidget);
    auto* column = WithoutMargins(new QVBoxLayout(arrows));
    column->setSpacing(0);
    // The upper arrow comes first, both on the screen and among the children, and
    // SheetDriver::Step picks the arrows by that order.
    for (const int step : {1, -1}) {
      auto* arrow = new QToolButton;
      arrow->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
      arrow->setAutoRepeat(true);
      // Clicking an arrow must not take the focus away from the field.
      arrow->setFocusPolicy(Qt::NoFocus);
      // Two arrows of half the height are together as tall as the edit.
      arrow->setFixedHeight(edit_->sizeHint().height() / 2);
      connect(arrow, &QToolButton::clicked, this, [this, step, range = stepper.range] {
        // Text that is no number counts as 0. The sum is done in 64 bits, so the largest int plus
        // 1 does not overflow before it is clamped. With a range of 1 to 16, stepping up from 16
        // gives 17 and then 16 again. This changes just the text, and MayLeave stores it.
        const int64_t next = int64_t{edit_->text().toInt()} + step;
        edit_->setText(QString::number(std::clamp<int64_t>(next, range.min, range.max)));
      });
      column->addWidget(arrow);
    }
    return arrows;
  }

  // A reference, so the description of the control must outlive the view.
  const NumberEdit& spec_;
  QLineEdit* edit_;
};

// Stores the item's text if the option is of the text kind, otherwise its position in the list.
// Reordering the items thus changes what a stored number means.
class DropListView : public BoundView {
 public:
  DropListView(const DropList& list, SheetContext& context)
      : BoundView(list.option, context),
        by_text_(list.option.kind == Option::Kind::kText),
        box_(WithId(list.id, new QComboBox)) {
    for (const std::string& item : list.items) box_->addItem(ToQt(item));
    LayOutField(list.label, box_);
    // activated comes from the user's choice and not from setCurrentIndex, so Load does not write
    // back.
    connect(box_, &QComboBox::activated, this,
            [this](int index) { by_text_ ? SetText(box_->itemText(index)) : SetNumber(index); });
  }

  void Load() override {
    // The search ignores case. A text that is not in the list gives -1, which leaves the box
    // without a choice, while the stored text remains until the user picks an item.
    box_->setCurrentIndex(by_text_ ? box_->findText(ToQt(value_.text), Qt::MatchFixedString) : value_.number);
  }

 private:
  bool by_text_;
  QComboBox* box_;
};

}  // namespace

ControlView* MakeView(const Caption& caption, SheetContext& /*context*/) {
  // A caption has no value, so the plain ControlView, whose Load does nothing, is enough.
  auto* view = new ControlView;
  auto* label = WithId(caption.id, new QLabel(ToQt(caption.text)));
  // Otherwise Qt would guess from the text whether it is markup, and might not show it literally.
  label->setTextFormat(Qt::PlainText);
  WithoutMargins(new QHBoxLayout(view))->addWidget(label);
  return view;
}

ControlView* MakeView(const Check& check, SheetContext& context) { return new CheckView(check, context); }
ControlView* MakeView(const Radios& radios, SheetContext& context) { return new RadiosView(radios, context); }
ControlView* MakeView(const TextEdit& edit, SheetContext& context) { return new TextEditView(edit, context); }
ControlView* MakeView(const NumberEdit& edit, SheetContext& context) {
  return new NumberEditView(edit, context);
}
ControlView* MakeView(const DropList& list, SheetContext& context) { return new DropListView(list, context); }

}  // namespace pexin::synthesis::ui
