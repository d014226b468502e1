#pragma once

#include "dialogs/lists/member_list.h"
#include "dialogs/lists/system_list.h"
#include "dialogs/pwk_dlg.h"

namespace pwk {

/// The class dialog.
class CClass : public CPwkDlg
{
public:
    enum Id : ControlId
    {
        Name = 1085,
        Description = 1141,

        Attributes = 1086,
        Operations = 1142,
        AddAttribute = 1133,
        AddOperation = 1136,
        ShowMember = 1135,
        RemoveMember = 1134,
        DuplicateMember = 1205,
        AddAccessors = 1132,
        Constraints = 1159,
        Repository = 1228,

        ClassPreText = 1191,
        ClassPostText = 1193,
        GenerateCode = 1015,
        GenerateBackPointer = 1016,
        HeaderFile = 1247,
        PickHeader = 1252,
        ShowHeader = 1251,
        SourceFile = 1248,
        PickSource = 1253,
        ShowSource = 1236,

        AttributeAccess = 1151,
        AttributeType = 1048,
        GenerateAccessors = 1266,
        GenerateDump = 1288,
        GenerateSerialize = 1292,
        GenerateInit = 1294,
        AttributePreText = 1183,
        AttributePostText = 1185,

        OperationAccess = 1150,
        ReturnType = 1049,
        ArgumentList = 1139,
        GenerateInline = 1047,
        OperationPreText = 1187,
        OperationPostText = 1189,

        Systems = 1211,
        ShowDiagram = 1137,
        ShowSystem = 1303,
        AddToCurrentSystem = 1304,
        RemoveFromSystem = 1305,
        AddDynamicSystem = 1306,
    };

    CClass();

    std::string GetDialogName() const override { return "Class"; }
    void RequestRefresh() override;
    void FillList(CCtrlObList& list, ControlId control) override;

private:
    Page GeneralPage();
    Page ImplementPage();
    static Page AttributePage();
    static Page OperationPage();
    Page SystemPage();

    void RefreshLists() override;
    void UpdateControls() override;
    bool Store() override;

    /// The two member lists share one selection: this is the one that has it.
    CMMGMemberList& GetSelectingList();
    void OnMemberSelected(CMMGMemberList& other);
    void OnMemberListFocused(CMMGMemberList& list);
    void UpdateMemberButtons();

    CMMGAttributeList m_attributes;
    CMMGOperationList m_operations;
    CMMGSystemList m_systems;
    CMMGMemberList* m_lastFocused = &m_attributes;
};

} // namespace pwk
