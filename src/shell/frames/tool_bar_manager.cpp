/*
 * Creates each toolbar once and keeps a separate state of it for every kind of window that shows
 * it. SwitchDocToolBars records the layout being left, takes its toolbars out of the frame and
 * docks those of the new kind from their states. It must be called once before the other public
 * methods that work on the shown set, since m_shown is null until then. SaveToolBarStates writes
 * all the sets to the profile, from which the constructor reads them at the next start.
 */
#include "shell/frames/tool_bar_manager.h"

#include "platform/base/profile.h"
#include "shell/frames/tool_bars.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>

#include <algorithm>
#include <tuple>

namespace pwk {

namespace {

struct ToolBarEntry
{
    ToolBarKind kind;
    // Serves as the object name of the toolbar and as its key in the profile, so a changed name
    // loses the saved layouts. The title is only for display, and two toolbars share one.
    const char* name;
    const char* title;
    Command showCommand;
    // The kinds of window that have this toolbar. The order of the entries is also the order in
    // each set, and so that of the default layout.
    std::vector<WindowKind> sets;
};

std::vector<ToolBarEntry> ListToolBars()
{
    using enum WindowKind;
    const std::vector diagrams = {ClassDiagram, StateDiagram};
    const std::vector documents = {ClassDiagram, StateDiagram, Messages, Editor};
    const std::vector all = {Main, ClassDiagram, StateDiagram, Messages, Editor};
    return {
        {ToolBarKind::Standard, "Standard", "Standard", Command::StandardToolBar, all},
        {ToolBarKind::Edition, "Edition", "Edition", Command::EditionToolBar, documents},
        {ToolBarKind::Zoom, "Zoom", "Zoom", Command::ZoomToolBar, diagrams},
        {ToolBarKind::Layout, "Layout", "Layout", Command::LayoutToolBar, diagrams},
        {ToolBarKind::Static, "Static", "Mode", Command::StaticToolBar, {ClassDiagram}},
        {ToolBarKind::Dynamic, "Dynamic", "Mode", Command::DynamicToolBar, {StateDiagram}},
        {ToolBarKind::Project, "Project", "Project", Command::ProjectToolBar, documents},
    };
}

const char* SectionOf(WindowKind kind)
{
    switch (kind)
    {
    case WindowKind::ClassDiagram: return "Static-Model";
    case WindowKind::StateDiagram: return "Dynamic-Model";
    case WindowKind::Messages: return "Messages-and-Errors";
    case WindowKind::Editor: return "Editor";
    case WindowKind::Main: break;
    }
    return "toolbar-defaults";
}

// The side, the row counted from the frame's edge, and the place in the row.
std::tuple<Qt::ToolBarArea, int, int> DockPlace(const CToolBarState* state)
{
    const QRect& place = state->rectangle;
    switch (const Qt::ToolBarArea area = state->GetArea())
    {
    case Qt::LeftToolBarArea: return {area, place.left(), place.top()};
    // Negated for the right and the bottom, so that the row nearest the edge sorts first there
    // too: right edges at 1000 and 970 give -1000 and -970.
    case Qt::RightToolBarArea: return {area, -place.right(), place.top()};
    case Qt::BottomToolBarArea: return {area, -place.bottom(), place.left()};
    default: return {area, place.top(), place.left()};
    }
}

bool ShareRow(const CToolBarState* a, const CToolBarState* b)
{
    return a->GetArea() == b->GetArea() && std::get<1>(DockPlace(a)) == std::get<1>(DockPlace(b));
}

void Float(const CToolBarState& state)
{
    // Changing the window flags hides the widget, so the visibility is set last.
    state.bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    state.bar->setOrientation(Qt::Horizontal);
    state.bar->adjustSize();
    // A screen may have gone since the place was saved.
    const QPoint corner = state.rectangle.topLeft();
    state.bar->move(QGuiApplication::screenAt(corner) ? corner : state.bar->parentWidget()->geometry().center());
    state.bar->setVisible(state.visible);
}

} // namespace

ToolBarManager::ToolBarManager(QMainWindow& frame, const std::function<CommandRoute()>& route) : m_frame(frame)
{
    const Profile profile = Profile::Application();
    for (const ToolBarEntry& entry : ListToolBars())
    {
        CNamedToolBar* bar = entry.kind == ToolBarKind::Zoom ? m_zoomBar = new CZoomToolBar(entry.name, route, &frame)
                                                             : new CNamedToolBar(entry.kind, entry.name, route, &frame);
        bar->setWindowTitle(entry.title);
        bar->hide();
        BindShowCommand(entry.showCommand, bar);
        // An empty text makes Parse mark the state as pending, and the toolbar then gets a default
        // place when its set is first shown.
        for (const WindowKind kind : entry.sets)
            m_sets[kind].emplace_back(CToolBarState{.bar = bar}).Parse(profile.GetText(SectionOf(kind), entry.name));
    }
}

void ToolBarManager::SwitchDocToolBars(WindowKind kind)
{
    if (m_shown == &m_sets[kind])
        return;
    if (m_shown)
    {
        // Must come before the removal, which hides the toolbars: captured afterwards, they would
        // all be recorded as hidden.
        CaptureShownSet();
        for (const CToolBarState& state : *m_shown)
        {
            // The break is found through the toolbar that follows it, so it goes while that
            // toolbar is still in the frame.
            m_frame.removeToolBarBreak(state.bar);
            m_frame.removeToolBar(state.bar);
        }
    }
    m_shown = &m_sets[kind];
    // Saved places come first, and toolbars without one are added after them. The last capture
    // then records where all of them really stand, and ends their pending state.
    DockAtSavedPlaces();
    DockAtDefaultPlaces();
    CaptureShownSet();
}

void ToolBarManager::UpdateButtons(const CommandRoute& route)
{
    for (const CToolBarState& state : *m_shown)
        state.bar->UpdateButtons(route);
}

void ToolBarManager::SaveToolBarStates()
{
    CaptureShownSet();
    Profile profile = Profile::Application();
    for (const auto& [kind, states] : m_sets)
    {
        for (const CToolBarState& state : states)
        {
            // Still pending means that this set was not shown in this run. Nothing is written for
            // it, so that it can take its default places later.
            if (!state.pendingDefault)
                profile.SetText(SectionOf(kind), state.bar->GetName(), state.Format());
        }
    }
}

CToolBarState* ToolBarManager::FindShownState(const CNamedToolBar* bar)
{
    const auto found = std::ranges::find(*m_shown, bar, &CToolBarState::bar);
    return found == m_shown->end() ? nullptr : &*found;
}

void ToolBarManager::BindShowCommand(Command id, CNamedToolBar* bar)
{
    const auto toggle = [this, bar] {
        // Records the place while the toolbar is still visible, because a capture after hiding
        // leaves the place alone.
        CaptureShownSet();
        bar->setVisible(bar->isHidden());
    };
    Bind(id, toggle).EnabledWhen([this, bar] { return FindShownState(bar) != nullptr; }).CheckedWhen([bar] {
        return !bar->isHidden();
    });
}

// A hidden toolbar keeps the place that it last had.
void ToolBarManager::CaptureShownSet()
{
    // Toolbars just added have no final geometry until the layout has run.
    m_frame.layout()->activate();
    for (CToolBarState& state : *m_shown)
    {
        state.pendingDefault = false;
        state.visible = !state.bar->isHidden();
        if (!state.visible)
            continue;
        state.floating = state.bar->isFloating();
        state.rectangle = state.bar->geometry();
        state.SetArea(m_frame.toolBarArea(state.bar));
        if (state.floating)
            state.floatingWidth = state.bar->width();
    }
}

void ToolBarManager::DockAtSavedPlaces()
{
    std::vector<CToolBarState*> docked;
    for (CToolBarState& state : *m_shown)
    {
        if (!state.pendingDefault && !state.floating)
            docked.push_back(&state);
    }
    // In this order the toolbars of a row follow each other. Tops at 0, 0 and 30 on the upper side
    // give one break, before the third. Hidden toolbars are docked as well, so that they come back
    // at their old place.
    std::ranges::stable_sort(docked, {}, DockPlace);
    const CToolBarState* previous = nullptr;
    for (CToolBarState* state : docked)
    {
        Dock(*state, previous && !ShareRow(previous, state));
        previous = state;
    }

    for (CToolBarState& state : *m_shown)
    {
        if (!state.floating)
            continue;
        // Only a toolbar that the frame knows can be dragged back into it.
        m_frame.addToolBar(state.GetArea(), state.bar);
        Float(state);
    }
}

// The top row takes what fits in it, so that no button starts out of sight.
void ToolBarManager::DockAtDefaultPlaces()
{
    int rowWidth = 0;
    for (CToolBarState& state : *m_shown)
    {
        if (!state.pendingDefault)
            continue;
        // The same toolbar may have stood upright in another set, and its width would then be
        // measured wrongly.
        state.bar->setOrientation(Qt::Horizontal);
        const int width = state.bar->sizeHint().width();
        // In a frame 800 wide, widths of 300, 300 and 250 put the third toolbar in a new row,
        // which then counts 250. A toolbar wider than the frame does not break an empty row.
        const bool startsRow = rowWidth > 0 && rowWidth + width > m_frame.width();
        rowWidth = (startsRow ? 0 : rowWidth) + width;
        Dock(state, startsRow);
    }
}

void ToolBarManager::Dock(CToolBarState& state, bool startsRow)
{
    // A floating toolbar is a window of its own, and has to become a plain child widget again
    // before it can be docked.
    if (state.bar->isFloating())
        state.bar->setWindowFlags(Qt::Widget);
    // The break goes to the end of the area, so it must be added before the toolbar that is to
    // follow it.
    if (startsRow)
        m_frame.addToolBarBreak(state.GetArea());
    m_frame.addToolBar(state.GetArea(), state.bar);
    state.bar->setVisible(state.visible);
}

} // namespace pwk
