#pragma once

#include "dialogs/pwk_dlg.h"

namespace pwk {

class CStateDlg : public CPwkDlg
{
public:
    enum Id : ControlId
    {
        Type = 1012,
        Name = 1085,
        Description = 1141,
        Entry = 1282,
        Do = 1285,
        Exit = 1287,
    };

    CStateDlg();

    std::string GetDialogName() const override { return "State"; }

private:
    void UpdateControls() override;
    bool Store() override;

    /// -1 for a kind that the list does not offer.
    int GetTypeIndex() const;
    void SetTypeIndex(int index);
};

} // namespace pwk
