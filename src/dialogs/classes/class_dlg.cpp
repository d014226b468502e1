/*
 * Builds the property dialog of one class: five pages between a name field and a description, with
 * lists of its attributes, its operations and its systems. Bound fields are written back by
 * Store(), while the buttons beside the lists hand their work to the three list objects. Both
 * member lists share one set of buttons, so selecting in one clears the other, and
 * GetSelectingList() tells which is meant. RefreshLists() restores that rule after a refill, and
 * UpdateMemberButtons() makes the captions and enabled states match.
 */
#include "dialogs/classes/class_dlg.h"

#include "dialogs/dialog_manager.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "workbench/workbench.h"

namespace pwk {

namespace {

using namespace controls;
using C = CMMClass;

// A class's files need not exist yet, and naming one replaces nothing.
FilePrompt MakeFilePrompt(const char* extension, const char* filter)
{
    // The caller gives one pair of label and pattern without a closing bar. The "All files" pair
    // is appended here, and the double bar ends the whole filter.
    return {.purpose = FilePrompt::Purpose::Save,
            .defaultExtension = extension,
            .filter = std::string(filter) + "|All files (*.*)|*.*||",
            .confirmReplace = false};
}

} // namespace

CClass::CClass()
{
    BuildFrame({
        .header = {Edit(Name, "&Name").Bind(&C::GetName, &C::SetName).Validate(FieldRule::ObjectName)},
        .pages = {GeneralPage(), ImplementPage(), AttributePage(), OperationPage(), SystemPage()},
        .footer = {Text(Description, "&Description").Bind(&C::GetDescription, &C::SetDescription)},
        .size = {660, 470},
    });
    ValidateFirst({Name, ReturnType, AttributeType});
    // The lists are attached only after BuildFrame() has been given the pages that hold their
    // controls.
    m_attributes.Attach(*this, Attributes);
    m_operations.Attach(*this, Operations);
    m_systems.Attach(*this, Systems);
    // Here Delete would delete a whole diagram, unasked, beside a Remove that only takes the class out of it.
    m_systems.SetPickOnly();
}

CPwkDlg::Page CClass::GeneralPage()
{
    // Looks up the list at the click and not while the page is built, so one handler serves both
    // lists and the Show button.
    const auto show = [this] { GetSelectingList().OnShow(); };
    // The handlers capture the reference parameters, which refer to members of the dialog and so
    // remain valid after this function returns.
    const auto memberList = [&](ControlId id, CMMGMemberList& list, CMMGMemberList& other) {
        return List(id)
            .MultiSelect()
            .OnChange([this, &other] { OnMemberSelected(other); })
            .OnFocus([this, &list] { OnMemberListFocused(list); })
            .OnDoubleClick(show);
    };

    Page page{"General", 108};
    page.controls = {Row({
        Column({
            memberList(Attributes, m_attributes, m_operations),
            memberList(Operations, m_operations, m_attributes),
        }),
        Column({
            Button(AddAttribute, "Add At&t...", [this] { m_attributes.OnAdd(); }),
            Button(AddOperation, "Add &Ope...", [this] { m_operations.OnAdd(); }),
            Button(ShowMember, "&Show...", show),
            Button(DuplicateMember, "&Dup.", [this] { GetSelectingList().OnDuplicate(); }),
            Button(RemoveMember, "&Rem.", [this] { GetSelectingList().OnRemove(); }),
            Button(AddAccessors, "&Add Access.", [this] { m_attributes.AddAccessors(kBothAccessors); }),
            Button(Repository, "&Rep. Att.", [this] { m_lastFocused->OnRepository(); }),
            Button(Constraints, "Co&nstraint...",
                   [this] { GetDialogManager().OpenDialog(DialogKey::Constraint, GetObject()); }),
        }),
    })};
    return page;
}

CPwkDlg::Page CClass::ImplementPage()
{
    // Each call returns a handler with its own copies of the field and the prompt, since the
    // parameters are gone when the button is pressed.
    const auto pick = [this](ControlId field, FilePrompt prompt) { return [=, this] { PickFile(field, prompt); }; };
    const auto show = [this](ClassFile file) {
        return [=, this] { GetDialogManager().ShowClassInFile(&Edited<C>(), file); };
    };

    Page page{"Implement", 112};
    page.controls = {
        Code(ClassPreText, "P&re-text").Bind(&C::GetClassPreText, &C::SetClassPreText),
        Code(ClassPostText, "P&ost-text").Bind(&C::GetClassPostText, &C::SetClassPostText),
        Row({
            Check(GenerateCode, "Generate co&de").Bind(&C::GetGenerateCode, &C::SetGenerateCode),
            Check(GenerateBackPointer, "Generate &back pointer")
                .Bind(&C::GetGenerateBackPointer, &C::SetGenerateBackPointer),
            Stretch(),
        }),
        Row({
            Edit(HeaderFile, "&Include file").Bind(&C::GetHeaderFilePath, &C::SetHeaderFilePath),
            Button(PickHeader, "...",
                   pick(HeaderFile, MakeFilePrompt("h", "Header (*.h;*.hpp;*.hxx)|*.h;*.hpp;*.hxx"))),
            Button(ShowHeader, "Show", show(ClassFile::Header)),
        }),
        Row({
            Edit(SourceFile, "&Source file").Bind(&C::GetSourceFilePath, &C::SetSourceFilePath),
            Button(PickSource, "...",
                   pick(SourceFile, MakeFilePrompt("cpp", "Source (*.c;*.cpp;*.cxx)|*.c;*.cpp;*.cxx"))),
            Button(ShowSource, "Show", show(ClassFile::Source)),
        }),
    };
    return page;
}

CPwkDlg::Page CClass::AttributePage()
{
    // These are the class's defaults for its attributes, bound to the class itself and not to any
    // attribute.
    const Control values = Row({
        AccessChoice(AttributeAccess, "Access").Bind(&C::GetDefaultAttributeAccess, &C::SetDefaultAttributeAccess),
        TypeCombo(AttributeType, "Type").Bind(&C::GetDefaultAttributeType, &C::SetDefaultAttributeType),
    });
    const Control flags = Row({
        Column({
            Check(GenerateAccessors, "Generate &Accessors")
                .Bind(&C::GetDefaultGenerateAccessors, &C::SetDefaultGenerateAccessors),
            Check(GenerateSerialize, "Generate &Serialize")
                .Bind(&C::GetDefaultAttributeSerialize, &C::SetDefaultAttributeSerialize),
        }),
        Column({
            Check(GenerateDump, "Generate D&ump").Bind(&C::GetDefaultAttributeDump, &C::SetDefaultAttributeDump),
            Check(GenerateInit, "Generate &Initialization")
                .Bind(&C::GetDefaultAttributeInit, &C::SetDefaultAttributeInit),
        }),
    });

    Page page{"Attribute", 324};
    page.controls = {
        Group("&Preferences", {values, flags}),
        Code(AttributePreText, "P&re-text").Bind(&C::GetAttributePreText, &C::SetAttributePreText),
        Code(AttributePostText, "P&ost-text").Bind(&C::GetAttributePostText, &C::SetAttributePostText),
    };
    return page;
}

CPwkDlg::Page CClass::OperationPage()
{
    // The counterpart of the attribute page for operations. It has its own ids because both pages
    // belong to one dialog, where StoreDirty() tells the fields apart by id alone.
    const Control values = Row({
        AccessChoice(OperationAccess, "Access").Bind(&C::GetDefaultOperationAccess, &C::SetDefaultOperationAccess),
        TypeCombo(ReturnType, "Type").Bind(&C::GetDefaultReturnType, &C::SetDefaultReturnType),
    });
    const Control arguments = Row({
        Edit(ArgumentList, "Arg. list").Bind(&C::GetDefaultArgumentList, &C::SetDefaultArgumentList),
        Check(GenerateInline, "Gen. inline").Bind(&C::GetDefaultInline, &C::SetDefaultInline),
    });

    Page page{"Operation", 347};
    page.controls = {
        Group("&Preferences", {values, arguments}),
        Code(OperationPreText, "P&re-text").Bind(&C::GetOperationPreText, &C::SetOperationPreText),
        Code(OperationPostText, "P&ost-text").Bind(&C::GetOperationPostText, &C::SetOperationPostText),
    };
    return page;
}

CPwkDlg::Page CClass::SystemPage()
{
    // Shared by the double click and the "Show Gr." button.
    const auto centre = [this] { m_systems.CentreInSelectedDiagrams(Edited<C>()); };
    // The current system is read at the click, from the model that owns the class, so it may
    // differ from the one that was current when the dialog opened.
    const auto joinCurrent = [this] { Edited<C>().AddToSystem(GetObject()->GetOwner()->GetCurrentSystem()); };

    Page page{"System", 107};
    page.controls = {Row({
        List(Systems, "&System List").MultiSelect().OnDoubleClick(centre),
        Column({
            Label(0),
            Button(ShowDiagram, "Show Gr.", centre),
            Button(ShowSystem, "Show...", [this] { m_systems.OnShow(); }),
            Button(AddToCurrentSystem, "Add Cur.", joinCurrent),
            Button(RemoveFromSystem, "Remove", [this] { m_systems.RemoveFromClass(Edited<C>()); }),
            Button(AddDynamicSystem, "Add dynamic", [this] { m_systems.AddDynamicSystemForClass(Edited<C>()); }),
        }),
    })};
    return page;
}

bool CClass::Store()
{
    // Covers the 22 fields bound with a setter on the pages, in the header and in the footer. A
    // new bound field belongs here too. The three lists are absent, as they change the class
    // through their own commands.
    StoreDirty({Description,         AttributeAccess,
                OperationAccess,     AttributePostText,
                AttributePreText,    OperationPostText,
                OperationPreText,    ClassPostText,
                ClassPreText,        GenerateCode,
                GenerateBackPointer, GenerateInline,
                ArgumentList,        ReturnType,
                AttributeType,       SourceFile,
                HeaderFile,          GenerateAccessors,
                GenerateDump,        GenerateInit,
                GenerateSerialize,   Name});
    return true;
}

void CClass::RequestRefresh()
{
    // The base class does its part first. The owner is then marked as changed, which needs an
    // edited object, hence the check for null.
    CPwkDlg::RequestRefresh();
    if (const CMMBaseClass* edited = GetObject())
        edited->GetOwner()->MarkChanged();
}

void CClass::FillList(CCtrlObList&, ControlId control)
{
    // The last branch stands for Systems, the only other list on the pages.
    if (control == Attributes)
        m_attributes.Fill(Edited<C>());
    else if (control == Operations)
        m_operations.Fill(Edited<C>());
    else
        m_systems.FillFromObject(Edited<C>());
}

void CClass::RefreshLists()
{
    // Must be read before the refills, which can change the selection. For example, with an
    // attribute selected and an operation just added, both lists end up with a selection; this
    // flag is true, so the attribute is cleared and the new operation stays selected.
    const bool attributeWasSelected = m_attributes.HasSelection();
    m_operations.Refill();
    m_attributes.Refill();
    m_systems.Refill();
    // Both lists have a selection when a member was added to the other one: that member takes it.
    if (m_attributes.HasSelection() && m_operations.HasSelection())
        attributeWasSelected ? m_attributes.ClearSelection() : m_operations.ClearSelection();
}

void CClass::UpdateControls()
{
    // A class has files of its own to show only when the project generates separate files. Each
    // Show button also needs its path: with a header path but no source path, only the header can
    // be shown.
    const bool ownFiles = GetObjectProject()->GetGenerateFile() == CMMOMT::FileGenerationMode::SeparateFiles;
    m_controls.Enable(ShowHeader, ownFiles && !Edited<C>().GetHeaderFilePath().empty());
    m_controls.Enable(ShowSource, ownFiles && !Edited<C>().GetSourceFilePath().empty());
    UpdateMemberButtons();
}

CMMGMemberList& CClass::GetSelectingList()
{
    // At most one list normally has a selection. Without any, the operations are returned, so a
    // caller cannot take the result as proof that something is selected.
    if (m_attributes.HasSelection())
        return m_attributes;
    return m_operations;
}

void CClass::OnMemberSelected(CMMGMemberList& other)
{
    // Cleared before the buttons are updated, so that their captions are worked out from the one
    // selection left.
    other.ClearSelection();
    UpdateMemberButtons();
}

void CClass::OnMemberListFocused(CMMGMemberList& list)
{
    // Kept apart from the selection: the repository button acts on the list that last had the
    // focus, whether or not a member is selected there. Its caption changes here for that reason
    // and not in UpdateMemberButtons().
    m_lastFocused = &list;
    m_controls.SetText(Repository, &list == &m_attributes ? "&Rep. Att." : "&Rep. Ope.");
}

void CClass::UpdateMemberButtons()
{
    const bool attribute = m_attributes.HasSelection();
    const bool member = attribute || m_operations.HasSelection();
    // The word already ends in a dot, so Show adds only two: " Att." gives "&Show Att...". With
    // nothing selected it is empty, and the captions fall back to "&Show...", "&Rem." and "&Dup.".
    const std::string kind = attribute ? " Att." : member ? " Ope." : "";
    m_controls.SetText(ShowMember, member ? "&Show" + kind + ".." : "&Show...");
    m_controls.SetText(RemoveMember, "&Rem." + kind);
    m_controls.SetText(DuplicateMember, "&Dup." + kind);
    m_controls.Enable({ShowMember, RemoveMember, DuplicateMember}, member);
    // Accessors exist for attributes only, so a selected operation leaves this button disabled.
    m_controls.Enable(AddAccessors, attribute);

    // The setting is read at each update, so a change to it reaches the captions the next time the
    // selection or the dialog is refreshed. Three dots are the usual sign that a dialog follows.
    const std::string ending = GetWorkbench().m_bQuickCreate ? "." : "...";
    m_controls.SetText(AddAttribute, "Add At&t" + ending);
    m_controls.SetText(AddOperation, "Add &Ope" + ending);
}

} // namespace pwk
