#pragma once

#include "dialogs/pwk_dlg.h"

namespace pwk {

class CMMClass;

/// What the dialogs of an attribute and of an operation share: they know the member's class, and lead to it.
class CMemberDlg : public CPwkDlg
{
public:
    enum SharedId : ControlId
    {
        Type = 1012,
        AccessLevel = 1013,
        Static = 1015,
        Name = 1085,
        PostText = 1138,
        Description = 1141,
        PreText = 1168,
    };

protected:
    virtual CMMClass* GetMemberClass() const = 0;
    void OpenClassDialog();

    void SetObject(const DialogRequest& request) override;
    void EnableControls(bool enable) override;
    std::string GetTitle() const override;

private:
    Handle<CMMClass> m_class;
};

} // namespace pwk
