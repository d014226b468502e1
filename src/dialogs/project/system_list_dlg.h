#pragma once

#include "dialogs/lists/system_list.h"
#include "dialogs/pwk_dlg.h"

namespace pwk {

/// The systems of a project. Its buttons act at once, so it is never modified.
class CSystemListDlg : public CPwkDlg
{
public:
    enum Id : ControlId
    {
        AddStatic = 1134,
        ShowSystem = 1135,
        AddDynamic = 1136,
        ShowDiagram = 1137,
        Systems = 1211,
        Remove = 1234,
    };

    CSystemListDlg();

    std::string GetDialogName() const override { return "System"; }
    void FillList(CCtrlObList& list, ControlId control) override;

private:
    std::string GetTitle() const override;
    void RefreshLists() override { m_systems.Refill(); }
    void UpdateControls() override;
    void OnRemove();

    CMMGSystemList m_systems;
};

} // namespace pwk
