#pragma once

#include <functional>
#include <string>

class QPainter;
class QPrinter;
class QWidget;

namespace pwk {

/// Something that can be laid out on pages. A preview may begin and end several times.
class Printable
{
public:
    virtual ~Printable() = default;

    virtual std::string GetPrintTitle() const = 0;
    /// Answers the number of pages on this printer's paper.
    virtual int OnBeginPrinting(QPrinter& printer) = 0;
    /// Pages count from 1. The painter is in printer pixels, (0, 0) to printer.width(), printer.height(), and is
    /// restored after each page.
    virtual void OnPrint(QPainter& painter, QPrinter& printer, int page) = 0;
    virtual void OnEndPrinting() {}
};

/// The one printer of the program: what Print Setup chooses holds for every window.
QPrinter& GetSharedPrinter();

/// Prints the printer's page range without a dialog; false when the printer or its file cannot be used.
bool PrintPages(Printable& printable, QPrinter& printer);
/// Asks with the print dialog, prints, and tells the user of a failure.
void Print(Printable& printable, QWidget* parent);
/// How `Print` tells the user of a failure. The application shows the text in its own message box, so that F1 there
/// helps with the window behind it; until then a plain box does.
void SetPrintFailureNotice(std::function<void(const std::string& text)> notice);
void PrintPreview(Printable& printable, QWidget* parent);
void PrintSetup(QWidget* parent);

} // namespace pwk
