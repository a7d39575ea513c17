#pragma once

#include <QWidget>

#include "reports/app/report_view.h"

class QCheckBox;
class QLabel;

namespace pexin::reports {

class ChoiceList;

// The Fonts page of the Preferences sheet. It takes the font's values when it is first shown and stores them
// each time it is left, so a page that was never shown changes nothing.
class PPageFonts : public QWidget {
 public:
  PPageFonts(Preferences& values, QWidget* parent);

  void OnSetActive();
  void OnKillActive();

 private:
  QCheckBox* AddCheckBox(const char* id, const char* label, bool checked);
  QWidget* MakeEffects();
  QWidget* MakeSample();
  void FillLists();
  void FillFaces();
  void FillSizes();
  void UpdateSample();
  Preferences WithEffects(Preferences values) const;

  Preferences& values_;
  bool filled_ = false;
  ChoiceList* faces_;
  ChoiceList* sizes_;
  QCheckBox* bold_ = nullptr;
  QCheckBox* italic_ = nullptr;
  QCheckBox* underline_ = nullptr;
  QCheckBox* strike_out_ = nullptr;
  QCheckBox* proportional_ = nullptr;
  QLabel* sample_ = nullptr;
};

}  // namespace pexin::reports
