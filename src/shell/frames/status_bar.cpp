#include "shell/frames/status_bar.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

namespace pwk {

namespace {

// Native modifier bits. They tell the state just before the key was pressed.
constexpr quint32 kCapsLockBit = 0x02;
constexpr quint32 kNumLockBit = 0x10;

} // namespace

MainStatusBar::MainStatusBar()
    : m_capsLock(AddIndicator("CAP")), m_numLock(AddIndicator("NUM")), m_scrollLock(AddIndicator("SCRL"))
{
    addWidget(new QLabel("For Help, press F1"), 1);
    qApp->installEventFilter(this);
}

bool MainStatusBar::eventFilter(QObject* receiver, QEvent* event)
{
    // A key goes to its native window once, and then to any number of widgets.
    if (event->type() != QEvent::KeyPress || !receiver->isWindowType())
        return false;
    const auto& press = *static_cast<QKeyEvent*>(event);
    m_capsLock->setEnabled(((press.nativeModifiers() & kCapsLockBit) != 0) != (press.key() == Qt::Key_CapsLock));
    m_numLock->setEnabled(((press.nativeModifiers() & kNumLockBit) != 0) != (press.key() == Qt::Key_NumLock));
    if (press.key() == Qt::Key_ScrollLock)
        m_scrollLock->setEnabled(!m_scrollLock->isEnabled());
    return false;
}

QLabel* MainStatusBar::AddIndicator(const char* text)
{
    auto* indicator = new QLabel(text);
    indicator->setContentsMargins(4, 0, 4, 0);
    indicator->setEnabled(false);
    addPermanentWidget(indicator);
    return indicator;
}

} // namespace pwk
