/*
 * Keeps a project's message list within its length and records in flags what happened to it, for
 * the messages window to read. An accepted message is logged first, then flagged and appended, and
 * the oldest ones are dropped last.
 */
#include "model/message.h"

#include "model/project.h"
#include "model/workspace.h"

#include <algorithm>

namespace pwk {

std::uint32_t CMMMessage::GetHelpContext() const
{
    const CatalogueEntry* entry = FindCatalogueEntry(m_number);
    return entry ? entry->helpContext : 0;
}

void CMMOMT::AddMessage(CMMMessage message)
{
    if (!AcceptsMessages())
        return;
    GetWorkspace()->LogMessage(this, message);

    const auto severity = static_cast<std::uint32_t>(message.GetSeverity());
    // The severity is used both as a bit of the filter and as a rank against the threshold; a
    // question to the user raises the window regardless.
    const bool severeEnough = (severity & m_messageFilter) != 0 && severity >= m_errorThreshold;
    if (severeEnough || message.GetSeverity() == Severity::AskUser)
        m_messageFlags.Set(MessageFlag::Raise);
    m_messageFlags.Set(MessageFlag::Added);
    m_messages.push_back(std::move(message));
    // With a list length of 0 this drops the new message too, though it has been logged.
    DropOldMessages();
}

void CMMOMT::ClearMessages()
{
    if (!m_messages.empty())
        m_messageFlags.Set(MessageFlag::Deleted);
    m_messages.clear();
}

std::int32_t CMMOMT::SetMessageListLength(std::int32_t length)
{
    const std::int32_t previous = Change(m_messageListLength, std::max(length, 0), kLayoutChanged);
    DropOldMessages();
    return previous;
}

void CMMOMT::DropOldMessages()
{
    while (!m_messages.empty() && std::ssize(m_messages) > m_messageListLength)
    {
        m_messages.pop_front();
        m_messageFlags.Set(MessageFlag::Dropped);
    }
}

} // namespace pwk
