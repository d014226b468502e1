#pragma once

#include "dialogs/lists/ctrl_ob_list.h"

namespace pwk {

class CMMClass;
class CMMSystem;

/// Systems, in the order of their rows' texts: those of a project, or those that have to do with a class.
class CMMGSystemList : public CCtrlObList
{
public:
    /// The static and the dynamic systems.
    void Fill(const CMMOMT& project);
    /// The systems that show the class, and the dynamic ones that are linked to it.
    void FillFromObject(const CMMClass& shown);

    void AddStaticSystem();
    void AddDynamicSystem();
    void AddDynamicSystemForClass(const CMMClass& linked);
    /// Deletes the selected systems, except default ones.
    void OnRemove() override;
    /// The class leaves the selected systems, which stay.
    void RemoveFromClass(CMMClass& removed);
    void OnShow();
    void ShowSelectedDiagrams();
    void CentreInSelectedDiagrams(const CMMBaseClass& object);

private:
    void AddSystem(const CMMSystem& system);
};

} // namespace pwk
