/*
 * Prints a four-page Printable into a PDF file and checks which pages were asked for and how
 * failure is reported.
 */
#include "platform/ui/printing.h"

#include <QFileInfo>
#include <QPrinter>
#include <gmock/gmock.h>

namespace pwk {
namespace {

struct FourPages : Printable
{
    std::string GetPrintTitle() const override { return "Four"; }
    int OnBeginPrinting(QPrinter&) override { return 4; }
    void OnPrint(QPainter&, QPrinter&, int page) override { printed.push_back(page); }
    void OnEndPrinting() override { ended = true; }

    std::vector<int> printed;
    bool ended = false;
};

TEST(Printing, PrintsThoseOfTheChosenPagesThatExist)
{
    FourPages pages;
    QPrinter printer;
    printer.setOutputFileName("out.pdf");
    // Pages 3 to 9 are chosen and four exist, so 3 and 4 are printed.
    printer.setFromTo(3, 9);
    EXPECT_TRUE(PrintPages(pages, printer));
    EXPECT_THAT(pages.printed, testing::ElementsAre(3, 4));
    EXPECT_GT(QFileInfo("out.pdf").size(), 0);
}

TEST(Printing, AFileThatCannotBeWrittenIsAFailureAndStillEndsTheJob)
{
    FourPages pages;
    QPrinter printer;
    printer.setOutputFileName("no/such/folder.pdf");
    EXPECT_FALSE(PrintPages(pages, printer));
    // OnEndPrinting has to run on failure too, since it is the counterpart of OnBeginPrinting.
    EXPECT_TRUE(pages.ended);
}

} // namespace
} // namespace pwk
