#pragma once

#include "platform/ui/element_drag.h"

#include <QTreeView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pwk {

class CCtrlObList;
class RowModel;

/// The list box of the dialogs and the browser. It shows rows of text, in which tabs start new columns, passes the
/// context menu and the Delete key to its binder, and drags model elements.
class CListBoxDrag : public QTreeView
{
    Q_OBJECT

public:
    /// Answers the payload for the selected rows, or null.
    using DragSource = std::function<std::unique_ptr<ElementDrag>()>;

    explicit CListBoxDrag(bool multiSelect);

    /// Replaces only the rows between those that stay at the start and at the end, so the scroll position is kept.
    /// When any row changes, the selection is the caller's to restore.
    void SetRows(std::vector<std::string> rows);
    const std::vector<std::string>& GetRows() const;
    /// Shows headings above the columns; none hides them.
    void SetHeadings(std::vector<std::string> headings);

    /// Ascending.
    std::vector<int> GetSelectedRows() const;
    /// The row that has the caret; -1 for none.
    int GetCaretIndex() const { return currentIndex().row(); }
    /// Selects exactly these, and puts the caret on the first unless it is on one of them.
    void SelectRows(const std::vector<int>& rows);
    void ScrollToRow(int row);

    void SetBinder(CCtrlObList* binder) { m_binder = binder; }
    void SetDragSource(DragSource source);
    /// What a drag would carry now.
    std::unique_ptr<ElementDrag> CollectDragged() const { return m_dragSource ? m_dragSource() : nullptr; }

    QSize sizeHint() const override;

signals:
    /// The user has changed the selection.
    void SelectionEdited();

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions actions) override;

private:
    void FitColumns();

    RowModel* m_model;
    CCtrlObList* m_binder = nullptr;
    DragSource m_dragSource;
    bool m_changingItself = false;
    bool m_dragging = false;
};

} // namespace pwk
