/*
 * Declares a Qt table over tab-separated strings, whose rows and headings are replaced whole while
 * the column count is derived from both.
 */
#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

namespace pwk {

/// The rows of a CListBoxDrag, cut into columns at their tabs.
class RowModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The reference is to the model's own rows, so a later SetRows changes what it shows.
    const std::vector<std::string>& GetRows() const { return m_rows; }
    void SetRows(std::vector<std::string> rows);
    void SetHeadings(std::vector<std::string> headings);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void CountColumns();

    std::vector<std::string> m_rows;
    std::vector<std::string> m_headings;
    // The count last announced to the views. CountColumns compares against it and keeps it at 1 or
    // more.
    int m_columns = 1;
};

} // namespace pwk
