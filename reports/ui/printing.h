#pragma once

#include <memory>
#include <string>

class QPrinter;
class QWidget;

namespace pexin::reports {

class KEditView;

// Prints the pages that `printer` is set to. Tells the user when that fails.
void PrintDocument(QPrinter& printer, const KEditView& view, const std::string& title);

// The print commands. The printer's settings last from one to the next.
class Printing {
 public:
  explicit Printing(QWidget* owner);
  ~Printing();

  void Setup();
  void Print(const KEditView& view, const std::string& title);
  void Preview(const KEditView& view, const std::string& title);

 private:
  QPrinter& Printer();

  QWidget* owner_;
  std::unique_ptr<QPrinter> printer_;  // made on first use, since that asks the print server
};

}  // namespace pexin::reports
