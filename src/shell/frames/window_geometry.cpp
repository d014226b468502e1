#include "shell/frames/window_geometry.h"

#include "platform/base/profile.h"
#include "shell/profile_names.h"

#include <QWidget>
#include <fmt/format.h>

#include <sstream>

namespace pwk {

namespace {

constexpr QRect kDefaultPlace(100, 100, 700, 400);

QRect ParsePlace(const std::string& text)
{
    short left = 0, top = 0, right = 0, bottom = 0;
    std::istringstream numbers(text);
    numbers >> left >> top >> right >> bottom;
    const QRect place(left, top, right - left, bottom - top);
    return numbers && place.isValid() ? place : kDefaultPlace;
}

} // namespace

void RestoreWindowPlacement(QWidget& window)
{
    const Profile profile = Profile::Application();
    window.setGeometry(ParsePlace(profile.GetText(kWindowSection, "WindowGeometry")));
    Qt::WindowStates state;
    state.setFlag(Qt::WindowMinimized, profile.GetBool(kWindowSection, "Iconified", false));
    state.setFlag(Qt::WindowMaximized, profile.GetBool(kWindowSection, "Maximized", false));
    window.setWindowState(state);
}

void SaveWindowPlacement(const QWidget& window)
{
    Profile profile = Profile::Application();
    if (const QRect place = window.normalGeometry(); place.isValid())
    {
        profile.SetText(kWindowSection, "WindowGeometry",
                        fmt::format("{:04} {:04} {:04} {:04}", place.x(), place.y(), place.x() + place.width(),
                                    place.y() + place.height()));
    }
    profile.SetInt(kWindowSection, "Iconified", window.isMinimized());
    profile.SetInt(kWindowSection, "Maximized", window.isMaximized());
}

} // namespace pwk
