#include "platform/ui/command_menu.h"

#include "platform/ui/qt_text.h"
#include "resources/command_table.h"

#include <QMenu>

namespace pwk {

namespace {

constexpr const char* kPlainText = "plainText";

void SetMenuText(QAction& action, const QString& text)
{
    const std::string_view key = GetCommandInfo(GetActionCommand(&action)).key;
    action.setText(key.empty() ? text : text + '\t' + ToQt(key));
}

} // namespace

QIcon LoadIcon(std::string_view name)
{
    return QIcon(":/icons/" + ToQt(name) + ".svg");
}

QAction* MakeCommandAction(const MenuItem& item, QObject* parent)
{
    const CommandInfo& info = GetCommandInfo(item.command);
    const QString text = ToQt(item.text.empty() ? info.text : item.text);

    auto* action = new QAction(parent);
    action->setData(static_cast<int>(item.command));
    action->setProperty(kPlainText, text);
    SetMenuText(*action, text);
    action->setStatusTip(ToQt(info.StatusPrompt()));
    if (const QString tip = ToQt(info.ToolTip()); !tip.isEmpty())
        action->setToolTip(info.key.empty() ? tip : tip + " (" + ToQt(info.key) + ")");
    if (!info.icon.empty())
        action->setIcon(LoadIcon(info.icon));
    return action;
}

Command GetActionCommand(const QAction* action)
{
    return action && action->property(kPlainText).isValid() ? static_cast<Command>(action->data().toInt())
                                                            : Command::None;
}

void ApplyCommandState(QAction& action, const CommandState& state)
{
    action.setVisible(state.visible);
    action.setEnabled(state.enabled);
    action.setCheckable(state.checkable);
    action.setChecked(state.checked);
    SetMenuText(action, state.text.empty() ? action.property(kPlainText).toString() : ToQt(state.text));
}

void FillCommandMenu(QMenu& menu, const MenuItems& items, const std::function<CommandRoute()>& route)
{
    for (const MenuItem& item : items)
    {
        if (!item.items.empty())
        {
            FillCommandMenu(*menu.addMenu(ToQt(item.text)), item.items, route);
        }
        else if (item.command == Command::None)
        {
            menu.addSeparator();
        }
        else
        {
            QAction* action = MakeCommandAction(item, &menu);
            menu.addAction(action);
            QObject::connect(action, &QAction::triggered, [route, id = item.command] { route().Send(id); });
        }
    }
    QObject::connect(&menu, &QMenu::aboutToShow, [&menu, route] {
        const CommandRoute targets = route();
        for (QAction* action : menu.actions())
        {
            if (const Command id = GetActionCommand(action); id != Command::None)
                ApplyCommandState(*action, targets.Query(id));
        }
    });
}

void ShowPopupMenu(const MenuItems& items, const CommandRoute& route, QWidget* parent, const QPoint& screenPosition)
{
    QMenu menu(parent);
    FillCommandMenu(menu, items, [&route] { return route; });
    menu.exec(screenPosition);
}

} // namespace pwk
