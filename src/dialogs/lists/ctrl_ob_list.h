#pragma once

#include "dialogs/base/control.h"
#include "model/handle.h"
#include "platform/ui/element_drag.h"
#include "workbench/dialog_key.h"

#include <optional>

class QMenu;
class QPoint;

namespace pwk {

class CListBoxDrag;
class CPwkDlg;

enum class SortMode
{
    Name = 1,
    Access = 2,
    Type = 3,
    Date = 4,
    Class = 5,
    Database = 20,
};

/// One row of a list: a model element, or a row of the repository with its number and name.
struct CCtrlObItem
{
    std::string text;
    Handle<> object{};
    RepositoryKey number = 0;
    std::string name{};
    /// The rows stand in the byte order of these, and equal ones in the order of their adding.
    std::string sortText{};
};

/// Keeps a list box or a choice of a property dialog in step with the model, and gives it its commands.
/// Rows only refer to their elements, so one that was deleted since the last refill is simply passed over.
class CCtrlObList
{
public:
    CCtrlObList() = default;
    CCtrlObList(const CCtrlObList&) = delete;
    CCtrlObList& operator=(const CCtrlObList&) = delete;
    virtual ~CCtrlObList();

    /// The control must have been built. Another binder that it had must be gone.
    virtual void Attach(CPwkDlg& dialog, ControlId control);

    /// Loads the rows anew. The selection follows its objects; a choice that has lost it takes its first row,
    /// unless it may stay empty.
    void Refill();
    void SetChoiceMayStayEmpty() { m_choiceMayStayEmpty = true; }
    /// For Load and the Fill operations that it calls.
    void AddItem(CCtrlObItem item) { m_items.push_back(std::move(item)); }
    const std::vector<CCtrlObItem>& GetItems() const { return m_items; }

    std::vector<int> GetSelectedRows() const;
    bool HasSelection() const { return !GetSelectedRows().empty(); }
    /// The row that has the caret when it is selected, else the first selected one; null without a selection.
    const CCtrlObItem* GetCurrentItem() const;
    /// The elements of the selected rows, or of all.
    template <class T = CMMBaseClass>
    std::vector<T*> GetSelected(bool all = false) const
    {
        std::vector<T*> objects;
        for (const int row : all ? GetAllRows() : GetSelectedRows())
        {
            if (auto* object = dynamic_cast<T*>(m_items[row].object.Get()))
                objects.push_back(object);
        }
        return objects;
    }
    void ClearSelection() { SelectRows({}); }
    /// Each selects the row alone; false, with nothing changed, when there is none.
    bool SelectByObject(const CMMBaseClass* object);
    bool SelectByNumber(RepositoryKey number);
    bool SelectByName(const std::string& name);

    SortMode GetSortMode() const { return m_sortMode; }
    /// For a list that only offers a choice: the Delete key is then ignored.
    void SetPickOnly() { m_pickOnly = true; }

    /// The Delete key.
    void OnDeleteKey();
    virtual void OnRemove() {}
    void ShowPopupMenu(const QPoint& screenPosition);

protected:
    /// Adds the rows. Here: asks the dialog's FillList.
    virtual void Load();
    /// A list that adds nothing has no menu.
    virtual void FillMenu(QMenu&) {}

    CPwkDlg& GetDialog() const { return *m_dialog; }
    ControlId GetControlId() const { return m_control; }
    /// Null for a choice.
    CListBoxDrag* GetListBox() const;
    /// Lets the user drag the selected elements, which come from the dialog's object.
    void EnableDrag(ElementDrag::Kind kind);
    /// Has the new objects selected at the next refill, pins the dialog, and opens theirs unless Quick Create is on.
    void ShowCreated(DialogKey key, const std::vector<CMMBaseClass*>& created);

    static void AddCommand(QMenu& menu, const char* text, std::function<void()> action, bool enabled = true);
    /// An item with a check mark, which changes what the list shows.
    void AddOption(QMenu& menu, const char* text, std::optional<bool> checked, std::function<void()> change);
    void AddSortOption(QMenu& menu, const char* text, SortMode mode);

private:
    using Key = std::pair<ObjectId, RepositoryKey>;

    static Key KeyOf(const CCtrlObItem& item) { return {item.object.GetId(), item.number}; }
    std::vector<int> GetAllRows() const;
    void SelectRows(const std::vector<int>& rows);
    bool SelectFirst(const std::function<bool(const CCtrlObItem&)>& matches);
    void ShowRows();

    CPwkDlg* m_dialog = nullptr;
    ControlId m_control = 0;
    std::vector<CCtrlObItem> m_items;
    std::vector<CCtrlObItem> m_created;
    SortMode m_sortMode = SortMode::Name;
    bool m_pickOnly = false;
    bool m_choiceMayStayEmpty = false;
};

} // namespace pwk
