#pragma once

#include <QStatusBar>

class QLabel;

namespace pwk {

/// The prompt of the command under the pointer, and the indicators of the three lock keys.
class MainStatusBar : public QStatusBar
{
public:
    MainStatusBar();

protected:
    /// The toolkit cannot be asked for the locks, so they are read off the keys as those are pressed.
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QLabel* AddIndicator(const char* text);

    QLabel* m_capsLock;
    QLabel* m_numLock;
    QLabel* m_scrollLock;
};

} // namespace pwk
