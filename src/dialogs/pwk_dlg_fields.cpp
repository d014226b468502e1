/*
 * Moves values between the controls and the edited object, and checks them before an update. Load
 * and StoreDirty go through the load and store functions of bound controls. ValidateFields applies
 * the rule of each control and stops at the first refusal, so the user meets one problem at a
 * time. Questions about a field go through AskAbout, which first brings the field into view,
 * except for the offer to remember a new type.
 */
#include "dialogs/pwk_dlg.h"

#include "model/project.h"
#include "model/workspace.h"
#include "platform/base/string_tool.h"
#include "platform/base/text.h"
#include "platform/ui/qt_text.h"
#include "workbench/workbench.h"

#include <fmt/core.h>

#include <algorithm>

namespace pwk {

namespace {

constexpr std::uint32_t kRangeHelp = 61714;
constexpr std::uint32_t kLengthHelp = 61716;

bool IsNumberBetween(const std::string& text, int minimum, int maximum)
{
    bool isNumber = false;
    // The flag is needed because a failed conversion returns 0: with a range of 0 to 10, "abc"
    // would otherwise pass.
    const int number = ToQt(text).toInt(&isNumber);
    return isNumber && number >= minimum && number <= maximum;
}

} // namespace

void CPwkDlg::Load()
{
    for (const ControlSet::Entry& entry : m_controls.GetEntries())
    {
        // Controls without a load function are left to the derived dialog's own Load.
        if (entry.control.load)
            m_controls.SetValue(entry.control.id, entry.control.load(GetObject()));
    }
}

// A dirty control missing from the order is not stored here. The ids named must belong to bound
// controls, as neither the result of Find nor the store function is tested.
void CPwkDlg::StoreDirty(std::initializer_list<ControlId> order)
{
    for (const ControlId id : order)
    {
        if (IsDirty(id))
            m_controls.Find(id)->control.store(GetObject(), m_controls.GetValue(id));
    }
}

void CPwkDlg::FillTypeCombos()
{
    const CMMOMT* project = GetObjectProject();
    for (const ControlSet::Entry& entry : m_controls.GetEntries())
    {
        if (!project || entry.control.kind != Control::Kind::TypeCombo)
            continue;
        const TypeList& known = project->GetTypeList();
        std::vector<std::string> types(known.begin(), known.end());
        // A type that the project does not know is added to the items, so that refilling the combo
        // does not lose the text it shows.
        if (std::string shown = m_controls.GetText(entry.control.id); !shown.empty() && !known.Contains(shown))
            types.push_back(std::move(shown));
        m_controls.SetItems(entry.control.id, types);
    }
}

void CPwkDlg::PickFile(ControlId field, FilePrompt prompt)
{
    prompt.initialName = m_controls.GetText(field);
    const auto path = GetWorkbench().GetWorkspace().AskFileName(std::move(prompt));
    // A cancelled prompt or an empty name leaves the field and its dirty state unchanged.
    if (!path || path->empty())
        return;
    m_controls.SetText(field, *path);
    MarkDirty(field);
}

bool CPwkDlg::ValidateFields()
{
    const auto isFirst = [this](ControlId id) { return std::ranges::count(m_validatedFirst, id) != 0; };
    return std::ranges::all_of(m_validatedFirst,
                               [this](ControlId id) { return Validate(m_controls.Find(id)->control); }) &&
           std::ranges::all_of(m_controls.GetEntries(), [&](const ControlSet::Entry& entry) {
               // Fields already checked in the first pass are skipped, so the user is not asked
               // twice about the same one.
               return isFirst(entry.control.id) || Validate(entry.control);
           });
}

bool CPwkDlg::Validate(const Control& control)
{
    const ControlId id = control.id;
    const auto refuse = [&](const std::string& demand, std::uint32_t helpContext) {
        AskAbout(id, demand, BoxButtons::Ok, helpContext);
        return false;
    };

    switch (control.rule)
    {
    case FieldRule::None: break;
    case FieldRule::ObjectName: return ValidateName(id);
    // A new type is never refused; whatever the answer, the update goes on.
    case FieldRule::TypeName: OfferNewType(id); break;
    case FieldRule::Range:
        return IsNumberBetween(m_controls.GetText(id), control.minimum, control.maximum) ||
               refuse(fmt::format("Please enter an integer between {} and {}.", control.minimum, control.maximum),
                      kRangeHelp);
    case FieldRule::MaxLength:
        return CountCharacters(m_controls.GetText(id)) <= std::size_t(control.maximum) ||
               refuse(fmt::format("Please enter no more than {} characters.", control.maximum), kLengthHelp);
    }
    return true;
}

bool CPwkDlg::IsNameValid(std::string& name) const
{
    // The identifier is made from the old text before exchange replaces it, so typed keeps what
    // the user entered and name ends up corrected.
    const std::string typed = std::exchange(name, CStringTool::MakeIdentifier(name));
    return typed == name;
}

bool CPwkDlg::ValidateName(ControlId field)
{
    const std::string typed = m_controls.GetText(field);
    std::string name = typed;
    if (IsNameValid(name))
        return true;
    const std::string question = fmt::format("Invalid name:\r\rReplace {} with {} ?", typed, name);
    if (AskAbout(field, question, BoxButtons::OkCancel) != BoxAnswer::Ok)
        return false;
    m_controls.SetText(field, name);
    // Marks the corrected name as an edit, so that the Store that follows in the same update can
    // write it. Cancel returns before this and leaves the typed text in place.
    MarkDirty(field);
    return true;
}

void CPwkDlg::OfferNewType(ControlId field)
{
    CMMOMT* project = GetObjectProject();
    const std::string type = m_controls.GetText(field);
    // The empty type of a constructor is nothing to remember.
    if (!project || type.empty() || project->GetTypeList().Contains(type))
        return;
    const std::string question = fmt::format("New return type:\r\rSave the type {} in return type list ?", type);
    // The type is added during validation, before Store, so it stays in the project's list even if
    // a later field stops the update.
    if (GetWorkbench().AppMessageBox(question, BoxButtons::YesNo, BoxIcon::Question) == BoxAnswer::Yes)
        project->AddType(type);
}

BoxAnswer CPwkDlg::AskAbout(ControlId field, const std::string& text, BoxButtons buttons, std::uint32_t helpContext)
{
    // The page is turned first, because a field on a hidden page could not be seen or take the
    // focus.
    SelectPage(GetPageOfControl(field));
    m_controls.Focus(field);
    return GetWorkbench().AppMessageBox(text, buttons, BoxIcon::Exclamation, helpContext);
}

} // namespace pwk
