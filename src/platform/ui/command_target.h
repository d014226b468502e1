#pragma once

#include "resources/command_ids.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pwk {

struct CommandState
{
    bool enabled = false;
    bool visible = true;
    bool checkable = false;
    bool checked = false;
    std::string text; ///< replaces the menu text when not empty; the key is added by the menu
};

/// What one target does for one command. The rules run at every idle pass, so they must be cheap.
class CommandHandler
{
public:
    CommandHandler& EnabledWhen(std::function<bool()> rule);
    CommandHandler& CheckedWhen(std::function<bool()> rule);
    CommandHandler& VisibleWhen(std::function<bool()> rule);
    CommandHandler& TextFrom(std::function<std::string()> rule);

private:
    friend class CommandTarget;
    friend class CommandRoute;

    std::function<void()> m_action;
    std::function<bool()> m_enabled;
    std::function<bool()> m_checked;
    std::function<bool()> m_visible;
    std::function<std::string()> m_text;
};

/// A view, document, frame or the application, as far as it answers commands:
///     Bind(Command::AdjustSize, [this] { OnAdjustSize(); }).EnabledWhen([this] { return HasSelection(); });
class CommandTarget
{
public:
    CommandTarget() = default;
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;
    virtual ~CommandTarget() = default;

    /// Replaces an earlier handler of the command. The action may destroy its target.
    CommandHandler& Bind(Command id, std::function<void()> action);
    /// Inverts the flag, and is checked while that is set.
    void BindToggle(Command id, bool& flag);
    /// Answers the command, so that no later target does, and shows it disabled.
    void BindDisabled(Command id);

private:
    friend class CommandRoute;

    std::unordered_map<Command, CommandHandler> m_handlers;
};

/// The targets that a command visits in order. The first with a handler decides; none means disabled.
class CommandRoute
{
public:
    CommandRoute() = default;
    CommandRoute(std::vector<CommandTarget*> targets) : m_targets(std::move(targets)) {}

    void Append(const CommandRoute& rest);
    bool Answers(Command id) const { return Find(id) != nullptr; }
    CommandState Query(Command id) const;
    /// Runs the command when it is enabled, and tells whether it was.
    bool Send(Command id) const;

private:
    const CommandHandler* Find(Command id) const;

    std::vector<CommandTarget*> m_targets;
};

/// The command whose action is running, the innermost when one runs another; Command::None between commands.
/// A window that a command opens takes its help topic from it.
Command GetRunningCommand();

} // namespace pwk
