#pragma once

#include "platform/graph/geometry.h"

namespace pwk {

/// The number of pages, across and down, on which a global print must fit.
struct PageCount
{
    int across = 1;
    int down = 1;

    bool operator==(const PageCount&) const = default;
};

/// Cuts a diagram into pages, row by row.
class PageLayout
{
public:
    /// `paper` is the printable size of one page. Without `fit` the diagram keeps its natural size; with it, it is
    /// reduced as far as needed, and never enlarged.
    PageLayout(const Rect& diagram, Size paper, std::optional<PageCount> fit);

    PageCount GetPages() const { return m_pages; }
    int CountPages() const { return m_pages.across * m_pages.down; }
    /// The size on paper of one diagram unit.
    double GetScale() const { return m_scale; }
    /// The part of the diagram on the page; the first page is 0.
    Rect GetPrintPageRect(int page) const;

private:
    Point m_origin;
    double m_scale = 1;
    Size m_tile;
    PageCount m_pages;
};

} // namespace pwk
