/*
 * Presents the current project's messages through its severity filter and keeps track of one row
 * among those that remain. The visible list is rebuilt on each request, so row numbers count
 * filtered messages and change meaning with the filter. Filter changes therefore end by selecting
 * the last row, which also updates the views. Help and the opening of objects both start from the
 * current row and do nothing when it has no message.
 */
#include "shell/messages/messages_doc.h"

#include "model/project.h"
#include "platform/ui/help.h"
#include "shell/messages/message_objects.h"
#include "workbench/workbench.h"

namespace pwk {

namespace {

// Sets the low eight bits, so a severity flag below 256 passes the filter.
constexpr std::uint32_t kEverySeverity = 255;
// Messages without a topic of their own carry one of the first few numbers.
constexpr std::uint32_t kLastPlaceholderContext = 3;
constexpr int kGeneralMessageContext = 442;

constexpr std::pair<Command, Severity> kFilterCommands[] = {{Command::ShowComments, Severity::Comment},
                                                            {Command::ShowInfos, Severity::Info},
                                                            {Command::ShowWarnings, Severity::Warning},
                                                            {Command::ShowErrors, Severity::Error},
                                                            {Command::ShowFatals, Severity::Fatal}};

CMMOMT* CurrentProject()
{
    return GetWorkbench().GetCurrentProject();
}

bool HasProject()
{
    return CurrentProject() != nullptr;
}

} // namespace

CPwkDocErr::CPwkDocErr()
{
    SetTitle("Messages");
    for (const auto& [command, severity] : kFilterCommands)
    {
        // The init capture gives each lambda its own copy of the severity, which outlives the
        // loop.
        Bind(command, [this, severity = severity] { ToggleSeverity(severity); })
            .EnabledWhen(HasProject)
            .CheckedWhen([this, severity = severity] { return IsSeverityShown(severity); });
    }
    Bind(Command::ShowAllMessages, [this] { SetFilter(kEverySeverity); }).EnabledWhen(HasProject);
    Bind(Command::MessageHelp, [this] { ShowMessageHelp(); }).EnabledWhen([this] {
        return GetVisibleMessage(m_currentIndex) != nullptr;
    });
}

// The pointers lead into the project's own message list, so they must not be kept across a change
// to it. Without a project the result is empty.
std::vector<const CMMMessage*> CPwkDocErr::GetVisibleMessages() const
{
    std::vector<const CMMMessage*> visible;
    if (!HasProject())
        return visible;
    for (const CMMMessage& message : CurrentProject()->GetMessageList())
    {
        if (IsSeverityShown(message.GetSeverity()))
            visible.push_back(&message);
    }
    return visible;
}

int CPwkDocErr::GetVisibleCount() const
{
    return static_cast<int>(GetVisibleMessages().size());
}

// Returns null for a row outside the visible list, which lets callers pass -1 or a row left over
// from a longer list.
const CMMMessage* CPwkDocErr::GetVisibleMessage(int row) const
{
    const auto visible = GetVisibleMessages();
    return row >= 0 && row < std::ssize(visible) ? visible[static_cast<std::size_t>(row)] : nullptr;
}

void CPwkDocErr::SelectIndex(int row)
{
    if (GetVisibleMessage(row))
        m_currentIndex = row;
    // Runs even when the row was refused, because callers rely on it after changing the filter or
    // the messages.
    UpdateAllViews();
}

void CPwkDocErr::SelectLastMessage()
{
    // With nothing visible this asks for row -1, which leaves the index alone but still updates
    // the views.
    SelectIndex(GetVisibleCount() - 1);
}

bool CPwkDocErr::IsSeverityShown(Severity severity) const
{
    return !HasProject() || (CurrentProject()->GetMessageFilter() & static_cast<std::uint32_t>(severity)) != 0;
}

// Needs a current project, which the commands ensure by being enabled only with one. The exclusive
// or flips a single flag: for a flag of 4, a filter of 255 becomes 251, and the next call brings
// back 255.
void CPwkDocErr::ToggleSeverity(Severity severity)
{
    SetFilter(CurrentProject()->GetMessageFilter() ^ static_cast<std::uint32_t>(severity));
}

void CPwkDocErr::SetFilter(std::uint32_t filter)
{
    CurrentProject()->SetMessageFilter(filter);
    SelectLastMessage();
}

void CPwkDocErr::ShowMessageObjects() const
{
    // A copy, since opening a dialog may report, and so push this message out of the list.
    if (const CMMMessage* message = GetVisibleMessage(m_currentIndex))
        OpenMessageObjects(CMMMessage(*message), *CurrentProject());
}

void CPwkDocErr::ShowMessageHelp() const
{
    if (const CMMMessage* message = GetVisibleMessage(m_currentIndex))
    {
        const std::uint32_t context = message->GetHelpContext();
        // A context of 3 leads to topic 442, while 4 is used as it stands.
        ShowHelp(context <= kLastPlaceholderContext ? kGeneralMessageContext : static_cast<int>(context));
    }
}

} // namespace pwk
