#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <algorithm>

#include "platform/export_guard.h"
#include "platform/file.h"
#include "platform/path.h"
#include "platform/text.h"
#include "platform/ui/placement.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/windows.h"

namespace pexin::platform::ui {
namespace {

// Qt reads the patterns from the last parentheses, and is told not to show those.
QString NameFilter(const FileFilter& filter) {
  std::vector<std::string> patterns;
  for (const std::string_view pattern : Tokens(filter.patterns, "; ")) {
    patterns.emplace_back(pattern == "*.*" ? "*" : pattern);
  }
  return ToQt(filter.description + " (" + Join(patterns, " ") + ")");
}

void SetFilters(QFileDialog& dialog, const FileRequest& request) {
  QStringList filters;
  for (const FileFilter& filter : request.filters) filters.append(NameFilter(filter));
  if (filters.isEmpty()) return;
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(filters);
  if (request.filter_index < request.filters.size()) {
    dialog.selectNameFilter(filters[static_cast<qsizetype>(request.filter_index)]);
  }
}

// Qt names the chosen filter only by its description, which need not be unique.
size_t ChosenFilter(const QFileDialog& dialog) {
  const auto* filters = dialog.findChild<QComboBox*>("fileTypeCombo");
  return filters ? std::max(filters->currentIndex(), 0) : 0;
}

void SetMode(QFileDialog& dialog, const FileRequest& request) {
  if (request.for_saving) dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (request.several) {
    dialog.setFileMode(QFileDialog::ExistingFiles);
  } else {
    dialog.setFileMode(request.must_exist && !request.for_saving ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
  }
}

// The name's own directory goes before the initial one, and that before the current one.
void SetStart(QFileDialog& dialog, const FileRequest& request) {
  const std::string candidates[] = {std::string(DirectoryPart(request.initial_name)),
                                    request.initial_directory, CurrentDirectory()};
  const auto* directory = std::ranges::find_if(candidates, DirectoryExists);
  if (directory != std::end(candidates))
    dialog.setDirectory(QFile::decodeName(ToHostPath(*directory).value_or("").c_str()));

  const std::string_view name = NamePart(request.initial_name);
  if (name.find_first_of("*?") == std::string_view::npos) dialog.selectFile(ToQt(name));
}

void AddExtraButton(QFileDialog& dialog, const FileRequest& request) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  if (request.extra_button.empty() || !request.on_extra_button || !buttons) return;
  const QPushButton* button = buttons->addButton(ToQt(request.extra_button), QDialogButtonBox::ActionRole);
  QObject::connect(button, &QPushButton::clicked, [&request] { Guard(request.on_extra_button); });
}

}  // namespace

std::optional<FileChoice> RunFileDialog(const FileRequest& request) {
  Owned<QFileDialog> dialog(request.owner);
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // a native one takes no further button
  SetMode(dialog, request);
  SetFilters(dialog, request);
  SetStart(dialog, request);
  AddExtraButton(dialog, request);
  dialog.setDefaultSuffix(ToQt(request.default_extension));
  if (!request.title.empty()) dialog.setWindowTitle(ToQt(request.title));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;

  FileChoice choice;
  for (const QString& file : dialog.selectedFiles())
    choice.paths.push_back(FromHostPath(QFile::encodeName(file).toStdString()));
  choice.filter_index = ChosenFilter(dialog);
  return choice;
}

}  // namespace pexin::platform::ui
