#pragma once

#include <QRect>

#include <string>

namespace pwk {

class CNamedToolBar;

/// Where one toolbar stands for one kind of window.
struct CToolBarState
{
    /// An empty text leaves the toolbar to take its default place; fields that cannot be read stay as they are.
    void Parse(const std::string& text);
    std::string Format() const;

    Qt::ToolBarArea GetArea() const;
    void SetArea(Qt::ToolBarArea area);

    CNamedToolBar* bar = nullptr;
    bool pendingDefault = false;
    bool visible = false;
    bool floating = false;
    QRect rectangle; ///< In the main frame when docked, on the screen when floating.
    unsigned style = 0;
    int floatingWidth = 32767;
};

} // namespace pwk
