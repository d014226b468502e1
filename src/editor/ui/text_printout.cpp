/*
 * Splits the text into rows that fit the paper, then draws them page by page. OnBeginPrinting must
 * come first, as it sets the font, the rows and the page length that OnPrint uses.
 */
#include "editor/ui/text_printout.h"

#include "editor/edit_engine.h"

#include <QPainter>
#include <QPrinter>

namespace pwk {
namespace {

constexpr int kPointSize = 10;
constexpr int kPointsPerInch = 72;

} // namespace

int TextPrintout::OnBeginPrinting(QPrinter& printer)
{
    // Points become printer dots: at 600 dots per inch, 10 * 600 / 72 gives 83.
    m_font.emplace(MakeFixedFont(kPointSize * printer.resolution() / kPointsPerInch));
    m_rowsPerPage = std::max(printer.height() / m_font->GetLineHeight(), 1);
    m_rows.clear();
    const int pageWidth = printer.width();
    for (int i = 0; i < m_engine.GetLineCount(); ++i)
    {
        const CEditLine expanded{m_engine.GetLine(i).ExpandTabs(m_engine.GetTabStops())};
        AddRows(std::u32string_view(expanded.text).substr(0, expanded.TrimmedLength()), pageWidth);
    }
    // Rounds up: 120 rows at 50 a page make 3 pages.
    return (static_cast<int>(m_rows.size()) + m_rowsPerPage - 1) / m_rowsPerPage;
}

void TextPrintout::AddRows(std::u32string_view line, int pageWidth)
{
    // An empty line still takes a row.
    m_rows.emplace_back();
    double x = 0;
    for (const char32_t character : line)
    {
        const double width = m_font->GetCharWidth(character);
        // A character wider than the page stays in an empty row, so no blank row is made before
        // it.
        if (x + width > pageWidth && !m_rows.back().empty())
        {
            m_rows.emplace_back();
            x = 0;
        }
        m_rows.back() += character;
        x += width;
    }
}

void TextPrintout::OnPrint(QPainter& painter, QPrinter&, int page)
{
    painter.setPen(Qt::black);
    // Pages count from 1: page 3 at 50 rows starts at row 100.
    const int first = (page - 1) * m_rowsPerPage;
    for (int row = 0; row < m_rowsPerPage && first + row < std::ssize(m_rows); ++row)
        m_font->Draw(painter, QPointF(0, row * m_font->GetLineHeight()), m_rows[first + row]);
}

} // namespace pwk
