#pragma once

#include "model/handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace pwk {

class CListBoxDrag;

/// One list of the browser: a list box whose rows refer to model elements.
class BrowserList
{
public:
    struct Row
    {
        std::string text;
        Handle<> object;
    };

    void Attach(CListBoxDrag& box) { m_box = &box; }
    CListBoxDrag& GetBox() const { return *m_box; }

    /// Leaves nothing selected.
    void SetRows(std::vector<Row> rows);
    /// In alphabetical order, whatever the case.
    void SetSortedRows(std::vector<Row> rows);
    const std::vector<Row>& GetRows() const { return m_rows; }
    /// Selects the row that takes its place, or else the last one.
    void RemoveCurrentRow();

    /// The selected elements that still exist.
    template <class T>
    std::vector<T*> GetSelected() const
    {
        std::vector<T*> objects;
        for (const int row : GetSelectedRows())
        {
            if (auto* object = dynamic_cast<T*>(m_rows[row].object.Get()))
                objects.push_back(object);
        }
        return objects;
    }
    /// The first of them, or null.
    template <class T>
    T* GetCurrent() const
    {
        const std::vector<T*> selected = GetSelected<T>();
        return selected.empty() ? nullptr : selected.front();
    }
    /// -1 without a selection.
    int GetCurrentRow() const;

    /// A row beyond the last stands for the last.
    void SelectRow(int row);
    void SelectAll();
    /// False, with nothing changed, when none of them is listed.
    bool Select(const std::vector<const CMMBaseClass*>& objects);
    /// Selects the first row that starts so, whatever the case.
    bool SelectPrefix(std::string_view prefix);
    /// Of several selected rows, leaves the one with the caret.
    void KeepCaretRowOnly();

private:
    std::vector<int> GetSelectedRows() const;

    CListBoxDrag* m_box = nullptr;
    std::vector<Row> m_rows;
};

} // namespace pwk
