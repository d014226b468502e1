/*
 * Serves tab-separated strings to Qt views as a table and reports changes to them as narrowly as
 * it can. SetRows replaces only the span of rows that differs. Both setters call CountColumns, so
 * the column count follows the widest row or the headings, whichever is more. Each change of size
 * happens between its begin and end call, as Qt requires.
 */
#include "dialogs/lists/row_model.h"

#include "platform/base/text.h"
#include "platform/ui/qt_text.h"

#include <algorithm>

namespace pwk {

void RowModel::SetRows(std::vector<std::string> rows)
{
    // Equal rows at the front and the back are left alone, so selections on them can survive.
    // Going from a, b, c to a, x, y, c gives first 1, removed 1 and inserted 2. The backward
    // search stops where the forward one ended, so repeated rows are not matched twice: a, a to a
    // removes one row.
    const auto [oldStart, newStart] = std::ranges::mismatch(m_rows, rows);
    const auto [oldEnd, newEnd] =
        std::mismatch(m_rows.rbegin(), std::reverse_iterator(oldStart), rows.rbegin(), std::reverse_iterator(newStart));
    const int first = int(oldStart - m_rows.begin());
    const int removed = int(oldEnd.base() - oldStart);
    const int inserted = int(newEnd.base() - newStart);

    if (removed > 0)
    {
        beginRemoveRows({}, first, first + removed - 1);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + first + removed);
        endRemoveRows();
    }
    if (inserted > 0)
    {
        // Rows outside the announced span are equal in both lists, so the whole new list can be
        // moved in.
        beginInsertRows({}, first, first + inserted - 1);
        m_rows = std::move(rows);
        endInsertRows();
    }
    CountColumns();
}

void RowModel::SetHeadings(std::vector<std::string> headings)
{
    m_headings = std::move(headings);
    CountColumns();
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

void RowModel::CountColumns()
{
    // One column remains even without rows and headings, which keeps the section range that
    // SetHeadings reports valid.
    int columns = std::max(1, int(m_headings.size()));
    for (const std::string& row : m_rows)
        columns = std::max(columns, 1 + int(std::ranges::count(row, '\t')));

    if (columns > m_columns)
    {
        beginInsertColumns({}, m_columns, columns - 1);
        m_columns = columns;
        endInsertColumns();
    }
    else if (columns < m_columns)
    {
        beginRemoveColumns({}, columns, m_columns - 1);
        m_columns = columns;
        endRemoveColumns();
    }
}

int RowModel::rowCount(const QModelIndex& parent) const
{
    // In a table only the invisible root has children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RowModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant RowModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // Rows may have fewer cells than there are columns, and the missing ones show as empty text. A
    // cell is kept on one line: "a\r\nb" shows as "a b".
    const auto cells = Split(m_rows[index.row()], '\t');
    return index.column() < std::ssize(cells) ? ToQt(cells[index.column()]).replace('\r', "").replace('\n', ' ')
                                              : QString();
}

QVariant RowModel::headerData(int section, Qt::Orientation, int role) const
{
    return role == Qt::DisplayRole && section < std::ssize(m_headings) ? ToQt(m_headings[section]) : QVariant();
}

Qt::ItemFlags RowModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? QAbstractTableModel::flags(index) | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}

} // namespace pwk
