/*
 * Runs print jobs for a Printable. Print and PrintPreview both clear the old page range from the
 * shared printer and end up in PrintPages, which gets the page count, picks the pages, paints them
 * and closes the job. The printer is created on first use and keeps its other settings from job to
 * job.
 */
#include "platform/ui/printing.h"

#include "platform/ui/help.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>

namespace pwk {

namespace {

constexpr int kHelpContext = 265;
constexpr int kResolution = 600;
constexpr QMarginsF kMarginsMm(12, 12, 12, 12);
constexpr QSize kPreviewSize(900, 720);

std::unique_ptr<QPrinter> g_printer;
std::function<void(const std::string&)> g_failureNotice;

// Range 2-9 of a 4-page document gives 2, 3, 4, or 4, 3, 2 when the last page goes first. No range
// means all pages.
std::vector<int> PagesToPrint(const QPrinter& printer, int pageCount)
{
    const QPageRanges ranges = printer.pageRanges();
    std::vector<int> pages;
    for (int page = 1; page <= pageCount; ++page)
    {
        if (ranges.isEmpty() || ranges.contains(page))
            pages.push_back(page);
    }
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(pages);
    return pages;
}

bool PaintPages(Printable& printable, QPrinter& printer, const std::vector<int>& pages)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (const int page : pages)
    {
        // begin() has already opened the first page, so a new one is needed just before the later
        // ones. Page numbers do not repeat, which makes comparing with the front enough.
        if (page != pages.front() && !printer.newPage())
            return false;
        // OnPrint may scale and move the painter; without the restore the next page would start
        // from that changed state.
        painter.save();
        printable.OnPrint(painter, printer, page);
        painter.restore();
    }
    // Some failures show up only when the job is finished, hence both checks.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

// A page range belongs to one print-out, though the printer is shared.
QPrinter& PrinterForNewJob()
{
    QPrinter& printer = GetSharedPrinter();
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges({});
    return printer;
}

bool AskToPrint(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    AddHelpKey(dialog, kHelpContext);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

QPrinter& GetSharedPrinter()
{
    if (!g_printer)
    {
        g_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        g_printer->setResolution(kResolution);
        // At 600 dots per inch, 12 mm is about 283 dots.
        g_printer->setPageMargins(kMarginsMm, QPageLayout::Millimeter);
        // The printer has to go before the application object does, which is earlier than static
        // objects are destroyed.
        qAddPostRoutine([] { g_printer.reset(); });
    }
    return *g_printer;
}

bool PrintPages(Printable& printable, QPrinter& printer)
{
    const WaitCursor waitCursor;
    printer.setDocName(ToQt(printable.GetPrintTitle()));
    // A document that reports 0 pages still gets page 1 painted. OnEndPrinting below also runs
    // when painting returns false, so each begin has its end.
    const int pageCount = std::max(1, printable.OnBeginPrinting(printer));
    const bool printed = PaintPages(printable, printer, PagesToPrint(printer, pageCount));
    printable.OnEndPrinting();
    return printed;
}

void Print(Printable& printable, QWidget* parent)
{
    QPrinter& printer = PrinterForNewJob();
    // The dialog is gone before a failure is told, so that F1 in the box helps with the window behind it.
    if (!AskToPrint(printer, parent) || PrintPages(printable, printer))
        return;
    const std::string text = "The document could not be printed.";
    if (g_failureNotice)
        g_failureNotice(text);
    else
        QMessageBox::warning(parent, QApplication::applicationName(), ToQt(text));
}

void SetPrintFailureNotice(std::function<void(const std::string& text)> notice)
{
    g_failureNotice = std::move(notice);
}

void PrintPreview(Printable& printable, QWidget* parent)
{
    QPrintPreviewDialog dialog(&PrinterForNewJob(), parent);
    dialog.resize(kPreviewSize);
    AddHelpKey(dialog, kHelpContext);
    // The preview asks again whenever it has to repaint, and each time a whole job runs on the
    // printer it passes. Capturing by reference holds because exec() returns before `printable`
    // can go out of scope.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&printable](QPrinter* printer) { PrintPages(printable, *printer); });
    dialog.exec();
}

void PrintSetup(QWidget* parent)
{
    QPageSetupDialog dialog(&GetSharedPrinter(), parent);
    AddHelpKey(dialog, kHelpContext);
    dialog.exec();
}

} // namespace pwk
