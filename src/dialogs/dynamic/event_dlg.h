#pragma once

#include "dialogs/lists/state_list.h"
#include "dialogs/pwk_dlg.h"

namespace pwk {

class CEventDlg : public CPwkDlg
{
public:
    enum Id : ControlId
    {
        Type = 1012,
        Name = 1085,
        Action = 1138,
        Guard = 1139,
        Description = 1141,
        BindOperation = 1237,
        Attribute = 1276,
        SourceState = 1278,
        TargetState = 1279,
    };

    CEventDlg();

    std::string GetDialogName() const override { return "Event"; }

private:
    void RefreshLists() override;
    void UpdateControls() override;
    bool Store() override;

    CMMGStateList m_source{CMMGStateList::End::Source};
    CMMGStateList m_target{CMMGStateList::End::Target};
};

} // namespace pwk
