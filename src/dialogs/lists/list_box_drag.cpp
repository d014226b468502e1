/*
 * Shows rows of text from a RowModel in a tree view that is set up to look like a flat list.
 * Changes made by code are bracketed with a flag, so SelectionEdited is emitted only for the
 * user's. Keys and context menus go to the binder, if there is one, and drags take their payload
 * from the drag source. After SetRows has changed anything the selection is empty, so callers
 * select again afterwards.
 */
#include "dialogs/lists/list_box_drag.h"

#include "dialogs/lists/ctrl_ob_list.h"
#include "dialogs/lists/row_model.h"
#include "platform/ui/idle_blocker.h"

#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QScopedValueRollback>

#include <algorithm>

namespace pwk {

CListBoxDrag::CListBoxDrag(bool multiSelect) : m_model(new RowModel(this))
{
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Equal heights spare the view from measuring each row, so a row must not need more height
    // than the others.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setHeaderHidden(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(multiSelect ? ExtendedSelection : SingleSelection);
    setHorizontalScrollMode(ScrollPerPixel);
}

QSize CListBoxDrag::sizeHint() const
{
    return fontMetrics().size(0, "x") * 5;
}

const std::vector<std::string>& CListBoxDrag::GetRows() const
{
    return m_model->GetRows();
}

void CListBoxDrag::SetRows(std::vector<std::string> rows)
{
    // Equal rows leave the view alone, including its selection and caret.
    if (rows == GetRows())
        return;
    // The guard restores the old value on leaving, so nested calls stay quiet until the outermost
    // one ends.
    const QScopedValueRollback quiet(m_changingItself, true);
    // The view would hand a removed row's selection to its neighbour, and scroll there.
    selectionModel()->clear();
    m_model->SetRows(std::move(rows));
    FitColumns();
}

void CListBoxDrag::SetHeadings(std::vector<std::string> headings)
{
    setHeaderHidden(headings.empty());
    m_model->SetHeadings(std::move(headings));
    FitColumns();
}

void CListBoxDrag::FitColumns()
{
    // Stretching is switched off while the columns are measured and on again afterwards, so the
    // last one can shrink to its contents and still fill the view.
    header()->setStretchLastSection(false);
    for (int column = 0; column < m_model->columnCount(); ++column)
        resizeColumnToContents(column);
    // A stretched section is never narrower than the size that it was given.
    header()->setStretchLastSection(true);
}

std::vector<int> CListBoxDrag::GetSelectedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
    {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    // The selection is a set of ranges in no fixed order, and a row may occur in several of them.
    // Sorting must come first because unique only removes neighbours.
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void CListBoxDrag::SelectRows(const std::vector<int>& rows)
{
    // Expects ascending rows without repeats, as GetSelectedRows gives them; otherwise neither
    // this comparison nor the grouping into runs works as meant.
    if (rows == GetSelectedRows())
        return;
    const QScopedValueRollback quiet(m_changingItself, true);
    QItemSelection selection;
    for (auto first = rows.begin(); first != rows.end();)
    {
        // Finds the end of a run of consecutive rows. For 2, 3, 4, 7 the first pass stops at 4 and
        // selects 2 to 4; the second finds no gap, steps back from the end to 7 and selects that
        // alone.
        auto last = std::adjacent_find(first, rows.end(), [](int row, int next) { return next != row + 1; });
        last -= last == rows.end() ? 1 : 0;
        selection.select(m_model->index(*first, 0), m_model->index(*last, m_model->columnCount() - 1));
        first = last + 1;
    }
    if (!rows.empty() && std::ranges::find(rows, GetCaretIndex()) == rows.end())
    {
        // Moving the caret would make the view scroll to it. Scrolling is left to ScrollToRow, so
        // a refill keeps the position.
        setAutoScroll(false);
        // NoUpdate moves the caret without touching the selection, which is replaced as a whole
        // below.
        selectionModel()->setCurrentIndex(m_model->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
        setAutoScroll(true);
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void CListBoxDrag::ScrollToRow(int row)
{
    scrollTo(m_model->index(row, 0));
}

void CListBoxDrag::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    if (!m_changingItself)
        emit SelectionEdited();
}

void CListBoxDrag::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Delete)
        QTreeView::keyPressEvent(event);
    else if (m_binder && !m_dragging)
        m_binder->OnDeleteKey();
}

void CListBoxDrag::contextMenuEvent(QContextMenuEvent* event)
{
    // Only a mouse click with a modifier is turned away. The keyboard may need one to ask for the
    // menu, as with Shift+F10.
    const bool withOtherInput = event->reason() == QContextMenuEvent::Mouse && event->modifiers() != Qt::NoModifier;
    if (!m_binder || withOtherInput)
        return;
    setFocus();
    m_binder->ShowPopupMenu(event->globalPos());
}

void CListBoxDrag::SetDragSource(DragSource source)
{
    m_dragSource = std::move(source);
    // An empty source switches dragging off again.
    setDragEnabled(m_dragSource != nullptr);
}

void CListBoxDrag::startDrag(Qt::DropActions)
{
    std::unique_ptr<ElementDrag> payload = CollectDragged();
    if (!payload)
        return;
    // exec handles events until the drop, so both guards have to last until it returns.
    const IdleBlocker keepElements;
    const QScopedValueRollback dragging(m_dragging, true);
    auto* drag = new QDrag(this);
    // QDrag takes ownership of the payload, hence the release.
    drag->setMimeData(payload.release());
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

} // namespace pwk
