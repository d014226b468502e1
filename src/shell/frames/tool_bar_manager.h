#pragma once

#include "platform/ui/command_target.h"
#include "resources/menus.h"
#include "shell/frames/tool_bar_state.h"

#include <map>

class QMainWindow;

namespace pwk {

class CZoomToolBar;

/// Gives each kind of window its own set of toolbars, and keeps the layout of every set in the profile.
/// Answers the commands that show and hide the toolbars of the shown set.
class ToolBarManager : public CommandTarget
{
public:
    /// The frame owns the toolbars.
    ToolBarManager(QMainWindow& frame, const std::function<CommandRoute()>& route);

    void SwitchDocToolBars(WindowKind kind);
    void UpdateButtons(const CommandRoute& route);
    void SaveToolBarStates();

    const CZoomToolBar& GetZoomBar() const { return *m_zoomBar; }

private:
    using StateList = std::vector<CToolBarState>;

    CToolBarState* FindShownState(const CNamedToolBar* bar);
    void BindShowCommand(Command id, CNamedToolBar* bar);
    void CaptureShownSet();
    void DockAtSavedPlaces();
    void DockAtDefaultPlaces();
    void Dock(CToolBarState& state, bool startsRow);

    QMainWindow& m_frame;
    CZoomToolBar* m_zoomBar = nullptr;
    std::map<WindowKind, StateList> m_sets;
    StateList* m_shown = nullptr;
};

} // namespace pwk
