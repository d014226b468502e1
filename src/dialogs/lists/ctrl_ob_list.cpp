/*
 * Binds rows of model elements to a control of a dialog, which is either a list box or a choice.
 * Attach must come first, since everything that touches the control goes through the stored dialog
 * and id. Refill remembers the selection, has Load add the rows, removes repeats, sorts, shows the
 * texts and selects again. Row numbers of the control are used directly as indexes into the items,
 * so both must change together. Menu options change the list's state and then ask the dialog for a
 * refresh.
 */
#include "dialogs/lists/ctrl_ob_list.h"

#include "dialogs/dialog_manager.h"
#include "dialogs/lists/list_box_drag.h"
#include "dialogs/pwk_dlg.h"
#include "workbench/workbench.h"

#include <QMenu>

#include <algorithm>
#include <map>
#include <numeric>

namespace pwk {

// A binder is a member of its dialog's class, so it goes before the dialog's controls do.
CCtrlObList::~CCtrlObList()
{
    // A list that was never attached has no dialog to ask, and a choice holds no pointer back to
    // its binder, so both are passed over.
    if (CListBoxDrag* list = m_dialog ? GetListBox() : nullptr)
    {
        // The list box lives on after this object. Its binder pointer and the drag source, which
        // captures this, would otherwise dangle.
        list->SetBinder(nullptr);
        list->SetDragSource(nullptr);
        list->SetRows({});
    }
}

void CCtrlObList::Attach(CPwkDlg& dialog, ControlId control)
{
    // Dialog and id must be set before GetListBox, which looks the control up through them.
    m_dialog = &dialog;
    m_control = control;
    if (CListBoxDrag* list = GetListBox())
        list->SetBinder(this);
}

CListBoxDrag* CCtrlObList::GetListBox() const
{
    // The cast tells the two kinds of control apart: null means a choice, and the callers then use
    // the dialog's controls instead.
    return dynamic_cast<CListBoxDrag*>(&m_dialog->GetControls().Get(m_control));
}

void CCtrlObList::Load()
{
    m_dialog->FillList(*this, m_control);
}

void CCtrlObList::Refill()
{
    // Newly created objects take the place of the old selection instead of joining it.
    const bool showCreated = !m_created.empty();
    // Ids repeat in other projects, to which the dialog may have been turned: the handle decides.
    std::map<Key, ElementHandle> wanted;
    for (const CCtrlObItem& item : std::exchange(m_created, {}))
        wanted.emplace(KeyOf(item), item.object);
    // The selection has to be read before the items are cleared, because its row numbers refer to
    // the old items.
    for (const int row : showCreated ? std::vector<int>() : GetSelectedRows())
        wanted.emplace(KeyOf(m_items[row]), m_items[row].object);

    m_items.clear();
    Load();
    std::set<Key> seen;
    // Of rows with the same object id and number the first added stays. This runs before the sort,
    // so the order of adding decides and not the sort text.
    std::erase_if(m_items, [&seen](const CCtrlObItem& item) { return !seen.insert(KeyOf(item)).second; });
    // The sort is stable: if all sort texts are empty, the rows keep the order in which Load added
    // them.
    std::ranges::stable_sort(m_items, {}, &CCtrlObItem::sortText);
    ShowRows();

    std::vector<int> rows = GetAllRows();
    // A row stays selected only if both its key and its handle match, so an element of another
    // project with the same id is not picked up.
    std::erase_if(rows, [&](int row) {
        const auto found = wanted.find(KeyOf(m_items[row]));
        return found == wanted.end() || found->second != m_items[row].object;
    });
    CListBoxDrag* list = GetListBox();
    // Only a choice falls back to its first row. A list box may be left without a selection.
    if (rows.empty() && !list && !m_choiceMayStayEmpty && !m_items.empty())
        rows.push_back(0);
    SelectRows(rows);
    if (showCreated && list && !rows.empty())
        list->ScrollToRow(rows.front());
}

void CCtrlObList::ShowRows()
{
    std::vector<std::string> texts;
    texts.reserve(m_items.size());
    for (const CCtrlObItem& item : m_items)
        texts.push_back(item.text);
    if (CListBoxDrag* list = GetListBox())
        list->SetRows(std::move(texts));
    else
        m_dialog->GetControls().SetItems(m_control, texts);
}

std::vector<int> CCtrlObList::GetAllRows() const
{
    std::vector<int> rows(m_items.size());
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

std::vector<int> CCtrlObList::GetSelectedRows() const
{
    if (const CListBoxDrag* list = GetListBox())
        return list->GetSelectedRows();
    // A choice answers at most one row, and an index outside the items counts as no selection, so
    // callers can index m_items directly.
    const int index = m_dialog->GetControls().GetIndex(m_control);
    return index < 0 || index >= std::ssize(m_items) ? std::vector<int>() : std::vector{index};
}

const CCtrlObItem* CCtrlObList::GetCurrentItem() const
{
    const std::vector<int> rows = GetSelectedRows();
    if (rows.empty())
        return nullptr;
    const CListBoxDrag* list = GetListBox();
    // The binary search relies on the list box answering its rows in ascending order. With rows 2
    // and 5 selected, a caret on 5 gives row 5, while a caret on 3 gives row 2.
    const bool atCaret = list && std::ranges::binary_search(rows, list->GetCaretIndex());
    return &m_items[atCaret ? list->GetCaretIndex() : rows.front()];
}

void CCtrlObList::SelectRows(const std::vector<int>& rows)
{
    // A choice can hold one row only, so it takes the first of those given, or -1 to show none.
    if (CListBoxDrag* list = GetListBox())
        list->SelectRows(rows);
    else
        m_dialog->GetControls().SetIndex(m_control, rows.empty() ? -1 : rows.front());
}

bool CCtrlObList::SelectFirst(const std::function<bool(const CCtrlObItem&)>& matches)
{
    const int row = int(std::ranges::find_if(m_items, matches) - m_items.begin());
    if (row == std::ssize(m_items))
        return false;
    SelectRows({row});
    if (CListBoxDrag* list = GetListBox())
        list->ScrollToRow(row);
    return true;
}

bool CCtrlObList::SelectByObject(const CMMBaseClass* object)
{
    // Null is refused first, since it would match a row that has no element.
    return object && SelectFirst([object](const CCtrlObItem& item) { return item.object.Get() == object; });
}

bool CCtrlObList::SelectByNumber(RepositoryKey number)
{
    return SelectFirst([number](const CCtrlObItem& item) { return item.number == number; });
}

bool CCtrlObList::SelectByName(const std::string& name)
{
    return SelectFirst([&name](const CCtrlObItem& item) { return item.name == name; });
}

void CCtrlObList::EnableDrag(ElementDrag::Kind kind)
{
    // Needs an attached list box, not a choice. The elements are collected when a drag starts, so
    // the source need not be set again after a refill.
    GetListBox()->SetDragSource([this, kind]() -> std::unique_ptr<ElementDrag> {
        std::vector<CMMBaseClass*> dragged = GetSelected();
        if (dragged.empty())
            return nullptr;
        return std::make_unique<ElementDrag>(kind, std::move(dragged), m_dialog->GetObject(), m_dialog);
    });
}

void CCtrlObList::ShowCreated(DialogKey key, const std::vector<CMMBaseClass*>& created)
{
    if (created.empty())
        return;
    // The entry needs no text: Refill uses only its key and handle. Its number stays 0, so it
    // finds rows that were added with an object and no number.
    for (const CMMBaseClass* object : created)
        m_created.push_back({.text = {}, .object = object});
    m_dialog->SetAttached(true);
    if (!GetWorkbench().m_bQuickCreate)
        GetDialogManager().OpenDialogs(key, created);
}

void CCtrlObList::OnDeleteKey()
{
    if (!m_pickOnly)
        OnRemove();
}

void CCtrlObList::ShowPopupMenu(const QPoint& screenPosition)
{
    // The menu can live on the stack because exec returns only once it has closed.
    QMenu menu(m_dialog);
    // Without an object in the dialog the menu stays empty and is not shown.
    if (m_dialog->GetObject())
        FillMenu(menu);
    if (!menu.isEmpty())
        menu.exec(screenPosition);
}

void CCtrlObList::AddCommand(QMenu& menu, const char* text, std::function<void()> action, bool enabled)
{
    menu.addAction(text, &menu, std::move(action))->setEnabled(enabled);
}

void CCtrlObList::AddOption(QMenu& menu, const char* text, std::optional<bool> checked, std::function<void()> change)
{
    // The change comes before the refresh, so that the rows are loaded under the new setting.
    QAction* item = menu.addAction(text, &menu, [this, change = std::move(change)] {
        change();
        m_dialog->RequestRefresh();
    });
    // No value makes a plain command without a check mark, as for an entry that resets several
    // options at once.
    item->setCheckable(checked.has_value());
    item->setChecked(checked.value_or(false));
}

void CCtrlObList::AddSortOption(QMenu& menu, const char* text, SortMode mode)
{
    AddOption(menu, text, m_sortMode == mode, [this, mode] { m_sortMode = mode; });
}

} // namespace pwk
