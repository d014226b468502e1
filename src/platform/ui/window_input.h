#pragma once

class QWidget;

namespace pwk {

/// Lets a top-level window take keys, clicks, drops and close requests, or not. Unlike QWidget::setEnabled it
/// greys nothing, keeps the focus where it is, and leaves the windows that belong to this one alone.
void EnableWindowInput(QWidget& window, bool enable);
bool IsWindowInputEnabled(const QWidget& window);

} // namespace pwk
