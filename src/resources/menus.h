#pragma once

#include "resources/command_ids.h"

#include <string_view>
#include <vector>

namespace pwk {

struct MenuItem;
using MenuItems = std::vector<MenuItem>;

/// A command, a separator (Command::None) or a sub-menu.
struct MenuItem
{
    MenuItem(Command command, std::string_view text = {}) : command(command), text(text) {}
    MenuItem(std::string_view title, MenuItems items) : text(title), items(std::move(items)) {}

    Command command = Command::None;
    std::string_view text; ///< empty: the command table's
    MenuItems items;
};

/// Each kind of window has its own menu bar. The numbers are keys of the help map, as those of the commands.
enum class WindowKind
{
    Main = 2,
    Editor = 3,
    Messages = 4,
    ClassDiagram = 6,
    StateDiagram = 173
};

enum class Popup
{
    Class,
    Role,
    InheritRole,
    Text,
    ClassMulti,
    State,
    Event,
    StateMulti,
    Messages
};

enum class ToolBarKind
{
    Standard,
    Edition,
    Zoom,
    Layout,
    Static,
    Dynamic,
    Project
};

MenuItems GetMenuBar(WindowKind kind);
MenuItems GetPopupMenu(Popup popup);
std::vector<Command> GetToolBarButtons(ToolBarKind kind);

} // namespace pwk
