/*
 * Declares the shared base of the two member lists and the lists themselves. The base runs the
 * commands and calls virtual methods to make, copy and locate members, while the traits passed at
 * construction tell it which dialogs and drag kind to use. A derived Fill is expected to ask the
 * base for the filter and the sort text as it adds rows. So a changed filter or order shows only
 * after a refill.
 */
#pragma once

#include "dialogs/lists/ctrl_ob_list.h"
#include "model/static/self_generated.h"

#include <algorithm>
#include <bitset>

namespace pwk {

class CMMClass;
class CMMClassAttribut;

/// What the lists of attributes and of operations share: the filter, the order, the menu, and drag and drop.
/// Commands that make members need a dialog whose object is the class.
class CMMGMemberList : public CCtrlObList
{
public:
    // Needs a list box, because it sets up dragging and dropping there; a choice will not do.
    void Attach(CPwkDlg& dialog, ControlId control) override;

    void OnAdd();
    void OnDuplicate();
    virtual void OnShow();
    /// Opens the class's link dialog in this list's mode.
    void OnRepository();
    // With all set, the selection is ignored and every row's element is unlinked. The menu command
    // uses the default.
    virtual void UnlinkSelected(bool all = false) = 0;

protected:
    struct Traits
    {
        // Opened for the selected members and for newly made ones.
        DialogKey memberDialog;
        // Serves two ends: the dialog that OnRepository opens, and the key by which the list knows
        // that it stands in that dialog.
        DialogKey linkDialog;
        // Used both for what the list gives and for what it takes, so attributes cannot be dropped
        // on operations. The menu also offers the order by class only for operations.
        ElementDrag::Kind dragKind;
    };

    explicit CMMGMemberList(Traits traits) : m_traits(traits) {}

    // The new member is dereferenced by nobody here, but it is handed on to be selected and
    // opened, so it should already belong to the owner.
    virtual CMMBaseClass* NewMember(CMMClass& owner) = 0;
    // Null means that no copy was made; the caller drops it.
    virtual CMMBaseClass* Duplicate(CMMBaseClass& member) = 0;
    // Must answer a class for any listed member, as sorting by class reads its name without a
    // test.
    virtual CMMClass* GetClassOf(const CMMBaseClass& member) const = 0;
    /// The command that only this kind of member has.
    virtual void AddOwnCommand(QMenu& menu) = 0;
    virtual void AddOwnFilters(QMenu&) {}
    void FillMenu(QMenu& menu) override;

    bool IsInLinkDialog() const;
    // Access values above 2 share the last bit: a value of 3 is shown or hidden together with 2.
    bool IsShown(Access access) const { return m_accessFilter[std::min(std::size_t(access), std::size_t(2))]; }
    bool ShowsSelfGenerated() const { return m_selfGenerated; }
    std::string GetSortText(const CMMBaseClass& member, Access access, const std::string& type) const;
    static char GetAccessSign(Access access);

private:
    static constexpr std::bitset<3> kEveryAccess = 0b111;

    CMMClass* GetDialogClass() const;
    void OnShowClass();
    void AddMemberCommands(QMenu& menu);
    void AddFilters(QMenu& menu);
    void AddSortOrders(QMenu& menu);

    Traits m_traits;
    // Each list object has its own filter, which starts with everything shown.
    std::bitset<3> m_accessFilter = kEveryAccess;
    bool m_selfGenerated = true;
};

class CMMGAttributeList : public CMMGMemberList
{
public:
    CMMGAttributeList();

    void Fill(const CMMClass& owner);
    // Reached from the menu and, through the base, from the Delete key unless the list is
    // pick-only.
    void OnRemove() override;
    // Asks the class of each attribute for the accessors, so the attributes need not share one
    // class.
    void AddAccessors(AccessorFlags flags, bool all = false);
    /// Links the current attribute.
    void LinkToColumn(const CCtrlObItem& column);
    void UnlinkSelected(bool all = false) override;

private:
    CMMBaseClass* NewMember(CMMClass& owner) override;
    CMMBaseClass* Duplicate(CMMBaseClass& member) override;
    CMMClass* GetClassOf(const CMMBaseClass& member) const override;
    void AddOwnCommand(QMenu& menu) override;
    std::string GetEntryText(const CMMClassAttribut& attribute) const;
};

class CMMGOperationList : public CMMGMemberList
{
public:
    enum class Scope
    {
        OwnClass,
        DirectSuperClasses,
        AllSuperClasses
    };

    CMMGOperationList();

    void Fill(const CMMClass& owner);
    Scope GetScope() const { return m_scope; }
    // Only stores the choice; the rows stay as they are until the next refill.
    void SetScope(Scope scope) { m_scope = scope; }
    void OnRemove() override;
    /// With Shift: the code dialogs.
    void OnShow() override;
    void OnShowCode();
    /// Links the current operation.
    void LinkToProcedure(const CCtrlObItem& procedure);
    void UnlinkSelected(bool all = false) override;

private:
    CMMBaseClass* NewMember(CMMClass& owner) override;
    CMMBaseClass* Duplicate(CMMBaseClass& member) override;
    CMMClass* GetClassOf(const CMMBaseClass& member) const override;
    void AddOwnCommand(QMenu& menu) override;
    void AddOwnFilters(QMenu& menu) override;
    std::string GetEntryText(const CMMClassOperation& operation) const;

    Scope m_scope = Scope::OwnClass;
};

} // namespace pwk
