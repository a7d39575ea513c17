#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "platform/text.h"
#include "platform/ui/qt_text.h"
#include "platform/user_interface.h"
#include "synthesis/core/texts.h"
#include "synthesis/ui/control_view.h"

namespace pexin::synthesis::ui {
namespace {

using platform::ui::FromQt;
using platform::ui::ToQt;

enum ControlId {
  kLibraries = 1082,
  kFiles = 1083,
  kAddFile = 1084,
  kRemoveFile = 1085,
  kUp = 1086,
  kDown = 1087,
  kRemoveLibrary = 1088,
  kAddLibrary = 1089,
  kNameEditor = 1126,
};

constexpr int kIndexRole = Qt::UserRole;
constexpr int kLibraryListWidth = 150;

class LibraryListView : public ControlView {
 public:
  LibraryListView(const LibraryList& spec, SheetContext& context)
      : spec_(spec), window_(context.window), libraries_(context.data.libraries) {
    LayOut();
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(names_, &QListWidget::currentRowChanged, this, [this] { ShowFiles(); });
    connect(files_, &QListWidget::itemSelectionChanged, this, [this] { EnableButtons(); });
    ShowLibraries(-1);
  }

  // The lists announce changes while they are being destroyed.
  ~LibraryListView() override {
    names_->disconnect(this);
    files_->disconnect(this);
  }

  bool MayLeave() override {
    FinishNaming();
    return true;
  }

 private:
  using Action = void (LibraryListView::*)();

  QPushButton* AddButton(QBoxLayout* row, int id, const char* label, Action action) {
    auto* button = WithId(id, new QPushButton(label));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, action] {
      FinishNaming();
      (this->*action)();
    });
    row->addWidget(button);
    return button;
  }

  void LayOut() {
    auto* grid = WithoutMargins(new QGridLayout(this));
    grid->addWidget(new QLabel(spec_.plain ? "Aliases:" : "Library name:"), 0, 0);
    grid->addWidget(new QLabel("VHDL Files:"), 0, 1);
    grid->addWidget(names_, 1, 0);
    grid->addWidget(files_, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, kLibraryListWidth);
    names_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    auto* library_buttons = new QHBoxLayout;
    grid->addLayout(library_buttons, 2, 0);
    if (!spec_.plain) {
      AddButton(library_buttons, kAddLibrary, "Add alias", &LibraryListView::BeginNaming);
      remove_library_ =
          AddButton(library_buttons, kRemoveLibrary, "Remove alias", &LibraryListView::RemoveLibrary);
    }
    auto* file_buttons = new QHBoxLayout;
    grid->addLayout(file_buttons, 2, 1);
    add_file_ = AddButton(file_buttons, kAddFile, spec_.plain ? "&Add..." : "Add file...",
                          &LibraryListView::AddFiles);
    remove_file_ = AddButton(file_buttons, kRemoveFile, spec_.plain ? "&Remove" : "Remove file",
                             &LibraryListView::RemoveFiles);
    up_ = AddButton(file_buttons, kUp, "&Up", &LibraryListView::MoveFileUp);
    down_ = AddButton(file_buttons, kDown, "&Down", &LibraryListView::MoveFileDown);
  }

  // -1 with no selection, and on the blank entry that is being named.
  int SelectedIndex() const {
    return names_->currentItem() ? names_->currentItem()->data(kIndexRole).toInt() : -1;
  }
  AliasItem* Selected() { return SelectedIndex() < 0 ? nullptr : &libraries_[SelectedIndex()]; }
  // -1 unless exactly one file is selected.
  int SelectedFile() const {
    const QList<QListWidgetItem*> selected = files_->selectedItems();
    return selected.size() == 1 ? files_->row(selected.front()) : -1;
  }

  // Sorted by name. Selects the library of that index, else the first entry.
  void ShowLibraries(int selected) {
    std::vector<int> order(libraries_.size());
    for (size_t index = 0; index < order.size(); ++index) order[index] = static_cast<int>(index);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return platform::CompareNoCase(libraries_[a].name, libraries_[b].name) < 0;
    });
    {
      const QSignalBlocker quiet(names_);
      names_->clear();
      for (const int index : order) AddEntry(index);
      const auto row = std::find(order.begin(), order.end(), selected);
      names_->setCurrentRow(row == order.end() ? 0 : static_cast<int>(row - order.begin()));
    }
    ShowFiles();
  }

  void AddEntry(int index) {
    const AliasItem& library = libraries_[index];
    auto* item = new QListWidgetItem(ToQt(library.name), names_);
    item->setData(kIndexRole, index);
    if (spec_.plain) return;
    QFont font = names_->font();
    font.setBold(!library.files.empty());
    item->setFont(font);
    if (library.files.empty()) item->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
  }

  void ShowFiles() {
    files_->clear();
    if (const AliasItem* library = Selected()) {
      for (const std::string& file : library->files) files_->addItem(ToQt(file));
    }
    EnableButtons();
  }

  void EnableButtons() {
    const AliasItem* library = Selected();
    const int file = SelectedFile();
    add_file_->setEnabled(library != nullptr);
    if (remove_library_) remove_library_->setEnabled(library != nullptr && library->custom);
    remove_file_->setEnabled(!files_->selectedItems().empty());
    up_->setEnabled(file > 0);
    down_->setEnabled(file >= 0 && file + 1 < files_->count());
  }

  void AddFiles() {
    if (!Selected()) return;
    const auto choice = platform::User().ChooseFiles(
        {.owner = window_,
         .filters = platform::ParseFileFilters("VHDL files (*.vhd)|*.vhd|All files (*.*)|*.*||"),
         .initial_directory = spec_.directory,
         .default_extension = "vhd",
         .several = true});
    if (!choice) return;

    std::vector<std::string>& files = Selected()->files;
    bool duplicate = false;
    for (const std::string& path : choice->paths) {
      const bool listed = std::any_of(files.begin(), files.end(), [&](const std::string& file) {
        return platform::EqualsNoCase(file, path);
      });
      if (!listed) files.push_back(path);
      duplicate |= listed;
    }
    if (duplicate) {
      platform::User().ShowMessage({.owner = window_,
                                    .caption = text::kWarningCaption,
                                    .text = text::kAlreadyListed,
                                    .icon = platform::Icon::kInformation});
    }
    ShowLibraries(SelectedIndex());
  }

  void RemoveFiles() {
    AliasItem* library = Selected();
    if (!library) return;
    for (int row = files_->count() - 1; row >= 0; --row) {
      if (files_->item(row)->isSelected()) library->files.erase(library->files.begin() + row);
    }
    ShowLibraries(SelectedIndex());
  }

  void MoveFileUp() { MoveFile(-1); }
  void MoveFileDown() { MoveFile(1); }

  void MoveFile(int step) {
    const int from = SelectedFile();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= files_->count()) return;
    std::swap(Selected()->files[from], Selected()->files[to]);
    ShowFiles();
    files_->setCurrentRow(to);
  }

  void RemoveLibrary() {
    if (!Selected() || !Selected()->custom) return;
    libraries_.erase(libraries_.begin() + SelectedIndex());
    ShowLibraries(-1);
  }

  void BeginNaming() {
    auto* blank = new QListWidgetItem(" ");
    blank->setData(kIndexRole, -1);
    names_->insertItem(0, blank);
    names_->setCurrentRow(0);
    names_->scrollToItem(blank);

    name_editor_ = WithId(kNameEditor, new QLineEdit(names_->viewport()));
    name_editor_->setFrame(false);
    name_editor_->setGeometry(names_->visualItemRect(blank));
    name_editor_->installEventFilter(this);
    name_editor_->show();
    name_editor_->setFocus();
  }

  void FinishNaming() {
    QLineEdit* editor = std::exchange(name_editor_, nullptr);
    if (!editor) return;
    const std::string name = FromQt(editor->text().trimmed());
    files_->setFocus();
    editor->hide();
    editor->deleteLater();

    const bool named = IsStorableLibraryName(name);
    if (named) libraries_.push_back({.name = name});
    ShowLibraries(named ? static_cast<int>(libraries_.size()) - 1 : -1);
  }

  // Enter and Escape end the naming, not the sheet.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != name_editor_) return false;
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
      FinishNaming();
    }
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape) return false;
    if (key == Qt::Key_Escape) name_editor_->clear();
    FinishNaming();
    return true;
  }

  const LibraryList& spec_;
  WindowHandle window_;
  std::vector<AliasItem>& libraries_;

  QListWidget* names_ = WithId(kLibraries, new QListWidget);
  QListWidget* files_ = WithId(kFiles, new QListWidget);
  QPushButton* add_file_ = nullptr;
  QPushButton* remove_file_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
  QPushButton* remove_library_ = nullptr;
  QLineEdit* name_editor_ = nullptr;
};

}  // namespace

ControlView* MakeView(const LibraryList& list, SheetContext& context) {
  return new LibraryListView(list, context);
}

}  // namespace pexin::synthesis::ui
