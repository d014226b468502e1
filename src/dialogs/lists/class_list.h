#pragma once

#include "dialogs/lists/ctrl_ob_list.h"

namespace pwk {

class CMMOMTStatic;
class CMMSystem;

/// The classes of a static model, by name, to choose one from.
class CMMGClassList : public CCtrlObList
{
public:
    void Attach(CPwkDlg& dialog, ControlId control) override;
    void Fill(const CMMOMTStatic& model);
    void OnShow();
    /// Makes the first selected class that of a dynamic system.
    void LinkClassToSystem(CMMSystem& system);
};

} // namespace pwk
