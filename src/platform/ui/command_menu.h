#pragma once

#include "platform/ui/command_target.h"
#include "resources/menus.h"

#include <functional>

class QAction;
class QIcon;
class QMenu;
class QObject;
class QPoint;
class QWidget;

namespace pwk {

/// The icon :/icons/<name>.svg.
QIcon LoadIcon(std::string_view name);

/// An action that stands for a command, with its text, prompt and icon. It runs nothing by itself.
QAction* MakeCommandAction(const MenuItem& item, QObject* parent);
/// Command::None for any other action.
Command GetActionCommand(const QAction* action);
void ApplyCommandState(QAction& action, const CommandState& state);

/// Appends the items to the menu. Whenever it or a sub-menu opens, the items take their states from the route.
void FillCommandMenu(QMenu& menu, const MenuItems& items, const std::function<CommandRoute()>& route);
/// Returns after the chosen command has run.
void ShowPopupMenu(const MenuItems& items, const CommandRoute& route, QWidget* parent, const QPoint& screenPosition);

} // namespace pwk
