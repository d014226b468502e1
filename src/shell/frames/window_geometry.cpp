/*
 * Carries a window's place and state between runs in the application profile. Restoring reads four
 * numbers, uses a default rectangle when they cannot form a place, fits the result onto a screen
 * and then sets the minimized and maximized flags. Saving writes the numbers in the order that the
 * parser reads them, so the two must change together.
 */
#include "shell/frames/window_geometry.h"

#include "platform/base/profile.h"
#include "shell/profile_names.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace pwk {

namespace {

constexpr QRect kDefaultPlace(100, 100, 700, 400);

QRect ParsePlace(const std::string& text)
{
    // Reading into a short fails the stream for a number outside its range, so "40000 0 41000 500"
    // yields the default place and the subtractions below cannot overflow an int.
    short left = 0, top = 0, right = 0, bottom = 0;
    std::istringstream numbers(text);
    numbers >> left >> top >> right >> bottom;
    const QRect place(left, top, right - left, bottom - top);
    // Empty text or a missing number also fails the stream. "100 100 800 500" becomes a rectangle
    // at 100, 100 that is 700 wide and 400 high.
    return numbers && place.isValid() ? place : kDefaultPlace;
}

int DistanceBetween(QPoint point, const QRect& rect)
{
    // The middle 0 wins when the point lies within the span. With a span of 0 to 1919, a point at
    // 2000 is 81 away.
    const int dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const int dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx + dy;
}

// A place stored on a larger screen, at a smaller scale or on a screen that is gone would put the window's edges and
// middle out of sight. It goes to the nearest screen, and is made no larger than that.
QRect FitOnScreen(const QRect& place)
{
    const auto screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return place;
    const QScreen* nearest = *std::ranges::min_element(screens, {}, [&place](const QScreen* screen) {
        return DistanceBetween(place.center(), screen->availableGeometry());
    });
    const QRect room = nearest->availableGeometry();
    QRect fitted(place.topLeft(), place.size().boundedTo(room.size()));
    // The size was bounded first, so the upper limit is not below the lower one, as std::clamp
    // requires. In a room from 0 to 1919, a window 700 wide at 1800 moves to 1220.
    fitted.moveLeft(std::clamp(fitted.left(), room.left(), room.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), room.top(), room.bottom() + 1 - fitted.height()));
    return fitted;
}

} // namespace

void RestoreWindowPlacement(QWidget& window)
{
    const Profile profile = Profile::Application();
    window.setGeometry(FitOnScreen(ParsePlace(profile.GetText(kWindowSection, "WindowGeometry"))));
    Qt::WindowStates state;
    state.setFlag(Qt::WindowMinimized, profile.GetBool(kWindowSection, "Iconified", false));
    state.setFlag(Qt::WindowMaximized, profile.GetBool(kWindowSection, "Maximized", false));
    window.setWindowState(state);
}

void SaveWindowPlacement(const QWidget& window)
{
    Profile profile = Profile::Application();
    // The normal geometry is the place that the window returns to from minimized or maximized.
    // When there is none, the entry already in the profile stays.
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
