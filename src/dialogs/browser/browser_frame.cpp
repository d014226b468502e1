// The browser's window: its controls, buttons and description pane.

#include "dialogs/browser/browser_dlg.h"

#include "dialogs/dialog_manager.h"
#include "dialogs/lists/element_drop.h"
#include "dialogs/lists/list_box_drag.h"
#include "model/static/static_model.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QToolButton>
#include <fmt/core.h>

namespace pwk {

using namespace controls;

// The order matters: Build() creates the list boxes that Attach() looks up, EnableDragAndDrop()
// needs the attached boxes, and SetAttached() and ChooseDefaultButton() need the buttons to exist.
CMMGBrowserDlg::CMMGBrowserDlg()
{
    // Turns false as soon as done() clears m_project, although the window itself lives on until
    // its deferred deletion.
    m_controls.mayAct = [this] { return static_cast<bool>(m_project); };

    auto* rows = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    // The stretch factors 1 and 4 give the systems about a fifth of the width. Further down, 3 and
    // 1 give this upper part about three times the height of the associations, as far as minimum
    // sizes allow.
    upper->addLayout(m_controls.Build({SystemControls()}), 1);
    upper->addLayout(m_controls.Build({ClassControls()}), 4);
    rows->addLayout(upper, 3);
    rows->addLayout(m_controls.Build({AssociationControls()}), 1);
    rows->addLayout(BuildButtonRow());
    rows->addLayout(m_controls.Build(
        {Group("Description of",
               {Row({Text(Description, {}).ReadOnly(),
                     Column({Button(EditDescription, "Edit", [this] { OnEditDescription(); }), Stretch()})})},
               DescriptionGroup)}));
    // Hidden before the window is sized below, so the pane takes no room at first. The first press
    // of the Doc button then finds it hidden and opens it.
    m_controls.Show({DescriptionGroup}, false);

    // A BrowserList starts with a null box pointer, so each list must be attached before anything
    // fills it or reads its selection.
    for (const auto& [list, id] : {std::pair{&m_systems, Systems},
                                   {&m_classes, Classes},
                                   {&m_attributes, Attributes},
                                   {&m_operations, Operations},
                                   {&m_associations, Associations}})
        list->Attach(m_controls.Get<CListBoxDrag>(id));
    EnableDragAndDrop();
    m_controls.SetChecked(DisplayAll, true);
    m_controls.Enable(ImportClass, false);
    m_controls.SetTabOrder();
    SetAttached(false);
    // With m_controls as the context object, the connection ends when the members are destroyed.
    // Were it the dialog, a focus change while the base class deletes the child widgets could
    // still run the lambda on dead members.
    connect(qApp, &QApplication::focusChanged, &m_controls,
            [this](QWidget*, QWidget* now) { ChooseDefaultButton(now); });
    // No control equals null, so Close is the default button until the focus first moves.
    ChooseDefaultButton(nullptr);
    setSizeGripEnabled(true);
    // Takes the larger value in each direction: a minimum hint of 1000 by 400 gives a window of
    // 1000 by 520.
    resize(QSize(940, 520).expandedTo(minimumSizeHint()));
}

Control CMMGBrowserDlg::SystemControls()
{
    // Shared by the Edit button and a double click in the list, so that both open the same editor.
    const auto edit = [this] { OnEdit(EditSystem); };
    return Group("Syste&ms",
                 {Edit(SystemName, {}).OnChange([this] {
                      OnTypeAhead(SystemName, m_systems, &CMMGBrowserDlg::OnSystemSelected);
                  }),
                  List(Systems).OnChange([this] { OnSystemSelected(); }).OnDoubleClick(edit),
                  Row({Button(AddSystem, "Add", [this] { OnAddSystem(); }),
                       Button(DeleteSystem, "Del...", [this] { OnDeleteSystem(); })}),
                  Row({Button(EditSystem, "Edit...", edit),
                       Button(ShowSystem, "Show", [this] { GetDialogManager().ShowSystemDiagram(GetSystem()); })}),
                  Check(ShowAllObjects, "Show all objects").OnChange([this] { OnSystemSelected(); })});
}

Control CMMGBrowserDlg::ClassControls()
{
    // Returns a handler that holds its own copy of the button id, because the parameter is gone by
    // the time of the click.
    const auto editor = [this](Id button) { return [this, button] { OnEdit(button); }; };
    // Both Inherited boxes reuse the handler of a class selection, as they change what the member
    // lists show for the same class.
    const auto refill = [this] { OnClassSelected(); };
    Control classes = Column({
        Edit(ClassName, {}).OnChange([this] { OnTypeAhead(ClassName, m_classes, &CMMGBrowserDlg::OnClassSelected); }),
        List(Classes).MultiSelect().OnChange(refill).OnDoubleClick(editor(EditClass)),
        Row({Button(AddClass, "Add", [this] { OnAddClass(); }),
             Button(DeleteClass, "Del...", [this] { OnDeleteClass(); })}),
        Row({Button(EditClass, "Edit...", editor(EditClass)),
             Button(ShowClass, "Show", [this] { GetDialogManager().CentreDiagramOnObject(GetClass(), GetSystem()); })}),
    });
    Control attributes = Column({
        Edit(AttributeName, "&Attributes").OnChange([this] {
            OnTypeAhead(AttributeName, m_attributes, &CMMGBrowserDlg::OnAttributeSelected);
        }),
        List(Attributes).OnChange([this] { OnAttributeSelected(); }).OnDoubleClick(editor(EditAttribute)),
        Row({Button(AddAttribute, "Add", [this] { OnAddAttribute(); }),
             Button(DeleteAttribute, "Del", [this] { OnDeleteAttribute(); })}),
        Row({Button(EditAttribute, "Edit...", editor(EditAttribute)),
             Check(InheritedAttributes, "Inherited").OnChange(refill)}),
    });
    Control operations = Column({
        Edit(OperationName, "Ope&rations").OnChange([this] {
            OnTypeAhead(OperationName, m_operations, &CMMGBrowserDlg::OnOperationSelected);
        }),
        List(Operations).OnChange([this] { OnOperationSelected(); }).OnDoubleClick(editor(EditOperation)),
        Row({Button(AddOperation, "Add", [this] { OnAddOperation(); }),
             Button(DeleteOperation, "Del...", [this] { OnDeleteOperation(); })}),
        Row({Button(EditOperation, "Edit...", editor(EditOperation)),
             Check(InheritedOperations, "Inherited").OnChange(refill)}),
    });
    return Group("&Class && properties", {Row({classes, attributes, operations})});
}

QLayout* CMMGBrowserDlg::BuildButtonRow()
{
    auto* row = new QHBoxLayout;
    const auto addIcon = [&](Id id, const char* icon, const char* tip, auto action) {
        QToolButton* button = m_controls.AdoptIconButton(id, icon, tip);
        connect(button, &QToolButton::clicked, this, action);
        row->addWidget(button);
    };
    // The icon shows the present state, and the click leaves it: this button carries the pin and
    // is visible only while the browser is attached.
    addIcon(UnpinButton, "pin", "Pinned: click to follow the current project", [this] {
        // The flag is cleared first, so that Refresh() already finds the browser detached.
        SetAttached(false);
        Refresh();
    });
    addIcon(PinButton, "unpin", "Pin the browser to its project", [this] { SetAttached(true); });
    addIcon(InfoButton, "info", "Show information in the messages window", [this] {
        // Null when there is neither a focus object nor a selected system, and then the click does
        // nothing.
        if (const CMMBaseClass* object = GetFocusObject())
            object->ShowInfo();
    });
    row->addLayout(m_controls.Build({Row({
                       Button(ImportClass, "&Import class...", {}),
                       Stretch(),
                       Button(DocButton, "&Doc >>", [this] { ToggleDescription(); }),
                       Button(HelpButton, "&Help", [this] { OnCommandHelp(); }),
                       Button(CloseButton, "Cl&ose", [this] { accept(); }),
                   })}),
                   1);
    return row;
}

void CMMGBrowserDlg::EnableDragAndDrop()
{
    using Kind = ElementDrag::Kind;
    for (const auto& [list, kind] :
         {std::pair{&m_classes, Kind::Classes}, {&m_attributes, Kind::Attributes}, {&m_operations, Kind::Operations}})
    {
        // The handler runs long after this loop, so it copies the list pointer and the kind. It
        // reads the selection only when called, and returns null when nothing is selected.
        list->GetBox().SetDragSource([this, list = list, kind = kind]() -> std::unique_ptr<ElementDrag> {
            // Classes are dragged out of the selected system, members out of the selected class.
            CMMBaseClass* source = kind == Kind::Classes ? static_cast<CMMBaseClass*>(GetSystem()) : GetClass();
            std::vector<CMMBaseClass*> dragged = list->GetSelected<CMMBaseClass>();
            return dragged.empty() ? nullptr : std::make_unique<ElementDrag>(kind, std::move(dragged), source, this);
        });
        // Only the two member lists take drops. The target is passed as a function because the
        // selected class changes after this set-up.
        if (kind != Kind::Classes)
            AcceptMemberDrops(list->GetBox(), kind, [this] { return GetClass(); });
    }
}

/// Enter adds what is typed in a field, and edits what is selected in a list.
void CMMGBrowserDlg::ChooseDefaultButton(const QWidget* focused)
{
    constexpr std::pair<Id, Id> kDefaults[] = {
        {SystemName, AddSystem},        {Systems, EditSystem},         {ClassName, AddClass},
        {Classes, EditClass},           {AttributeName, AddAttribute}, {Attributes, EditAttribute},
        {OperationName, AddOperation},  {Operations, EditOperation},   {Associations, EditAssociation},
        {Description, EditDescription},
    };
    // Each control has one row in the table, so at most one match replaces Close. The signal
    // covers the whole application: focus in another window, or in a control without a row, makes
    // Close the default again.
    Id button = CloseButton;
    for (const auto& [control, its] : kDefaults)
        button = focused == &m_controls.Get(control) ? its : button;
    m_controls.Get<QPushButton>(button).setDefault(true);
}

// Clearing m_project first stops further actions through mayAct. The deletion is deferred because
// this can run inside the click handler of the Close button, a child of the dialog that is still
// in use on the stack.
void CMMGBrowserDlg::done(int result)
{
    m_project = nullptr;
    GetDialogManager().ForgetBrowser();
    CTolmDlg::done(result);
    deleteLater();
}

void CMMGBrowserDlg::SetAttached(bool attached)
{
    // The two buttons swap places, so exactly one of them is visible after each call.
    m_attached = attached;
    m_controls.Show({UnpinButton}, attached);
    m_controls.Show({PinButton}, !attached);
}

void CMMGBrowserDlg::ToggleDescription()
{
    constexpr int kPaneHeight = 110;
    QWidget& pane = m_controls.Get(DescriptionGroup);
    const bool show = pane.isHidden();
    // The window grows or shrinks by the pane and the gap above it, so the other controls keep
    // their height: with a spacing of 6 that is 116 or -116.
    const int growth = (kPaneHeight + layout()->spacing()) * (show ? 1 : -1);
    // Measured before the pane changes, since showing it may already make the layout enlarge the
    // window.
    const QSize wanted = size() + QSize(0, growth);
    pane.setFixedHeight(kPaneHeight);
    pane.setVisible(show);
    m_controls.SetText(DocButton, show ? "<< &Doc" : "&Doc >>");
    // Recomputes the minimum size now. On closing, the old minimum would still count the pane and
    // keep the window from shrinking to the wanted height.
    layout()->activate();
    resize(wanted);
}

CMMBaseClass* CMMGBrowserDlg::GetFocusObject() const
{
    // The selected system stands in when there is no focus object; without either, the result is
    // null.
    return m_focusObject ? m_focusObject.Get() : GetSystem();
}

void CMMGBrowserDlg::SetFocusObject(const CMMBaseClass* object)
{
    // Stored first and then read back through GetFocusObject(), so that passing null describes the
    // selected system instead of emptying the pane.
    m_focusObject = object;
    const CMMBaseClass* shown = GetFocusObject();
    // A cast of null gives null, so with nothing to show both casts fail and the title and text
    // are emptied.
    const auto* system = dynamic_cast<const CMMSystem*>(shown);
    const auto* named = dynamic_cast<const CMMObject*>(shown);
    m_controls.SetText(DescriptionGroup,
                       shown ? fmt::format("Description of {} : {}", shown->GetTypeName(), shown->GetName()) : "");
    m_controls.SetText(Description, system ? system->GetDescription() : named ? named->GetDescription() : "");
}

void CMMGBrowserDlg::OnEditDescription()
{
    constexpr ControlId kDescriptionField = 1141;
    CDialogManager& dialogs = GetDialogManager();
    CMMBaseClass* object = GetFocusObject();
    // The type of the focus object picks the dialog, and the same field number is passed to each
    // of them.
    if (auto* system = dynamic_cast<CMMSystem*>(object))
        dialogs.OpenSystemDialog(DialogKey::System, system, kPageOfControl, kDescriptionField);
    else if (auto* association = dynamic_cast<CMMClassAssociation*>(object))
        dialogs.OpenAssociationDialog(association, kPageOfControl, kDescriptionField);
    else if (dynamic_cast<CMMClass*>(object))
        dialogs.OpenDialog(DialogKey::Class, object, kPageOfControl, kDescriptionField);
    else if (dynamic_cast<CMMClassAttribut*>(object))
        dialogs.OpenDialog(DialogKey::Attribute, object, kPageOfControl, kDescriptionField);
    else
        dialogs.OpenDialog(DialogKey::Operation, object, kPageOfControl, kDescriptionField);
}

} // namespace pwk
