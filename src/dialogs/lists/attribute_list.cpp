/*
 * Turns the attributes of a class into list rows and carries out the commands on them. Fill
 * applies the access filter and gives each row its text and its sort text; the text takes one form
 * in the link dialog and another elsewhere. The commands go back from rows to attributes, and
 * removing or adding accessors is left to the class that owns each attribute.
 */
#include "dialogs/lists/member_list.h"

#include "model/static/class.h"
#include "platform/ui/wait_cursor.h"

#include <fmt/core.h>

namespace pwk {

CMMGAttributeList::CMMGAttributeList()
    : CMMGMemberList({DialogKey::Attribute, DialogKey::RepositoryAttributes, ElementDrag::Kind::Attributes})
{}

void CMMGAttributeList::Fill(const CMMClass& owner)
{
    for (const CMMClassAttribut* attribute : owner.GetAttributeList())
    {
        if (IsShown(attribute->GetAccess()))
            AddItem({.text = GetEntryText(*attribute),
                     .object = attribute,
                     .sortText = GetSortText(*attribute, attribute->GetAccess(), attribute->GetType())});
    }
}

std::string CMMGAttributeList::GetEntryText(const CMMClassAttribut& attribute) const
{
    // Tabs start new columns in the list box, so a linked attribute fills three columns and an
    // unlinked one only the first.
    const std::string& name = attribute.GetName();
    if (IsInLinkDialog())
        return attribute.IsLinked() ? name + '\t' + attribute.GetTableName() + '\t' + attribute.GetColumnName() : name;

    const std::string& value = attribute.GetDefaultValue();
    // A private, static and derived attribute n of type int with default 0 reads "-$/n : int = 0".
    // With an empty default the text ends after the type.
    return fmt::format("{}{}{}{} : {}{}{}", GetAccessSign(attribute.GetAccess()), attribute.IsStatic() ? "$" : "",
                       attribute.IsDerived() ? "/" : "", name, attribute.GetType(), value.empty() ? "" : " = ", value);
}

CMMBaseClass* CMMGAttributeList::NewMember(CMMClass& owner)
{
    return owner.NewAttribute();
}

CMMBaseClass* CMMGAttributeList::Duplicate(CMMBaseClass& member)
{
    // The cast needs no check because Fill puts nothing but attributes into this list.
    return static_cast<CMMClassAttribut&>(member).Duplicate();
}

CMMClass* CMMGAttributeList::GetClassOf(const CMMBaseClass& member) const
{
    return static_cast<const CMMClassAttribut&>(member).GetClass();
}

void CMMGAttributeList::OnRemove()
{
    const WaitCursor wait;
    // The pointers are gathered before the first deletion, so the loop does not go back to the
    // rows while attributes disappear.
    for (CMMClassAttribut* attribute : GetSelected<CMMClassAttribut>())
        attribute->GetClass()->DeleteAttribute(attribute);
}

void CMMGAttributeList::AddAccessors(AccessorFlags flags, bool all)
{
    const WaitCursor wait;
    for (CMMClassAttribut* attribute : GetSelected<CMMClassAttribut>(all))
        attribute->GetClass()->CreateAccessors(attribute, flags);
}

void CMMGAttributeList::LinkToColumn(const CCtrlObItem& column)
{
    const WaitCursor wait;
    // A row can outlast its attribute until the next refill, so the handle is tested as well as
    // the row.
    if (const CCtrlObItem* current = GetCurrentItem(); current && current->object)
        static_cast<CMMClassAttribut*>(current->object.Get())->LinkToColumn(column.number);
}

void CMMGAttributeList::UnlinkSelected(bool all)
{
    for (CMMClassAttribut* attribute : GetSelected<CMMClassAttribut>(all))
        attribute->Unlink();
}

void CMMGAttributeList::AddOwnCommand(QMenu& menu)
{
    AddCommand(
        menu, "Add accessor", [this] { AddAccessors(kBothAccessors); }, HasSelection());
}

} // namespace pwk
