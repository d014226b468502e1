/*
 * Carries out what attribute and operation lists have in common. Attach connects the list box for
 * dragging and dropping; FillMenu builds the menu afresh each time, with commands that depend on
 * the selection and on whether the dialog's object is a class. Kind-specific work goes to the
 * virtual methods, and the traits name the dialogs to open. Filter and order are only stored here;
 * they take effect when the rows are loaded again.
 */
#include "dialogs/lists/member_list.h"

#include "dialogs/dialog_manager.h"
#include "dialogs/lists/element_drop.h"
#include "dialogs/lists/list_box_drag.h"
#include "dialogs/pwk_dlg.h"

#include <QMenu>
#include <fmt/core.h>

#include <algorithm>

namespace pwk {

void CMMGMemberList::Attach(CPwkDlg& dialog, ControlId control)
{
    CCtrlObList::Attach(dialog, control);
    EnableDrag(m_traits.dragKind);
    // The class is looked up at each drag event, so the drop follows the dialog when it turns to
    // another object. If that is not a class, the drop is refused.
    AcceptMemberDrops(*GetListBox(), m_traits.dragKind,
                      [&dialog] { return dynamic_cast<CMMClass*>(dialog.GetObject()); });
}

CMMClass* CMMGMemberList::GetDialogClass() const
{
    return dynamic_cast<CMMClass*>(GetDialog().GetObject());
}

bool CMMGMemberList::IsInLinkDialog() const
{
    return GetDialog().GetDialogKey() == m_traits.linkDialog;
}

char CMMGMemberList::GetAccessSign(Access access)
{
    // Whatever is neither public nor protected gets the minus sign.
    return access == Access::Public ? '+' : access == Access::Protected ? '#' : '-';
}

// The chosen order comes first and the name breaks ties: by type, an attribute n of type int gives
// "int : n", and by name "n : int".
std::string CMMGMemberList::GetSortText(const CMMBaseClass& member, Access access, const std::string& type) const
{
    const std::string& name = member.GetName();
    switch (GetSortMode())
    {
    case SortMode::Access: return fmt::format("{} : {}", int(access), name);
    case SortMode::Type: return fmt::format("{} : {}", type, name);
    case SortMode::Class: return fmt::format("{} : {} : {}", GetClassOf(member)->GetName(), name, type);
    // Equal empty texts leave the rows in the order of their adding.
    case SortMode::Date: return {};
    default: return fmt::format("{} : {}", name, type);
    }
}

void CMMGMemberList::OnAdd()
{
    if (CMMClass* owner = GetDialogClass())
        ShowCreated(m_traits.memberDialog, {NewMember(*owner)});
}

void CMMGMemberList::OnDuplicate()
{
    std::vector<CMMBaseClass*> copies;
    for (CMMBaseClass* member : GetSelected())
        copies.push_back(Duplicate(*member));
    // Duplicate may answer null. If nothing remains, ShowCreated does nothing.
    std::erase(copies, nullptr);
    ShowCreated(m_traits.memberDialog, copies);
}

void CMMGMemberList::OnShow()
{
    GetDialogManager().OpenDialogs(m_traits.memberDialog, GetSelected());
}

void CMMGMemberList::OnShowClass()
{
    std::vector<CMMBaseClass*> classes;
    for (const CMMBaseClass* member : GetSelected())
    {
        // Several selected members of one class open its dialog once, in the order of first
        // appearance.
        if (std::ranges::find(classes, GetClassOf(*member)) == classes.end())
            classes.push_back(GetClassOf(*member));
    }
    GetDialogManager().OpenDialogs(DialogKey::Class, classes);
}

void CMMGMemberList::OnRepository()
{
    GetDialogManager().OpenRepositoryDialog(m_traits.linkDialog, GetDialogClass());
}

void CMMGMemberList::FillMenu(QMenu& menu)
{
    // Adding, duplicating and removing need a class to work on, so they are left out when the
    // dialog shows something else.
    if (GetDialogClass())
        AddMemberCommands(menu);
    const bool selected = HasSelection();
    AddCommand(
        menu, "Show", [this] { OnShow(); }, selected);
    AddCommand(
        menu, "Show class", [this] { OnShowClass(); }, selected);
    menu.addSeparator();
    AddFilters(*menu.addMenu("&Filter"));
    AddSortOrders(*menu.addMenu("&Sort"));
    if (!GetDialogClass())
        return;
    menu.addSeparator();
    AddCommand(menu, "Repository", [this] { OnRepository(); });
    AddCommand(menu, "Unlink", [this] { UnlinkSelected(); });
}

void CMMGMemberList::AddMemberCommands(QMenu& menu)
{
    const bool selected = HasSelection();
    AddCommand(menu, "Add", [this] { OnAdd(); });
    AddCommand(
        menu, "Duplicate", [this] { OnDuplicate(); }, selected);
    AddCommand(
        menu, "Remove", [this] { OnRemove(); }, selected);
    menu.addSeparator();
    AddOwnCommand(menu);
}

void CMMGMemberList::AddFilters(QMenu& menu)
{
    std::size_t access = 0;
    for (const char* text : {"P&ublic", "P&rotected", "Pr&ivate"})
    {
        // The bit is captured by value, since the counter has moved on by the time the user picks
        // the entry. Bits 0, 1 and 2 match the order of the texts.
        AddOption(menu, text, m_accessFilter.test(access), [this, access] { m_accessFilter.flip(access); });
        ++access;
    }
    AddOption(menu, "&Autogen", m_selfGenerated, [this] { m_selfGenerated = !m_selfGenerated; });
    // Resets the access filter and the switch for generated members, but not the filters that a
    // derived list adds.
    AddOption(menu, "&Default", std::nullopt, [this] {
        m_accessFilter = kEveryAccess;
        m_selfGenerated = true;
    });
    AddOwnFilters(menu);
}

void CMMGMemberList::AddSortOrders(QMenu& menu)
{
    AddSortOption(menu, "By &name", SortMode::Name);
    AddSortOption(menu, "By &access", SortMode::Access);
    AddSortOption(menu, "By &type", SortMode::Type);
    AddSortOption(menu, "By &date", SortMode::Date);
    if (m_traits.dragKind == ElementDrag::Kind::Operations)
        AddSortOption(menu, "By &class", SortMode::Class);
}

} // namespace pwk
