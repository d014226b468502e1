/*
 * Lists the systems of a project or of a class, static and dynamic ones together, and creates,
 * opens, deletes or detaches them. Both fill methods go through AddSystem, which marks the kind in
 * the row's text. The other commands work on the selected rows: deleting and opening skip default
 * systems, while the diagram commands take them too.
 */
#include "dialogs/lists/system_list.h"

#include "dialogs/dialog_manager.h"
#include "dialogs/pwk_dlg.h"
#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "platform/ui/wait_cursor.h"

namespace pwk {

void CMMGSystemList::AddSystem(const CMMSystem& system)
{
    const ModelKind kind = system.GetModelKind();
    // The suffix tells apart systems that have the same name in both models. It is part of the
    // sort text as well, so "Main (S)" and "Main (D)" do not tie.
    const std::string text = system.GetName() + (kind == ModelKind::Static    ? " (S)"
                                                 : kind == ModelKind::Dynamic ? " (D)"
                                                                              : "");
    AddItem({.text = text, .object = &system, .sortText = text});
}

void CMMGSystemList::Fill(const CMMOMT& project)
{
    for (const CMMSystem* system : project.GetStaticModel()->GetSystemList())
        AddSystem(*system);
    for (const CMMSystem* system : project.GetDynamicModel()->GetSystemList())
        AddSystem(*system);
}

void CMMGSystemList::FillFromObject(const CMMClass& shown)
{
    for (const CMMSystem* system : shown.GetSystems())
        AddSystem(*system);
    for (const CMMSystem* system : shown.GetProject()->GetDynamicModel()->GetSystemList())
    {
        // The link is asked of the system and not of the class, so the whole dynamic model is
        // searched for it.
        if (system->GetLinkedClass() == &shown)
            AddSystem(*system);
    }
}

void CMMGSystemList::AddStaticSystem()
{
    ShowCreated(DialogKey::System, {GetDialog().GetObjectProject()->GetStaticModel()->NewSystem({})});
}

void CMMGSystemList::AddDynamicSystem()
{
    ShowCreated(DialogKey::System, {GetDialog().GetObjectProject()->GetDynamicModel()->NewSystem({})});
}

void CMMGSystemList::AddDynamicSystemForClass(const CMMClass& linked)
{
    // The project comes from the class here, not from the dialog's object as in the two methods
    // above.
    ShowCreated(DialogKey::System, {linked.GetProject()->GetDynamicModel()->LinkSystemToObject(&linked, {})});
}

void CMMGSystemList::OnRemove()
{
    const WaitCursor wait;
    for (CMMSystem* system : GetSelected<CMMSystem>())
    {
        // Deleting goes through the system's owner, so one loop serves static and dynamic systems
        // alike.
        if (!IsDefaultSystem(system))
            system->GetOwner()->DeleteSystem(system);
    }
}

void CMMGSystemList::RemoveFromClass(CMMClass& removed)
{
    for (CMMSystem* system : GetSelected<CMMSystem>())
    {
        // The two kinds are tied to a class in different ways: a dynamic system gives up its
        // linked class, while any other is taken out of the keep of the class itself.
        if (system->GetModelKind() == ModelKind::Dynamic)
            system->SetLinkedClass(nullptr);
        else
            removed.RemoveFromSystemKeep(system);
    }
}

void CMMGSystemList::OnShow()
{
    std::vector<CMMBaseClass*> systems;
    for (CMMSystem* system : GetSelected<CMMSystem>())
    {
        // With only default systems selected, the list that is passed on is empty.
        if (!IsDefaultSystem(system))
            systems.push_back(system);
    }
    GetDialogManager().OpenDialogs(DialogKey::System, systems);
}

void CMMGSystemList::ShowSelectedDiagrams()
{
    for (CMMSystem* system : GetSelected<CMMSystem>())
        GetDialogManager().ShowSystemDiagram(system);
}

void CMMGSystemList::CentreInSelectedDiagrams(const CMMBaseClass& object)
{
    for (CMMSystem* system : GetSelected<CMMSystem>())
        GetDialogManager().CentreDiagramOnObject(&object, system);
}

} // namespace pwk
