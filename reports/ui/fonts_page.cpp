/*
 * Edits the font part of a shared Preferences through two linked lists, effect boxes and a sample
 * text. The constructor only builds and wires the controls; the first OnSetActive fills the lists
 * from values_, and later ones rebuild just the sizes and the sample. Until OnKillActive copies
 * the controls back, a choice lives in the controls alone. A newly selected face rebuilds the
 * sizes, and the sample follows.
 */
#include "reports/ui/fonts_page.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

#include "reports/ui/choice_list.h"
#include "reports/ui/fonts.h"
#include "reports/ui/qt_text.h"

namespace pexin::reports {
namespace {

constexpr int kMaxRasterSizes = 100;
constexpr QSize kSampleSize(170, 44);
constexpr int kSizeListWidth = 90;
constexpr int kListHeight = 150;

// The order must stay ascending, because FillSizes runs a binary search over the result. A
// smoothly scalable face gets a fixed ladder; any other face offers its own sizes, cut to the
// first kMaxRasterSizes.
QList<int> SizesOf(const QString& face) {
  if (QFontDatabase::isSmoothlyScalable(face))
    return {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  return QFontDatabase::pointSizes(face).mid(0, kMaxRasterSizes);  // ascending and distinct
}

// A label's letter moves the focus only to a buddy that takes the focus itself, which the list's field does.
QLabel* LabelFor(ChoiceList* list, const char* text) {
  auto* label = new QLabel(text);
  label->setBuddy(list->focusProxy());
  return label;
}

}  // namespace

PPageFonts::PPageFonts(Preferences& values, QWidget* parent)
    : QWidget(parent),
      values_(values),
      faces_(new ChoiceList("1031", this)),
      sizes_(new ChoiceList("6", this)) {
  setFocusProxy(faces_);
  faces_->setMaximumHeight(kListHeight);
  sizes_->setMaximumSize(kSizeListWidth, kListHeight);
  QWidget* effects = MakeEffects();
  proportional_ = AddCheckBox("13", "Show &Proportional", values.show_proportional);

  auto* lists = new QGridLayout;
  lists->addWidget(LabelFor(faces_, "&Font:"), 0, 0);
  lists->addWidget(LabelFor(sizes_, "&Size:"), 0, 1);
  lists->addWidget(faces_, 1, 0);
  lists->addWidget(sizes_, 1, 1);
  auto* grid = new QGridLayout(this);
  grid->addLayout(lists, 0, 0, 1, 2);
  grid->addWidget(effects, 1, 0, 2, 1);
  grid->addWidget(proportional_, 1, 1);
  grid->addWidget(MakeSample(), 2, 1);

  faces_->on_selected = [this] {
    FillSizes();
    UpdateSample();
  };
  sizes_->on_selected = [this] { UpdateSample(); };
  // The list copies the pointers, so MakeEffects must have run by now or they would still be null.
  // The clicked signal comes from the user's action and not from setChecked.
  for (QCheckBox* effect : {bold_, italic_, underline_, strike_out_}) {
    connect(effect, &QCheckBox::clicked, this, [this] { UpdateSample(); });
  }
  connect(proportional_, &QCheckBox::clicked, this, [this] { FillLists(); });
}

void PPageFonts::OnSetActive() {
  if (!filled_) return FillLists();
  FillSizes();
  UpdateSample();
}

void PPageFonts::OnKillActive() {
  if (!filled_) return;
  // WithEffects gets a copy of the stored values, so settings that this page does not show keep
  // their value.
  values_ = WithEffects(values_);
  values_.show_proportional = proportional_->isChecked();
  values_.points = sizes_->Commit(QString::number(values_.points)).toInt();
  values_.face = faces_->Commit(ToQt(values_.face)).toStdString();
}

QCheckBox* PPageFonts::AddCheckBox(const char* id, const char* label, bool checked) {
  auto* box = new QCheckBox(label, this);
  box->setObjectName(id);
  box->setChecked(checked);
  return box;
}

QWidget* PPageFonts::MakeEffects() {
  auto* group = new QGroupBox("Effects", this);
  bold_ = AddCheckBox("14", "&Bold", values_.bold);
  italic_ = AddCheckBox("12", "&Italic", values_.italic);
  underline_ = AddCheckBox("11", "&Underline", values_.underline);
  // Keeps the Tab key from stopping at this box, while a click still focuses it.
  underline_->setFocusPolicy(Qt::ClickFocus);
  strike_out_ = AddCheckBox("10", "Stri&keout", values_.strike_out);
  auto* grid = new QGridLayout(group);
  grid->addWidget(bold_, 0, 0);
  grid->addWidget(italic_, 1, 0);
  grid->addWidget(underline_, 0, 1);
  grid->addWidget(strike_out_, 1, 1);
  return group;
}

QWidget* PPageFonts::MakeSample() {
  auto* group = new QGroupBox("Sample", this);
  sample_ = new QLabel("AaBbYyZz", group);
  sample_->setObjectName("15");
  sample_->setAlignment(Qt::AlignCenter);
  sample_->setFixedSize(kSampleSize);
  (new QGridLayout(group))->addWidget(sample_);
  return group;
}

void PPageFonts::FillLists() {
  filled_ = true;
  FillFaces();
  // FillSizes below reads the selected face, so the face comes first. A negative index, for a
  // stored face that the filter leaves out, becomes the first row.
  faces_->Select(std::max(faces_->IndexOf(ToQt(values_.face)), 0));
  FillSizes();
  sizes_->Select(std::max(sizes_->IndexOf(QString::number(values_.points)), 0));
  UpdateSample();
  faces_->setFocus();
}

void PPageFonts::FillFaces() {
  QStringList faces;
  for (const QString& face : QFontDatabase::families()) {
    const bool wanted = proportional_->isChecked() || IsFixedPitch(face);
    if (wanted && !faces.contains(face, Qt::CaseInsensitive)) faces.append(face);
  }
  faces.sort(Qt::CaseInsensitive);
  faces_->SetItems(faces);
}

void PPageFonts::FillSizes() {
  const QList<int> sizes = SizesOf(faces_->Selected());
  QStringList items;
  for (const int size : sizes) items.append(QString::number(size));
  sizes_->SetItems(items);
  // Picks the first size not below the stored one: among the scalable sizes, 13 points gives index
  // 5, which is 14, and 80 gives 16, capped at 15, which is 72. An empty list passes -1 to Select.
  const qsizetype large_enough = std::lower_bound(sizes.begin(), sizes.end(), values_.points) - sizes.begin();
  sizes_->Select(static_cast<int>(std::min(large_enough, sizes.size() - 1)));
}

void PPageFonts::UpdateSample() {
  // Works on a temporary Preferences, so trying out faces and sizes leaves values_ alone.
  const Preferences shown =
      WithEffects({.face = faces_->Selected().toStdString(), .points = sizes_->Selected().toInt()});
  sample_->setFont(ToQFont(shown.Font(logicalDpiY())));
}

Preferences PPageFonts::WithEffects(Preferences values) const {
  values.bold = bold_->isChecked();
  values.italic = italic_->isChecked();
  values.underline = underline_->isChecked();
  values.strike_out = strike_out_->isChecked();
  return values;
}

}  // namespace pexin::reports
