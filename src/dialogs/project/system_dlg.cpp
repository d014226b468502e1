/*
 * Edits one system in a dialog whose controls depend on the kind of its model. Name and
 * description are bound to the system and are loaded and stored by the base class. The owner class
 * and the two groups of check boxes are not bound, so Load and Store here carry them by hand. Each
 * group is packed into one number in the system's diagram settings.
 */
#include "dialogs/project/system_dlg.h"

#include "diagrams/diagram_settings.h"
#include "model/project.h"
#include "model/static/class.h"
#include "platform/graph/braced_items.h"

namespace pwk {

CSystemDlg::CSystemDlg()
{
    using namespace controls;
    using S = CMMSystem;

    Page general{"General", 874};
    // The groups carry ids of their own so that SetObject can show or hide them whole. Tracked
    // controls have no getter or setter here; Store asks IsDirty about them.
    general.controls = {
        Row({
            Group("Show &attribute ",
                  {Check(AttributeAccess, "Access").Tracked(), Check(AttributeType, "Return type").Tracked(),
                   Check(AttributeDefault, "Default value").Tracked()},
                  AttributeGroup),
            Group("Show &operation",
                  {Check(OperationAccess, "Access").Tracked(), Check(OperationType, "Return type").Tracked(),
                   Check(OperationParameters, "Parameter list").Tracked()},
                  OperationGroup),
        }),
        Row({
            List(OwnerClass, "&Owner class").Tracked().OnDoubleClick([this] { m_classes.OnShow(); }),
            Text(Description, "&Description").Bind(&S::GetDescription, &S::SetDescription),
        }),
    };
    BuildFrame(
        {.header = {Edit(Name, "&Name").Bind(&S::GetName, &S::SetName)}, .pages = {general}, .size = {520, 320}});
    m_classes.Attach(*this, OwnerClass);
    m_classes.SetPickOnly();
}

// Runs before the first Refresh of the new object. A dynamic system shows the owner class, a use
// case system neither that list nor the groups, and other kinds the groups.
void CSystemDlg::SetObject(const DialogRequest&)
{
    const ModelKind kind = Edited<CMMSystem>().GetModelKind();
    m_controls.Show({AttributeGroup, OperationGroup}, kind != ModelKind::Dynamic && kind != ModelKind::UseCase);
    m_controls.Show({OwnerClass}, kind == ModelKind::Dynamic);
}

void CSystemDlg::FillList(CCtrlObList&, ControlId)
{
    if (Edited<CMMSystem>().GetModelKind() == ModelKind::Dynamic)
        m_classes.Fill(*GetObjectProject()->GetStaticModel());
}

void CSystemDlg::Load()
{
    CPwkDlg::Load();
    const auto& system = Edited<CMMSystem>();
    // The dialog can be reused, so a system without a listed class must not keep the selection of
    // the one before it.
    if (!m_classes.SelectByObject(system.GetLinkedClass()))
        m_classes.ClearSelection();

    const MemberDetails attributes = GetShowAttributeFlags(system.GetDiagramSettings());
    m_controls.SetChecked(AttributeAccess, attributes.access);
    m_controls.SetChecked(AttributeDefault, attributes.valueOrParameters);
    m_controls.SetChecked(AttributeType, attributes.type);
    const MemberDetails operations = GetShowOperationFlags(system.GetDiagramSettings());
    m_controls.SetChecked(OperationAccess, operations.access);
    m_controls.SetChecked(OperationParameters, operations.valueOrParameters);
    m_controls.SetChecked(OperationType, operations.type);
}

bool CSystemDlg::Store()
{
    StoreDirty({Description, Name});
    if (IsDirty(OwnerClass))
        m_classes.LinkClassToSystem(Edited<CMMSystem>());
    StoreDetails("ShowAttribute", AttributeAccess, AttributeDefault, AttributeType);
    StoreDetails("ShowOperation", OperationAccess, OperationParameters, OperationType);
    return true;
}

// The three boxes share one number, so a change to one rewrites them all, and nothing is written
// when none was touched. Access counts 1, value or parameters 2 and type 4: access and type ticked
// give 5, stored as "ShowAttribute 5".
void CSystemDlg::StoreDetails(const std::string& key, ControlId access, ControlId valueOrParameters, ControlId type)
{
    if (!IsDirty(access) && !IsDirty(valueOrParameters) && !IsDirty(type))
        return;
    const int bits =
        m_controls.IsChecked(access) + 2 * m_controls.IsChecked(valueOrParameters) + 4 * m_controls.IsChecked(type);
    // The settings are read afresh here, so the second call in Store builds on what the first has
    // written.
    auto& system = Edited<CMMSystem>();
    system.SetDiagramSettings(SetBracketValue(system.GetDiagramSettings(), key, key + " " + std::to_string(bits)));
}

} // namespace pwk
