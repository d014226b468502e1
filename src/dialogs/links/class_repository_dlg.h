#pragma once

#include "dialogs/links/catalogue_lists.h"
#include "dialogs/lists/member_list.h"
#include "dialogs/pwk_dlg.h"

#include <memory>

namespace pwk {

/// Links the attributes of a class to columns or, in its other mode, the operations to stored procedures.
/// Its buttons change the model at once.
class CDClassSV final : public CPwkDlg
{
public:
    enum Id : ControlId
    {
        Databases = 1012,
        Members = 1086,
        Targets = 1229,
        Link = 1231,
        Unlink = 1232,
        Add = 1233,
        Remove = 1234,
        Tables = 1235,
        AddAccessors = 1236,
    };

    CDClassSV();

    std::string GetDialogName() const override { return "ClassSV"; }
    bool IsKind(DialogKey key) const override;
    bool IsFor(const CMMBaseClass* object, DialogKey key) const override;
    void FillList(CCtrlObList& list, ControlId control) override;

private:
    bool CanOpen(const DialogRequest& request) override;
    void SetObject(const DialogRequest& request) override;
    std::string GetTitle() const override;
    void RefreshLists() override;
    void UpdateControls() override;

    bool IsAttributeMode() const { return GetDialogKey() == DialogKey::RepositoryAttributes; }
    void OnDatabaseChanged();
    void OnTableChanged();
    void OnAdd();
    void OnLink();
    void OnAddAccessors();
    void OnShowMember();
    CPwkDlg* OpenMemberDialog(CMMBaseClass* member, int page) const;

    CMMGDatabaseList m_databases;
    CMMGTableList m_tables{m_databases};
    // The kinds of these two follow the mode.
    std::unique_ptr<CatalogueList> m_targets;
    std::unique_ptr<CMMGMemberList> m_members;
};

} // namespace pwk
