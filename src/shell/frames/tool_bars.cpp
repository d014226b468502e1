/*
 * Fills the toolbars with buttons that send their commands along a route fetched at the moment of
 * the click. UpdateButtons goes the other way and brings the state of each command back to its
 * button. The zoom toolbar adds an editable box, whose text the receiver of the command reads
 * through GetZoomText.
 */
#include "shell/frames/tool_bars.h"

#include "platform/ui/command_menu.h"
#include "platform/ui/qt_text.h"
#include "resources/command_table.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace pwk {

namespace {

constexpr QSize kIconSize(20, 20);
constexpr int kZoomBoxWidth = 70;

} // namespace

CNamedToolBar::CNamedToolBar(ToolBarKind kind, const std::string& name, RouteSource route, QWidget* parent)
    : QToolBar(parent), m_route(std::move(route))
{
    setObjectName(ToQt(name));
    setIconSize(kIconSize);
    for (const Command id : GetToolBarButtons(kind))
    {
        // In the button table, None marks a gap between groups.
        if (id == Command::None)
        {
            addSeparator();
            continue;
        }
        QAction* action = MakeCommandAction(id, this);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, id] { m_route().Send(id); });
    }
}

std::string CNamedToolBar::GetName() const
{
    return FromQt(objectName());
}

void CNamedToolBar::UpdateButtons(const CommandRoute& route)
{
    for (QAction* action : actions())
    {
        if (const Command id = GetActionCommand(action); id != Command::None)
            ApplyCommandState(*action, route.Query(id));
    }
}

CZoomToolBar::CZoomToolBar(const std::string& name, RouteSource route, QWidget* parent)
    : CNamedToolBar(ToolBarKind::Zoom, name, std::move(route), parent), m_box(new QComboBox)
{
    const CommandInfo& info = GetCommandInfo(Command::ZoomBox);
    m_box->setEditable(true);
    // Typed values do not join the list, and without a completer a typed "1" is not filled up to
    // "100%".
    m_box->setInsertPolicy(QComboBox::NoInsert);
    m_box->setCompleter(nullptr);
    m_box->setFocusPolicy(Qt::ClickFocus);
    m_box->setFixedWidth(kZoomBoxWidth);
    m_box->setStatusTip(ToQt(info.StatusPrompt()));
    m_box->setToolTip(ToQt(info.ToolTip()));
    m_box->addItems({"50%", "75%", "100%", "120%", "150%", "200%"});
    addWidget(m_box);
    // The first signal reports a choice from the list, the second a typed value confirmed with
    // Return.
    connect(m_box, &QComboBox::activated, this, &CZoomToolBar::ApplyZoom);
    connect(m_box->lineEdit(), &QLineEdit::returnPressed, this, &CZoomToolBar::ApplyZoom);
}

std::string CZoomToolBar::GetZoomText() const
{
    return FromQt(m_box->currentText());
}

void CZoomToolBar::UpdateButtons(const CommandRoute& route)
{
    CNamedToolBar::UpdateButtons(route);
    const CommandState state = route.Query(Command::ZoomBox);
    m_box->setEnabled(state.enabled);
    // While the user is typing, the box is left alone, or an update would wipe out the unfinished
    // value.
    if (!m_box->hasFocus() && GetZoomText() != state.text)
        m_box->setEditText(ToQt(state.text));
}

void CZoomToolBar::ApplyZoom()
{
    // Sent before the focus goes: once the box has lost it, an update may replace the typed text
    // that the command is to read.
    m_route().Send(Command::ZoomBox);
    // The keys go back to the diagram.
    m_box->clearFocus();
    // The area is looked up from the parent, so the toolbar must be created with the main frame as
    // its parent.
    if (QMdiSubWindow* frame = parentWidget()->findChild<QMdiArea*>()->currentSubWindow())
        frame->widget()->setFocus();
}

} // namespace pwk
