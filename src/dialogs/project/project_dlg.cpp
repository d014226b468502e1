/*
 * Edits the options of a project or, when opened without one, the defaults that the profile holds
 * for new projects. SetObject chooses between the two through m_defaultsMode, which Load, Store,
 * GetTitle and UpdateControls then follow. The table from GetProjectOptions ties each control to
 * its getter, setter and profile entry, and ShowOption and ReadOption convert the values whose
 * control shows something else. The checks on the Verify page travel separately as one mask, whose
 * dirty mark is that of the AllOrNone button.
 */
#include "dialogs/project/project_dlg.h"

#include "dialogs/project/project_options.h"
#include "model/project.h"
#include "platform/base/profile.h"
#include "platform/base/string_tool.h"
#include "workbench/workbench.h"

#include <algorithm>

namespace pwk {

namespace {

using namespace controls;
using GeneratorKind = CMMOMT::CodeGenerationKind;
using FileGenerationMode = CMMOMT::FileGenerationMode;

// The names are sorted for display, so a position in the list says nothing about the enum value.
// Code that reads or sets the generator therefore goes by its name.
std::vector<std::string> GetGeneratorNames()
{
    using enum GeneratorKind;
    std::vector<std::string> names;
    for (const GeneratorKind kind : {None, VisualCppNoTemplate, PowerBuilder, VisualCpp, AnsiCpp})
        names.push_back(GetCodeGenerationName(kind));
    std::ranges::sort(names);
    return names;
}

/// The two severities that the list does not offer show no entry, and a number that is none counts as fatal.
int GetThresholdIndex(int severity)
{
    // ReadOption reverses this for the five entries: severity 8 shows index 2, "Warning", and 1 <<
    // (2 + 1) gives 8 again. Severity 32 takes the default branch to index 4, and 1 << 5 restores
    // it.
    switch (severity)
    {
    case 1:
    case 64: return -1;
    case 2: return 0;
    case 4: return 1;
    case 8: return 2;
    case 16: return 3;
    default: return 4;
    }
}

} // namespace

CProjectDlg::CProjectDlg()
{
    Page implement{"Implement", 622};
    implement.controls = {Code(PreText, "P&re-text").Tracked(), Code(PostText, "P&ost-text").Tracked()};

    Page attribute{"Attribute", 386};
    attribute.controls = {
        AccessChoice(AttributeAccess, "Access").Tracked(),
        TypeCombo(AttributeType, "Type").Tracked(),
        Check(GenerateAccessors, "Generate &Accessors").Tracked(),
        Check(GenerateDump, "Generate D&ump").Tracked(),
        Check(GenerateSerialize, "Generate &Serialize").Tracked(),
        Check(GenerateInitialisation, "Generate &Initialization").Tracked(),
    };

    Page operation{"Operation", 622};
    operation.controls = {
        AccessChoice(OperationAccess, "Access").Tracked(),
        TypeCombo(OperationType, "Type").Tracked(),
        Edit(ArgumentList, "Arg. list").Tracked(),
        Check(InlineOperation, "Gen. &inline").Tracked(),
    };

    BuildFrame({
        .header = {Edit(Name, "&Name").Tracked()},
        .pages = {MakeGeneralPage(), MakeVerifyPage(), implement, attribute, operation},
        .footer = {Text(Description, "&Description").Tracked().AtMost(30000)},
        .size = {700, 500},
    });
}

CPwkDlg::Page CProjectDlg::MakeGeneralPage()
{
    // The button's callback runs long after this page has been built, so it takes copies of the
    // field and the prompt.
    const auto file = [this](ControlId field, const char* label, ControlId button, FilePrompt prompt) {
        return Row({Edit(field, label).Tracked(), Button(button, "...", [=, this] { PickFile(field, prompt); })});
    };
    const auto output = [](const char* extension, const char* filter) {
        return FilePrompt{.purpose = FilePrompt::Purpose::Save, .defaultExtension = extension, .filter = filter};
    };
    // The report need not exist yet, and choosing its name replaces nothing.
    FilePrompt report = output("rtf", "RTF|*.rtf|All files|*.*||");
    report.confirmReplace = false;
    const auto changed = [this] { OnGenerationChanged(); };

    Page page{"General", 379};
    // The file mode entries must keep the order of FileGenerationMode, because ReplaceUnsupported
    // casts the list index to it. The threshold entries must likewise match GetThresholdIndex.
    page.controls = {
        Choice(Generator, "C&ode generation", GetGeneratorNames()).Tracked().OnChange(changed),
        Choice(FileMode, "&Generate file", {"Ask user", "One file", "Separate files", "By system"})
            .Tracked()
            .OnChange(changed),
        file(HeaderFile, "&Include file", PickHeaderFile, output("h", "Header|*.h;*.hpp;*.hxx|All files|*.*||")),
        file(SourceFile, "&Source file", PickSourceFile, output("cpp", "Source file|*.c;*.cpp;*.cxx|All files|*.*||")),
        Row({Edit(RootClass, "D&efault class root").Tracked(), Check(InlineGlobal, "Gen. &inline").Tracked()}),
        file(RtfBaseFile, "RTF Base file", PickRtfBaseFile,
             {.defaultExtension = "rtf", .filter = "RTF (*.rtf)|*.rtf||"}),
        file(RtfOutputFile, "RTF Output file", PickRtfOutputFile, report),
        Choice(ErrorThreshold, "&Error threshold", {"Comment ", "Info    ", "Warning ", "Error   ", "Fatal   "})
            .Tracked(),
        Edit(MessageListLength, "Mess&age list length").Tracked().Between(0, 1000),
    };
    return page;
}

CPwkDlg::Page CProjectDlg::MakeVerifyPage()
{
    // The button stands for the whole mask among the dirty controls.
    const auto column = [this](std::span<const CheckBox> checks) {
        std::vector<Control> boxes;
        for (const CheckBox& box : checks)
            boxes.push_back(Check(box.control, box.text).OnChange([this] { MarkDirty(AllOrNone); }));
        return Column(std::move(boxes));
    };
    const auto objects = GetObjectChecks();
    const auto rules = GetRuleChecks();
    // The first six checks fill the left column and the others the right one, so ten would be
    // split into 6 and 4. Each list needs at least six, since first and subspan are undefined
    // beyond the end of a span.
    constexpr std::size_t kLines = 6;

    Page page{"Verify", 103};
    page.controls = {
        Row({
            Column({
                Check(AskBeforeGenerate, "Ask before generate").Tracked(),
                Check(AllowShadowing, "Allow inherit shadowing").Tracked(),
            }),
            Column({
                Check(CheckBeforeGenerate, "Check before generate").Tracked().OnChange([this] { UpdateControls(); }),
                Check(StopWhenCheckFails, "No generation when check fail").Tracked(),
            }),
        }),
        Row({
            Group("Objects", {Row({column(objects.first(kLines)), column(objects.subspan(kLines))})}),
            Group("Rules", {Row({column(rules.first(kLines)), column(rules.subspan(kLines))})}),
        }),
        Row({Button(AllOrNone, "all", [this] { OnAllOrNone(); }), Stretch()}),
    };
    return page;
}

void CProjectDlg::ApplyProjectDefaults(CMMOMT& project)
{
    const Profile profile = Profile::Application();
    for (const ProjectOption& option : GetProjectOptions())
    {
        // Options without a key have no default in the profile. Name and description are passed
        // over even if they have one.
        if (option.key && option.control != Name && option.control != Description)
            option.set(project, option.ReadDefault(profile));
    }
    project.SetAskedChecks(ReadDefaultChecks(profile));
}

void CProjectDlg::SetObject(const DialogRequest& request)
{
    SetDefaultsMode(!request.object);
    m_controls.SetText(UpdateButton, m_defaultsMode ? "&Save" : "&Update");
}

void CProjectDlg::SetDefaultsMode(bool on)
{
    // The workbench is told only when the mode really changes. OnDestroy can thus switch the mode
    // off every time: after editing a project nothing happens, and after editing defaults the
    // other dialogs are enabled again.
    if (std::exchange(m_defaultsMode, on) != on)
        GetWorkbench().EnableDialogs(!on);
}

void CProjectDlg::Refresh(RefreshMask mask)
{
    CPwkDlg::Refresh(mask);
    // A new object takes the path that can show a message box; other refreshes replace an
    // unsupported choice silently.
    if (mask.Has(RefreshPart::NewObject))
        OnGenerationChanged();
    // The user was told on opening, and every change of the model leads here again.
    else if (ReplaceUnsupported())
        UpdateControls();
}

std::string CProjectDlg::GetTitle() const
{
    return m_defaultsMode ? "Project Project Personnal values" : CPwkDlg::GetTitle();
}

void CProjectDlg::Load()
{
    // Edited is called only past this branch, because in defaults mode there is no project to
    // edit.
    if (m_defaultsMode)
    {
        const Profile profile = Profile::Application();
        for (const ProjectOption& option : GetProjectOptions())
            ShowOption(option.control, option.ReadDefault(profile));
        return ShowChecks(ReadDefaultChecks(profile));
    }
    for (const ProjectOption& option : GetProjectOptions())
        ShowOption(option.control, option.get(Edited<CMMOMT>()));
    ShowChecks(Edited<CMMOMT>().GetAskedChecks());
}

void CProjectDlg::ShowOption(ControlId control, const FieldValue& value)
{
    // Generator and threshold values must arrive as int, since std::get throws for a value of
    // another type.
    if (control == Generator)
        m_controls.SetText(control, GetCodeGenerationName(GeneratorKind(std::get<int>(value))));
    else if (control == ErrorThreshold)
        m_controls.SetIndex(control, GetThresholdIndex(std::get<int>(value)));
    else
        m_controls.SetValue(control, value);
}

FieldValue CProjectDlg::ReadOption(ControlId control) const
{
    if (control == Generator)
        return int(ParseCodeGenerationName(m_controls.GetText(control)));
    // Without a selected entry the index is -1 and the result is 1 << 0, which is 1, whatever
    // severity was loaded. Callers avoid storing that: Store reads only dirty options, and
    // SaveDefaults skips a threshold that shows no entry.
    if (control == ErrorThreshold)
        return 1 << (m_controls.GetIndex(control) + 1);
    return m_controls.GetValue(control);
}

void CProjectDlg::UpdateControls()
{
    // The file fields need both a generator and a project, so they stay disabled in defaults mode,
    // whereas the file mode can have a default and needs only the generator.
    const bool generates = ParseCodeGenerationName(m_controls.GetText(Generator)) != GeneratorKind::None;
    m_controls.Enable(FileMode, generates);
    m_controls.Enable({HeaderFile, PickHeaderFile, SourceFile, PickSourceFile, RtfBaseFile, PickRtfBaseFile,
                       RtfOutputFile, PickRtfOutputFile},
                      generates && !m_defaultsMode);
    m_controls.Enable({PreText, PostText}, !m_defaultsMode);
    m_controls.Enable(StopWhenCheckFails, m_controls.IsChecked(CheckBeforeGenerate));
}

bool CProjectDlg::ReplaceUnsupported()
{
    // A kind that has no name here, from a newer file or a hand-edited profile, shows as no entry at all.
    const bool generator = m_controls.GetIndex(Generator) < 0 ||
                           ParseCodeGenerationName(m_controls.GetText(Generator)) == GeneratorKind::PowerBuilder;
    if (generator)
        ShowOption(Generator, int(GeneratorKind::VisualCpp));
    // Only one file and separate files are accepted. The other entries, and a list without a
    // selection, become one file.
    const auto mode = FileGenerationMode(m_controls.GetIndex(FileMode));
    const bool files = mode != FileGenerationMode::OneFile && mode != FileGenerationMode::SeparateFiles;
    if (files)
        ShowOption(FileMode, int(FileGenerationMode::OneFile));
    // Both choices are examined before returning, so a caller shows one message even when both
    // were replaced.
    return generator || files;
}

void CProjectDlg::OnGenerationChanged()
{
    // The replacement comes before UpdateControls, which reads the generator from its control and
    // must see the one that remains.
    if (ReplaceUnsupported())
        GetWorkbench().AppMessageBox("Option not implemented");
    UpdateControls();
}

CheckFlags CProjectDlg::ReadChecks() const
{
    // The mask starts empty and is built from every box, so it can replace the stored one as a
    // whole.
    CheckFlags checks;
    for (const CheckBox& box : GetAllChecks())
        checks.Set(box.GetFlag(), m_controls.IsChecked(box.control));
    return checks;
}

void CProjectDlg::ShowChecks(CheckFlags checks)
{
    bool all = true;
    for (const CheckBox& box : GetAllChecks())
    {
        m_controls.SetChecked(box.control, checks.Has(box.GetFlag()));
        all = all && checks.Has(box.GetFlag());
    }
    // The caption also serves as state, because OnAllOrNone compares it with "all". With one box
    // clear it reads "all"; pressing the button then sets checkEverything. With all boxes set it
    // reads "no", and pressing it clears them. A changed caption must be changed in MakeVerifyPage
    // and OnAllOrNone too.
    m_controls.SetText(AllOrNone, all ? "no" : "all");
}

void CProjectDlg::OnAllOrNone()
{
    // Store and SaveDefaults write the mask only if this control is dirty, so the press has to
    // mark it.
    MarkDirty(AllOrNone);
    ShowChecks(m_controls.GetText(AllOrNone) == "all" ? checkEverything : CheckFlags());
}

bool CProjectDlg::Store()
{
    if (m_defaultsMode)
        return SaveDefaults();
    for (const ProjectOption& option : GetProjectOptions())
    {
        // Untouched options keep the value in the model, even one that the control cannot show. A
        // severity of 64 shows no entry and would be read back as 1, but it stays 64 until the
        // user picks another.
        if (IsDirty(option.control))
            option.set(Edited<CMMOMT>(), ReadOption(option.control));
    }
    if (IsDirty(AllOrNone))
        Edited<CMMOMT>().SetAskedChecks(ReadChecks());
    return true;
}

bool CProjectDlg::SaveDefaults()
{
    Profile profile = Profile::Application();
    const auto save = [&](const ProjectOption& option) {
        const ControlId control = option.control;
        // Severities 1 and 64 show no entry, so there is nothing to read back and the profile
        // keeps what it has.
        const bool unshown = control == ErrorThreshold && m_controls.GetIndex(control) < 0;
        // Returning true here means skipped, not saved: a false would end the loop below and be
        // reported as a failed write.
        if (!option.key || unshown || control == RtfBaseFile || control == RtfOutputFile)
            return true;
        // The profile turns line ends into blanks, and the field adds one each time.
        if (control == Description)
            return option.WriteDefault(profile, std::string(CStringTool::Trim(m_controls.GetText(control))));
        return option.WriteDefault(profile, ReadOption(control));
    };
    // Unlike in Store, options are written whether dirty or not; only the checks depend on their
    // mark. The first write that fails ends the loop, and the checks are then not tried.
    if (std::ranges::all_of(GetProjectOptions(), save) &&
        (!IsDirty(AllOrNone) || WriteDefaultChecks(profile, ReadChecks())))
        return true;
    GetWorkbench().AppMessageBox("The defaults could not be saved: the settings file cannot be written.");
    return false;
}

} // namespace pwk
