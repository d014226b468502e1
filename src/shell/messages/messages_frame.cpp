/*
 * Keeps the messages window at the same relative place while the surrounding area changes size.
 * Place turns four fractions into pixels, and RememberPlace turns pixels back into fractions after
 * a move or resize. The flag m_placing parts the two: it is set while the code itself moves the
 * window, so that only other moves are remembered. The fractions are read from the profile on
 * construction and written back on closing.
 */
#include "shell/messages/messages_frame.h"

#include "platform/base/profile.h"
#include "platform/ui/command_menu.h"
#include "platform/ui/qt_text.h"
#include "shell/frames/mdi_client.h"
#include "shell/profile_names.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <fmt/format.h>

namespace pwk {

namespace {

constexpr const char* kGeometryKey = "MessagesGeometry";
constexpr double kFarthestFraction = 10;

} // namespace

CPwkFrmErr::CPwkFrmErr()
{
    setWindowIcon(LoadIcon("messages"));
    QStringList fields = ToQt(Profile::Application().GetText(kWindowSection, kGeometryKey)).split(',');
    for (double* fraction : {&m_left, &m_right, &m_top, &m_bottom})
    {
        bool isNumber = false;
        // Each turn takes one field, even a bad one, so the later values keep their positions. A
        // missing or unusable field leaves the default of that edge.
        const double value = fields.isEmpty() ? 0 : fields.takeFirst().toDouble(&isNumber);
        if (isNumber && std::abs(value) < kFarthestFraction)
            *fraction = value;
    }
}

void CPwkFrmErr::ShowFirst()
{
    // Noted before this window is shown, since showing it may take the activation, which is handed
    // back below.
    QMdiSubWindow* active = mdiArea()->currentSubWindow();
    parentWidget()->installEventFilter(this);
    // Comes before minimizing, because Place does nothing to a minimized window.
    Place();
    showMinimized();
    static_cast<CMdiClientWnd*>(mdiArea())->ArrangeIcons();
    if (active && active != this)
        mdiArea()->setActiveSubWindow(active);
    // Recording starts only here, after the moves made during the first showing.
    m_placing = false;
}

void CPwkFrmErr::OnClosing()
{
    m_placing = true;
    parentWidget()->removeEventFilter(this);
    Profile::Application().SetText(kWindowSection, kGeometryKey,
                                   fmt::format("{:f},{:f},{:f},{:f}", m_left, m_right, m_top, m_bottom));
}

bool CPwkFrmErr::eventFilter(QObject* receiver, QEvent* event)
{
    if (receiver != parentWidget())
        return DocumentFrame::eventFilter(receiver, event);
    if (event->type() == QEvent::Resize)
        Place();
    // The area's event is only watched, and false lets the area handle it as well.
    return false;
}

void CPwkFrmErr::changeEvent(QEvent* event)
{
    // Covers the base class too, as a change of state can move and resize the window before Place
    // runs.
    const QScopedValueRollback placing(m_placing, true);
    DocumentFrame::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Place();
}

void CPwkFrmErr::moveEvent(QMoveEvent* event)
{
    DocumentFrame::moveEvent(event);
    RememberPlace();
}

void CPwkFrmErr::resizeEvent(QResizeEvent* event)
{
    DocumentFrame::resizeEvent(event);
    RememberPlace();
}

void CPwkFrmErr::Place()
{
    if (!parentWidget() || !IsRestored())
        return;
    const QScopedValueRollback placing(m_placing, true);
    const QSize area = parentWidget()->size();
    const QPoint topLeft(qRound(area.width() * m_left), qRound(area.height() * m_top));
    const QPoint bottomRight(qRound(area.width() * m_right), qRound(area.height() * m_bottom));
    // QRect counts its bottom right corner as inside, hence the step back by one. In an area 1000
    // wide, fractions 0 and 1 give pixels 0 to 999, a width of 1000.
    setGeometry(QRect(topLeft, bottomRight - QPoint(1, 1)));
}

void CPwkFrmErr::RememberPlace()
{
    // An empty area is refused because its width or height is a divisor below.
    if (m_placing || !IsRestored() || !parentWidget() || parentWidget()->size().isEmpty())
        return;
    // Taken as QSizeF so that the divisions are not done in integers. A window at 100 with width
    // 500 in an area of 1000 gives 0.1 and 0.6.
    const QSizeF area = parentWidget()->size();
    m_left = x() / area.width();
    m_right = (x() + width()) / area.width();
    m_top = y() / area.height();
    m_bottom = (y() + height()) / area.height();
}

} // namespace pwk
