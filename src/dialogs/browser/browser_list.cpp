/*
 * Keeps the texts in a list box in step with the model elements behind them, so that a row number
 * from the box indexes m_rows directly. New rows go through SetRows(), which replaces both sides
 * and clears the selection; sorting and removal prepare a vector and hand it over. The selection
 * itself is held by the box alone.
 */
#include "dialogs/browser/browser_list.h"

#include "dialogs/lists/list_box_drag.h"
#include "platform/base/text.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

namespace pwk {

void BrowserList::SetRows(std::vector<Row> rows)
{
    m_rows = std::move(rows);
    std::vector<std::string> texts(m_rows.size());
    std::ranges::transform(m_rows, texts.begin(), &Row::text);
    m_box->SetRows(std::move(texts));
    m_box->SelectRows({});
}

void BrowserList::SetSortedRows(std::vector<Row> rows)
{
    std::ranges::stable_sort(rows, LessIgnoringCase, &Row::text);
    SetRows(std::move(rows));
}

void BrowserList::RemoveCurrentRow()
{
    // Needs a selected row, as -1 cannot be erased. Removing row 4 of five leaves rows 0 to 3, and
    // SelectRow(4) is clamped to 3.
    const int row = GetCurrentRow();
    std::vector<Row> rows = m_rows;
    rows.erase(rows.begin() + row);
    SetRows(std::move(rows));
    SelectRow(row);
}

std::vector<int> BrowserList::GetSelectedRows() const
{
    return m_box->GetSelectedRows();
}

int BrowserList::GetCurrentRow() const
{
    const std::vector<int> rows = GetSelectedRows();
    return rows.empty() ? -1 : rows.front();
}

void BrowserList::SelectRow(int row)
{
    if (m_rows.empty())
        return;
    row = std::clamp(row, 0, static_cast<int>(m_rows.size()) - 1);
    m_box->SelectRows({row});
    m_box->ScrollToRow(row);
}

void BrowserList::SelectAll()
{
    std::vector<int> rows(m_rows.size());
    std::iota(rows.begin(), rows.end(), 0);
    m_box->SelectRows(rows);
}

bool BrowserList::Select(const std::vector<const CMMBaseClass*>& objects)
{
    const std::unordered_set<const CMMBaseClass*> wanted(objects.begin(), objects.end());
    std::vector<int> rows;
    for (int row = 0; row < std::ssize(m_rows); ++row)
    {
        // A row whose element is gone never matches, even if null is among the wanted objects.
        const CMMBaseClass* object = m_rows[row].object.Get();
        if (object && wanted.contains(object))
            rows.push_back(row);
    }
    if (rows.empty())
        return false;
    m_box->SelectRows(rows);
    m_box->ScrollToRow(rows.front());
    return true;
}

bool BrowserList::SelectPrefix(std::string_view prefix)
{
    // A text shorter than the prefix is compared whole and fails: "Car" does not match "Carg".
    const auto found = std::ranges::find_if(
        m_rows, [prefix](const Row& row) { return EqualsIgnoringCase(row.text.substr(0, prefix.size()), prefix); });
    if (prefix.empty() || found == m_rows.end())
        return false;
    SelectRow(static_cast<int>(found - m_rows.begin()));
    return true;
}

void BrowserList::KeepCaretRowOnly()
{
    const std::vector<int> rows = GetSelectedRows();
    // The caret can stand on an unselected row, and then the first selected one stays. The search
    // needs the rows in ascending order.
    if (rows.size() > 1)
        SelectRow(std::ranges::binary_search(rows, m_box->GetCaretIndex()) ? m_box->GetCaretIndex() : rows.front());
}

} // namespace pwk
