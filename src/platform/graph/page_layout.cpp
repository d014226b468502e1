/*
 * Settles the scale, the page size in diagram units and the page count once in the constructor,
 * from which each page's rectangle follows.
 */
#include "platform/graph/page_layout.h"

#include <cmath>

namespace pwk {

PageLayout::PageLayout(const Rect& diagram, Size paper, std::optional<PageCount> fit) : m_origin(diagram.TopLeft())
{
    // At least 1 each way keeps the divisions below defined for an empty diagram or paper.
    const Size size{std::max(1, diagram.Width()), std::max(1, diagram.Height())};
    paper = {std::max(1, paper.width), std::max(1, paper.height)};
    if (fit)
        m_scale =
            std::min({1.0, 1.0 * paper.width * fit->across / size.width, 1.0 * paper.height * fit->down / size.height});
    m_tile = {static_cast<int>(std::ceil(paper.width / m_scale)), static_cast<int>(std::ceil(paper.height / m_scale))};
    // Rounds up: a width of 2500 on tiles of 1000 gives 2499 / 1000 + 1 = 3 pages, and a width of
    // 1000 gives 1.
    m_pages = {(size.width - 1) / m_tile.width + 1, (size.height - 1) / m_tile.height + 1};
}

Rect PageLayout::GetPrintPageRect(int page) const
{
    return Rect::At(m_origin + Point{page % m_pages.across * m_tile.width, page / m_pages.across * m_tile.height},
                    m_tile);
}

} // namespace pwk
