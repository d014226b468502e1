#pragma once

class QWidget;

namespace pwk {

/// Gives the main window the place and the state that the profile holds. It takes effect when the window is shown.
void RestoreWindowPlacement(QWidget& window);
void SaveWindowPlacement(const QWidget& window);

} // namespace pwk
