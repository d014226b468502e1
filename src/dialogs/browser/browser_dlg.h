#pragma once

#include "dialogs/base/control_set.h"
#include "dialogs/base/dialog_request.h"
#include "dialogs/browser/browser_list.h"
#include "dialogs/relations/association_type.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "platform/ui/tolm_dlg.h"

namespace pwk {

/// The static model of one project as linked lists: systems, classes, members and associations. It creates and
/// deletes elements, and leaves their editing to the property dialogs.
class CMMGBrowserDlg final : public CTolmDlg
{
public:
    enum Id : ControlId
    {
        CloseButton = 1,
        HelpButton = 9,
        DocButton = 500,
        UnpinButton = 1263,
        PinButton = 1264,

        SystemName = 1008,
        Systems = 1004,
        AddSystem = 1031,
        DeleteSystem = 1032,
        EditSystem = 1045,
        ShowSystem = 1050,
        ShowAllObjects = 1014,

        ClassName = 1005,
        Classes = 1001,
        AddClass = 1025,
        DeleteClass = 1026,
        EditClass = 1035,
        ShowClass = 1033,
        ImportClass = 1034,

        AttributeName = 1006,
        Attributes = 1003,
        AddAttribute = 1027,
        DeleteAttribute = 1028,
        EditAttribute = 1046,
        InheritedAttributes = 1015,

        OperationName = 1007,
        Operations = 1002,
        AddOperation = 1029,
        DeleteOperation = 1030,
        EditOperation = 1047,
        InheritedOperations = 1016,

        Associations = 1012,
        Existing = 1155,
        Available = 1154,
        DisplayAll = 1040,
        NLinkage = 1038,
        Generalization = 1022,
        Inheritance = 1023,
        Aggregation = 1024,
        PartOfAggregation = 1049,
        AddAssociation = 1041,
        DeleteAssociation = 1042,
        EditAssociation = 1048,
        ShowAssociation = 1036,

        DescriptionGroup = 1142,
        Description = 1039,
        EditDescription = 1207,
        InfoButton = 1265,
    };

    CMMGBrowserDlg();

    std::string GetDialogName() const override { return "General Browser"; }
    int GetHelpContext() const override { return 113; }
    ControlSet& GetControls() { return m_controls; }

    /// Catches up with the model, and closes when no project is open.
    void Refresh();
    /// An attached browser stays with its project when another becomes current.
    bool IsAttached() const { return m_attached; }
    void SetAttached(bool attached);

private:
    void done(int result) override;

    // Building
    Control SystemControls();
    Control ClassControls();
    Control AssociationControls();
    QLayout* BuildButtonRow();
    void EnableDragAndDrop();
    void ChooseDefaultButton(const QWidget* focused);

    // What is selected
    CMMOMTStatic& GetModel() const;
    CMMSystem* GetSystem() const { return m_systems.GetCurrent<CMMSystem>(); }
    CMMClass* GetClass() const { return m_classes.GetCurrent<CMMClass>(); }
    /// Null for an inherited member too.
    template <class Member>
    Member* GetOwnMember(const BrowserList& list) const;
    bool IsListed(const CMMObject& object, const CMMSystem* system) const;

    // Each selection refills the lists that depend on it.
    void FillSystems(const CMMSystem* selected);
    void FillClasses();
    void OnSystemSelected();
    void OnClassSelected();
    void FillMembers(const CMMClass* owner);
    /// Only the class's own members can be selected: any other row is dropped.
    template <class Member>
    Member* TakeSelectedMember(BrowserList& list, Id edit);
    void OnAttributeSelected();
    void OnOperationSelected();
    void OnTypeAhead(Id edit, BrowserList& list, void (CMMGBrowserDlg::*onSelected)());
    void UpdateButtons();

    // Commands
    /// Runs `create` with the selected system as the model's current one, so that what it makes lies there.
    void CreateInSystem(const std::function<void()>& create);
    void OnAddSystem();
    void OnAddClass();
    void OnAddAttribute();
    void OnAddOperation();
    void ShowCreated(Id edit, Id editButton);
    void OnDeleteSystem();
    void OnDeleteClass();
    void OnDeleteAttribute();
    void OnDeleteOperation();
    void OnEdit(Id button);

    // The association pane
    void FillAssociations();
    void FillExisting(CMMClass& owner);
    void FillAvailable(const CMMClass& owner);
    /// The class's role, and the listed roles of the others.
    AssociationRoles GetRolesShown(const CMMClass& owner, const CMMClassAssociation& association) const;
    bool TakesSeveralClasses() const;
    void OnAssociationOptions(bool available, AssociationType filter);
    void OnAssociationSelected();
    void UpdateAssociationButtons();
    CMMClassAssociation* CreateAssociation(const std::vector<CMMClass*>& classes, const std::vector<CMMClass*>& others);
    void OnAddAssociation();
    void OnEditAssociation();
    void OnDeleteAssociation();

    // The description pane
    void ToggleDescription();
    void SetFocusObject(const CMMBaseClass* object);
    CMMBaseClass* GetFocusObject() const;
    void OnEditDescription();

    ControlSet m_controls;
    BrowserList m_systems;
    BrowserList m_classes;
    BrowserList m_attributes;
    BrowserList m_operations;
    BrowserList m_associations;

    Handle<CMMOMT> m_project;
    Handle<> m_focusObject;
    bool m_attached = false;
    /// The lists show the browser's last change already, and the refresh that it causes must not reset them.
    bool m_ownChange = false;
    bool m_creating = false;
    bool m_availableMode = false;
    /// Unknown when the selected association is of no kind that has a button.
    AssociationType m_filter = AssociationType::NLinkage;
};

} // namespace pwk
