#pragma once

#include "platform/ui/command_target.h"
#include "resources/menus.h"

#include <QToolBar>

class QComboBox;

namespace pwk {

/// A toolbar of commands. Its name is the key of its layout in the profile.
class CNamedToolBar : public QToolBar
{
public:
    using RouteSource = std::function<CommandRoute()>;

    CNamedToolBar(ToolBarKind kind, const std::string& name, RouteSource route, QWidget* parent);

    std::string GetName() const;
    virtual void UpdateButtons(const CommandRoute& route);

protected:
    RouteSource m_route;
};

class CZoomToolBar : public CNamedToolBar
{
public:
    CZoomToolBar(const std::string& name, RouteSource route, QWidget* parent);

    std::string GetZoomText() const;
    void UpdateButtons(const CommandRoute& route) override;

private:
    void ApplyZoom();

    QComboBox* m_box;
};

} // namespace pwk
