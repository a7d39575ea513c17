#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "platform/user_interface.h"
#include "reports/editor/edit_view.h"

namespace pexin::reports {

// The file behind the editor's text. Every operation tells the user itself what went wrong.
class CReportvuDoc {
 public:
  // Starts as a new document.
  explicit CReportvuDoc(KEditView& view);

  // Empty while the document has no file.
  const std::string& path() const { return path_; }
  std::string Title() const;

  // Opens the file that the whole command line names, and makes its directory the current one.
  void OpenCommandLine(std::string_view command_line);

  // These three ask before they drop changes.
  void New();
  void Open();
  void OpenRecent(const std::string& path);

  // False when the text was not saved.
  bool Save();
  bool SaveAs();
  // Whether the text may be dropped: it is unchanged, has just been saved, or the user gives it up.
  bool SaveModified();

  // Sending hands the text to the desktop's mail program as an attachment.
  static bool CanSend();
  void Send();

 private:
  void Reset();
  // False when the file cannot be read; the document is then as it was.
  bool Load(const std::string& path);
  bool Store(const std::string& path) const;
  bool SaveTo(std::string path);
  void ReportFailure(std::string_view verb, std::string_view object, platform::Error error) const;
  std::optional<std::string> AskForFile(platform::FileRequest request) const;

  KEditView& view_;
  std::string path_;
};

}  // namespace pexin::reports
