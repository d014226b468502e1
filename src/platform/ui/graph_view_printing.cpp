/*
 * Connects the view's print commands to the general print functions and answers their callbacks.
 * Page counting and page drawing both go through LayOutPages with the same m_globalPages, so that
 * the tiles drawn match the number announced. OnBeginPrinting has to come first, because it stores
 * the footer that OnPrint draws.
 */
#include "platform/ui/document.h"
#include "platform/ui/global_print_dlg.h"
#include "platform/ui/graph_view.h"
#include "platform/ui/qt_canvas.h"

#include <QPainter>
#include <QPrinter>

namespace pwk {

namespace {

constexpr int kFooterHeight = 40;
constexpr int kPenMargin = 10;

double DotsPerUnit(const QPrinter& printer)
{
    // The factor 1.0 keeps the quotient fractional even for whole-number operands.
    return 1.0 * printer.resolution() / kUnitsPerInch;
}

Size PaperOf(const QPrinter& printer)
{
    return {static_cast<int>(printer.width() / DotsPerUnit(printer)),
            static_cast<int>(printer.height() / DotsPerUnit(printer))};
}

} // namespace

void CGrBaseView::BindPrintCommands()
{
    for (const auto& [plain, global, print] : {std::tuple{Command::Print, Command::GlobalPrint, &Print},
                                               {Command::PrintPreview, Command::GlobalPreview, &PrintPreview}})
    {
        Bind(plain, [this, print = print] {
            FinishInput();
            print(*this, this);
        });
        Bind(global, [this, print = print] { GlobalPrint(print); });
    }
}

void CGrBaseView::GlobalPrint(void (*print)(Printable&, QWidget*))
{
    FinishInput();
    CGlobalPrintDlg dialog(m_list, m_lastGlobalPages,
                           [this](PageCount pages) { return LayOutPages(GetSharedPrinter(), pages); });
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The page count stays set for this one job: a later plain command finds m_globalPages empty,
    // while m_lastGlobalPages is handed to the next dialog.
    m_globalPages = m_lastGlobalPages = dialog.GetPages();
    print(*this, this);
    m_globalPages.reset();
}

PageLayout CGrBaseView::LayOutPages(const QPrinter& printer, std::optional<PageCount> fit) const
{
    Size paper = PaperOf(printer);
    // A footer takes 40 + 10 = 50 units off the height: its own band and a gap above it.
    if (!GetFooterText().empty())
        paper.height -= kFooterHeight + kPenMargin;
    return PageLayout(m_list.GetBounds().value_or(Rect{}).Grown(kPenMargin), paper, fit);
}

std::string CGrBaseView::GetPrintTitle() const
{
    return GetDocument().GetTitle();
}

int CGrBaseView::OnBeginPrinting(QPrinter& printer)
{
    m_footer = GetFooterText();
    return LayOutPages(printer, m_globalPages).CountPages();
}

void CGrBaseView::OnPrint(QPainter& painter, QPrinter& printer, int page)
{
    static const Font footerFont = GetFontFromString("Arial,7");

    const Size paper = PaperOf(printer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(DotsPerUnit(printer), DotsPerUnit(printer));
    // Drawn before the layout's scale is applied, so the footer keeps its size whatever the scale
    // of the diagram.
    QtCanvas(painter, QtCanvas::Device::Paper)
        .DrawText({0, paper.height - kFooterHeight, paper.width, paper.height}, m_footer, footerFont, kBlack);

    const PageLayout layout = LayOutPages(printer, m_globalPages);
    // Pages count from 1 and tiles from 0. The translation below brings the tile's corner to the
    // paper's origin, in units that are already scaled.
    const Rect tile = layout.GetPrintPageRect(page - 1);
    painter.scale(layout.GetScale(), layout.GetScale());
    painter.translate(-tile.left, -tile.top);
    QtCanvas canvas(painter, QtCanvas::Device::Paper);
    const ClipScope clip(canvas, tile);
    m_list.Draw(canvas, tile, DrawCode::Normal);
}

} // namespace pwk
