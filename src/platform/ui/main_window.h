#pragma once

class QWidget;

namespace pwk {

/// Null while there is none.
QWidget* GetMainWindow();
void SetMainWindow(QWidget* window);

/// The window that a modal box should stand over: the modal window that is already up, else the main window.
QWidget* GetModalParent();

} // namespace pwk
