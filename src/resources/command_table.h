#pragma once

#include "resources/command_ids.h"

#include <span>
#include <string_view>

namespace pwk {

struct CommandInfo
{
    Command id;
    std::string_view text;   ///< the menu text, "&" before the mnemonic
    std::string_view prompt; ///< the status bar's text; after a "\n", the tool tip
    std::string_view icon{}; ///< names :/icons/<icon>.svg
    std::string_view key{};  ///< shown in the menus
    std::string_view otherKey{};

    std::string_view StatusPrompt() const;
    std::string_view ToolTip() const;
};

/// Where two commands have one key, it runs the first of the table that the active window answers.
std::span<const CommandInfo> GetCommandTable();
const CommandInfo& GetCommandInfo(Command id);

} // namespace pwk
