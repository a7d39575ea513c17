/*
 * Prints or previews a view through one QPrinter that is kept between commands. Both ways lead to
 * PrintDocument, which turns a failure into a warning. PrintPages sizes the fonts for the device,
 * lays out the job, chooses the page numbers and draws them one by one. Page range, copies and
 * page order are reset after a print or preview.
 */
#include "reports/ui/printing.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>
#include <vector>

#include "platform/format.h"
#include "reports/editor/edit_view.h"
#include "reports/editor/print_job.h"
#include "reports/editor/texts.h"
#include "reports/ui/painter_canvas.h"
#include "reports/ui/qt_text.h"

namespace pexin::reports {
namespace {

constexpr double kMillimetresPerInch = 25.4;

ByteFont PrintFont(const QPrinter& printer, int weight) {
  // Millimetres become device pixels: a row of 4 mm at 600 dpi would be 94.49, rounded to 94.
  const int row = qRound(kPrintRowMillimetres / kMillimetresPerInch * printer.logicalDpiY());
  return ByteFont(ToQFont({.height = row, .weight = weight, .face = std::string(kPrintFace)}));
}

// The pages in the order in which they are to come out.
std::vector<int> ChosenPages(const QPrinter& printer, int page_count) {
  const QPageRanges ranges = printer.pageRanges();
  // A printer that makes the copies itself gets each page once. Otherwise the pages are repeated
  // here: two copies of three pages give 1 2 3 1 2 3.
  const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
  std::vector<int> pages;
  for (int copy = 0; copy < copies; ++copy) {
    for (int page = 1; page <= page_count; ++page) {
      if (ranges.isEmpty() || ranges.contains(page)) pages.push_back(page);
    }
  }
  // Sorting puts the copies of a page together, as 1 1 2 2 3 3. It has to come before the
  // reversal, which it would otherwise undo.
  if (!printer.collateCopies()) std::sort(pages.begin(), pages.end());
  if (printer.pageOrder() == QPrinter::LastPageFirst) std::reverse(pages.begin(), pages.end());
  return pages;
}

// They hold for one job; a later preview shows every page, once and in order.
void ForgetChosenPages(QPrinter& printer) {
  printer.setPrintRange(QPrinter::AllPages);
  printer.setPageRanges({});
  printer.setCopyCount(1);
  printer.setPageOrder(QPrinter::FirstPageFirst);
}

bool PrintPages(QPrinter& printer, const KEditView& view, const std::string& title) {
  const ByteFont normal = PrintFont(printer, kNormalWeight);
  const ByteFont bold = PrintFont(printer, kBoldWeight);
  QPainter painter;
  PainterCanvas canvas(painter, normal, bold);
  const PrintJob job(view, title, canvas, {printer.width(), printer.height()});
  const std::vector<int> pages = ChosenPages(printer, job.PageCount());
  // The pages are chosen before begin(), so a range outside the document fails without starting a
  // job.
  if (pages.empty() || !painter.begin(&printer)) return false;
  for (std::size_t index = 0; index < pages.size(); ++index) {
    // begin() has already opened the first page; a new page before it would leave an empty sheet.
    if (index > 0 && !printer.newPage()) return false;
    job.OnPrint(pages[index]);
  }
  // The state is read after end(), since finishing the job can itself fail.
  return painter.end() && printer.printerState() != QPrinter::Error;
}

}  // namespace

void PrintDocument(QPrinter& printer, const KEditView& view, const std::string& title) {
  if (!PrintPages(printer, view, title))
    ShowWarning(view.MainWindow(), platform::Format("Cannot print %s.", title));
}

Printing::Printing(QWidget* owner) : owner_(owner) {}
Printing::~Printing() = default;

QPrinter& Printing::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void Printing::Setup() { QPageSetupDialog(&Printer(), owner_).exec(); }

void Printing::Print(const KEditView& view, const std::string& title) {
  Printer().setDocName(ToQt(title));
  if (QPrintDialog(&Printer(), owner_).exec() == QDialog::Accepted) PrintDocument(Printer(), view, title);
  ForgetChosenPages(Printer());
}

void Printing::Preview(const KEditView& view, const std::string& title) {
  Printer().setDocName(ToQt(title));
  QPrintPreviewDialog preview(&Printer(), owner_);
  // The signal can come several times while the dialog is open. The captured references stay valid
  // because exec() returns only when it closes.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&](QPrinter* printer) { PrintDocument(*printer, view, title); });
  preview.exec();
  ForgetChosenPages(Printer());
}

}  // namespace pexin::reports
