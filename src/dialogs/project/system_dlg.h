#pragma once

#include "dialogs/lists/class_list.h"
#include "dialogs/pwk_dlg.h"

namespace pwk {

/// One system: what the class boxes of a static one show, or the class that a dynamic one describes.
class CSystemDlg : public CPwkDlg
{
public:
    enum Id : ControlId
    {
        Name = 1085,
        Description = 1141,
        AttributeAccess = 1246,
        AttributeType = 1247,
        AttributeDefault = 1248,
        OperationAccess = 1249,
        OperationType = 1250,
        OperationParameters = 1251,
        AttributeGroup = 1260,
        OperationGroup = 1261,
        OwnerClass = 1308,
    };

    CSystemDlg();

    std::string GetDialogName() const override { return "DSystem"; }
    void FillList(CCtrlObList& list, ControlId control) override;

private:
    void SetObject(const DialogRequest& request) override;
    std::string GetTitle() const override { return "System " + GetObject()->GetName(); }
    void RefreshLists() override { m_classes.Refill(); }
    void Load() override;
    bool Store() override;

    /// One group of check boxes, which is one item of the diagram's settings.
    void StoreDetails(const std::string& key, ControlId access, ControlId valueOrParameters, ControlId type);

    CMMGClassList m_classes;
};

} // namespace pwk
