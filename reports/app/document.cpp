/*
 * Moves text between the editor view and files, and keeps path_ in step with what the view holds.
 * Commands that replace the text first pass through SaveModified, then end in Load or Reset. Both
 * ways of saving end in SaveTo, which changes the path and the modified mark only after Store has
 * written the file. Load and Store report their own failures, so callers just stop when they
 * return false.
 */
#include "reports/app/document.h"

#include <optional>
#include <utility>

#include "platform/file.h"
#include "platform/format.h"
#include "platform/path.h"
#include "platform/process.h"
#include "reports/app/profile.h"
#include "reports/editor/texts.h"

namespace pexin::reports {
namespace {

// Besides the title, this is the name suggested by Save As and the name of the attachment when the
// document has no file.
constexpr std::string_view kUntitled = "Repvu";
constexpr std::string_view kMailProgram = "xdg-email";
constexpr std::size_t kReadChunk = std::size_t{256} << 10;

// Carries a read error out of the callback in Load, through the view's SerializeText, to the
// handler at the end of Load.
struct ReadFailure {
  platform::Error error;
};

}  // namespace

CReportvuDoc::CReportvuDoc(KEditView& view) : view_(view) { Reset(); }

std::string CReportvuDoc::Title() const {
  return std::string(path_.empty() ? kUntitled : platform::NamePart(path_));
}

void CReportvuDoc::OpenCommandLine(std::string_view command_line) {
  if (command_line.empty()) return;
  const std::string path = platform::FromUserPath(command_line);
  // The directory changes before the file is read, and stays changed if reading fails.
  platform::ChangeDirectory(platform::DirectoryPart(path));
  Load(path);
}

void CReportvuDoc::New() {
  if (SaveModified()) Reset();
}

void CReportvuDoc::Open() {
  const std::optional<std::string> path =
      AskForFile({.title = "Open", .initial_directory = std::string(platform::DirectoryPart(path_))});
  // The file is chosen first, so a cancelled dialog never leads to the question about saving.
  if (path && SaveModified()) Load(*path);
}

void CReportvuDoc::OpenRecent(const std::string& path) {
  // An entry is removed only when loading fails; if the user cancels at the save question, the
  // list stays as it is.
  if (SaveModified() && !Load(path)) RemoveRecentFile(path);
}

bool CReportvuDoc::Save() {
  // A file that exists but cannot be written leads to Save As. If the file has since disappeared,
  // it is simply written again under its path.
  const bool read_only = platform::FileExists(path_) && !platform::IsWritable(path_);
  return path_.empty() || read_only ? SaveAs() : SaveTo(path_);
}

bool CReportvuDoc::SaveAs() {
  const std::optional<std::string> path =
      AskForFile({.title = "Save As",
                  .initial_directory = std::string(platform::DirectoryPart(path_)),
                  .initial_name = Title(),
                  .for_saving = true,
                  .must_exist = false});
  return path && SaveTo(*path);
}

bool CReportvuDoc::SaveModified() {
  if (!view_.IsModified()) return true;
  const platform::Answer answer =
      platform::User().ShowMessage({.owner = view_.MainWindow(),
                                    .caption = std::string(kApplicationTitle),
                                    .text = platform::Format("Save changes to %s?", Title()),
                                    .icon = platform::Icon::kWarning,
                                    .buttons = platform::Buttons::kYesNoCancel});
  // Yes is not enough by itself: if the user then cancels Save As, Save returns false and the text
  // is kept. Cancel gives false too.
  return answer == platform::Answer::kNo || (answer == platform::Answer::kYes && Save());
}

bool CReportvuDoc::CanSend() { return platform::FindProgram(kMailProgram).has_value(); }

void CReportvuDoc::Send() {
  std::string attachment = path_;
  // Text that differs from its file, or has none, is sent as a temporary copy. Store leaves path_
  // and the modified mark alone, so the document still counts as unsaved afterwards.
  if (path_.empty() || view_.IsModified()) {
    auto directory = platform::TemporaryDirectory::Create();
    if (!directory) return ReportFailure("send", Title(), directory.error());
    attachment = directory->path() + Title();
    if (!Store(attachment)) return;
    directory->Keep();  // the mail program reads it whenever it likes
  }
  // The mail program runs on the host and cannot use a path with our drive letters.
  const platform::Result<std::string> host_path = platform::ToHostPath(attachment);
  if (!host_path) return ReportFailure("send", Title(), host_path.error());
  auto mailer = platform::Process::Start(
      {.program = platform::FindProgram(kMailProgram).value_or(""), .arguments = {"--attach", *host_path}});
  if (!mailer) return ReportFailure("start", kMailProgram, mailer.error());
  mailer->Detach();
}

void CReportvuDoc::Reset() {
  path_.clear();
  view_.ClearText();
  view_.SetText("", false);  // a new document has two empty lines
  // Comes after the text is set, so that a new document counts as unchanged and SaveModified does
  // not ask.
  view_.MarkSaved();
  view_.OnInitialUpdate();
}

bool CReportvuDoc::Load(const std::string& path) {
  try {
    platform::Result<platform::File> file = platform::File::Open(path);
    if (!file) throw ReadFailure{file.error()};
    platform::Bytes chunk(kReadChunk);
    // Each call reads up to 256 KB into the same buffer, so a piece is valid only until the next
    // call. When the view cannot take everything, path_ becomes empty and Save has to ask for a
    // name.
    const bool complete = view_.SerializeText([&] {
      const platform::Result<std::size_t> count = file->Read(chunk);
      if (!count) throw ReadFailure{count.error()};
      return platform::AsText(std::span(chunk).first(*count));
    });
    // Part of a file must not pass for the file: saving it would cut the rest off.
    path_ = complete ? path : std::string();
  } catch (const ReadFailure& failure) {
    ReportFailure("open", path, failure.error);
    return false;
  }
  AddRecentFile(path);
  view_.OnInitialUpdate();
  return true;
}

bool CReportvuDoc::Store(const std::string& path) const {
  // Starts as the out-of-memory error, so if building the text throws, the assignment is skipped
  // and this value is what gets reported.
  platform::Result<> stored = platform::Error::kNoMemory;
  try {
    stored = platform::ReplaceFile(path, view_.SerializeText());
  } catch (const std::bad_alloc&) {
    // Reported below; the text itself is unharmed.
  }
  if (!stored) ReportFailure("save", path, stored.error());
  return static_cast<bool>(stored);
}

// The path is taken by value because Save passes path_ itself, which is assigned here.
bool CReportvuDoc::SaveTo(std::string path) {
  if (!Store(path)) return false;
  path_ = std::move(path);
  view_.MarkSaved();
  AddRecentFile(path_);
  return true;
}

void CReportvuDoc::ReportFailure(std::string_view verb, std::string_view object,
                                 platform::Error error) const {
  ShowWarning(view_.MainWindow(),
              platform::Format("Cannot %s %s: %s.", verb, object, platform::ErrorText(error)));
}

std::optional<std::string> CReportvuDoc::AskForFile(platform::FileRequest request) const {
  request.owner = view_.MainWindow();
  request.filters = {{"All Files (*.*)", "*.*"}};
  const std::optional<platform::FileChoice> choice = platform::User().ChooseFiles(request);
  // Only the first path counts; a choice that was made is expected to hold at least one.
  return choice ? std::optional(choice->paths.front()) : std::nullopt;
}

}  // namespace pexin::reports
