#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "environment/hdlguide/wizard.h"
#include "platform/ui/qt_text.h"

namespace pexin::hdlguide {

using platform::ui::FromQt;
using platform::ui::ToQt;

std::optional<Design> RunWizardDialog(const Design& initial,
                                      const std::function<bool(const Design&)>& acceptable) {
  QDialog dialog;
  dialog.setWindowTitle("HDL Design Wizard");

  auto* name = new QLineEdit(ToQt(initial.name));
  name->setObjectName(QString::number(kNameEdit));
  auto* language = new QComboBox;
  language->setObjectName(QString::number(kLanguageList));
  for (const Language& entry : kLanguages) language->addItem(ToQt(entry.name));
  language->setCurrentIndex(static_cast<int>(initial.language));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

  auto* form = new QFormLayout(&dialog);
  form->addRow(new QLabel("Name the design and choose its language."));
  form->addRow("&Name:", name);
  form->addRow("&Language:", language);
  form->addRow(buttons);

  const auto entered = [&] {
    return Design{FromQt(name->text().trimmed()), static_cast<size_t>(language->currentIndex())};
  };
  const auto offer_ok = [&] { buttons->button(QDialogButtonBox::Ok)->setEnabled(acceptable(entered())); };
  QObject::connect(name, &QLineEdit::textChanged, offer_ok);
  QObject::connect(language, &QComboBox::currentIndexChanged, offer_ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  offer_ok();

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return entered();
}

}  // namespace pexin::hdlguide
