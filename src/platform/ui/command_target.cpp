#include "platform/ui/command_target.h"

#include <utility>

namespace pwk {

namespace {

Command g_runningCommand = Command::None;

/// For as long as an action runs.
class RunningCommand
{
public:
    explicit RunningCommand(Command id) : m_outer(std::exchange(g_runningCommand, id)) {}
    ~RunningCommand() { g_runningCommand = m_outer; }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

private:
    Command m_outer;
};

} // namespace

CommandHandler& CommandHandler::EnabledWhen(std::function<bool()> rule)
{
    m_enabled = std::move(rule);
    return *this;
}

CommandHandler& CommandHandler::CheckedWhen(std::function<bool()> rule)
{
    m_checked = std::move(rule);
    return *this;
}

CommandHandler& CommandHandler::VisibleWhen(std::function<bool()> rule)
{
    m_visible = std::move(rule);
    return *this;
}

CommandHandler& CommandHandler::TextFrom(std::function<std::string()> rule)
{
    m_text = std::move(rule);
    return *this;
}

CommandHandler& CommandTarget::Bind(Command id, std::function<void()> action)
{
    CommandHandler& handler = m_handlers[id];
    handler = {};
    handler.m_action = std::move(action);
    return handler;
}

void CommandTarget::BindToggle(Command id, bool& flag)
{
    Bind(id, [&flag] { flag = !flag; }).CheckedWhen([&flag] { return flag; });
}

void CommandTarget::BindDisabled(Command id)
{
    Bind(id, [] {}).EnabledWhen([] { return false; });
}

void CommandRoute::Append(const CommandRoute& rest)
{
    m_targets.insert(m_targets.end(), rest.m_targets.begin(), rest.m_targets.end());
}

const CommandHandler* CommandRoute::Find(Command id) const
{
    for (const CommandTarget* target : m_targets)
    {
        if (!target)
            continue;
        if (const auto found = target->m_handlers.find(id); found != target->m_handlers.end())
            return &found->second;
    }
    return nullptr;
}

CommandState CommandRoute::Query(Command id) const
{
    const CommandHandler* handler = Find(id);
    if (!handler)
        return {};
    return {
        .enabled = !handler->m_enabled || handler->m_enabled(),
        .visible = !handler->m_visible || handler->m_visible(),
        .checkable = handler->m_checked != nullptr,
        .checked = handler->m_checked && handler->m_checked(),
        .text = handler->m_text ? handler->m_text() : std::string(),
    };
}

bool CommandRoute::Send(Command id) const
{
    const CommandHandler* handler = Find(id);
    if (!handler || (handler->m_enabled && !handler->m_enabled()))
        return false;
    // A copy runs, since closing a document destroys the handler that asked for it.
    const auto action = handler->m_action;
    const RunningCommand running(id);
    action();
    return true;
}

Command GetRunningCommand()
{
    return g_runningCommand;
}

} // namespace pwk
