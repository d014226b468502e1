/*
 * Lets the user choose a page grid with two counters and previews how the diagram would be cut.
 * Each change of a counter runs the layout callback again, and the layout it returns feeds both
 * the summary line and a newly painted sketch. The choice is read back through GetPages.
 */
#include "platform/ui/global_print_dlg.h"

#include "platform/graph/graph_list.h"
#include "platform/ui/qt_canvas.h"
#include "platform/ui/qt_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>

namespace pwk {

namespace {

constexpr QSize kSketchSize{360, 260};

QSpinBox* MakePageCounter(int value)
{
    constexpr int kMostPages = 20;
    auto* counter = new QSpinBox;
    counter->setRange(1, kMostPages);
    counter->setValue(value);
    return counter;
}

void DrawSketch(QPainter& painter, const CGraphList& list, const PageLayout& layout)
{
    // Relies on the first and the last page lying at opposite corners of the grid, so that their
    // union covers all the sheets.
    const Rect sheets = layout.GetPrintPageRect(0).United(layout.GetPrintPageRect(layout.CountPages() - 1));
    // The smaller ratio makes the sheets fit both ways, and 0.96 leaves a rim: sheets of 7200 by
    // 10400 give 0.96 * min(0.05, 0.025) = 0.024.
    const double scale =
        0.96 * std::min(1.0 * kSketchSize.width() / sheets.Width(), 1.0 * kSketchSize.height() / sheets.Height());
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before the scale, so this shift counts in sketch pixels.
    painter.translate(QPoint(kSketchSize.width() / 2 - qRound(sheets.Centre().x * scale),
                             kSketchSize.height() / 2 - qRound(sheets.Centre().y * scale)));
    painter.scale(scale, scale);

    QtCanvas canvas(painter, QtCanvas::Device::Screen);
    canvas.DrawRect(sheets, kNoPen, kWhite);
    list.Draw(canvas, sheets, DrawCode::Large);
    // The page outlines come last, or the graphs would cover the cuts.
    for (int page = 0; page < layout.CountPages(); ++page)
        canvas.DrawRect(layout.GetPrintPageRect(page), Pen{}, std::nullopt);
}

} // namespace

CGlobalPrintDlg::CGlobalPrintDlg(const CGraphList& list, PageCount pages, std::function<PageLayout(PageCount)> layOut)
    : m_list(list), m_layOut(std::move(layOut)), m_across(MakePageCounter(pages.across)),
      m_down(MakePageCounter(pages.down)), m_sketch(new QLabel), m_summary(new QLabel)
{
    setWindowTitle(ToQt(GetDialogName()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &CTolmDlg::OnCommandHelp);
    for (QSpinBox* counter : {m_across, m_down})
        connect(counter, &QSpinBox::valueChanged, this, &CGlobalPrintDlg::ShowLayout);

    auto* form = new QFormLayout(this);
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addRow("Pages &across:", m_across);
    form->addRow("Pages &down:", m_down);
    form->addRow(m_sketch);
    form->addRow(m_summary);
    form->addRow(buttons);
    // The counters had their values before they were connected, so the first sketch must be asked
    // for.
    ShowLayout();
}

PageCount CGlobalPrintDlg::GetPages() const
{
    return {m_across->value(), m_down->value()};
}

void CGlobalPrintDlg::ShowLayout()
{
    const PageLayout layout = m_layOut(GetPages());
    m_summary->setText(QString("%1 %2 at %3% of the natural size")
                           .arg(layout.CountPages())
                           .arg(layout.CountPages() == 1 ? "page" : "pages")
                           .arg(qRound(layout.GetScale() * 100)));

    // At a pixel ratio of 2 this holds 720 by 520 pixels, still addressed as 360 by 260.
    QPixmap sketch(kSketchSize * devicePixelRatioF());
    sketch.setDevicePixelRatio(devicePixelRatioF());
    sketch.fill(palette().color(QPalette::Mid));
    {
        // The painter has to end before the pixmap is handed on, hence the block.
        QPainter painter(&sketch);
        DrawSketch(painter, m_list, layout);
    }
    m_sketch->setPixmap(sketch);
}

} // namespace pwk
