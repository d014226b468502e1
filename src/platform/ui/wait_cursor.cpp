#include "platform/ui/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <utility>

namespace pwk {

namespace {

int g_depth = 0;

int SetDepth(int depth)
{
    if (depth > 0 && g_depth == 0)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else if (depth == 0 && g_depth > 0)
        QGuiApplication::restoreOverrideCursor();
    return std::exchange(g_depth, depth);
}

} // namespace

WaitCursor::WaitCursor()
{
    SetDepth(g_depth + 1);
}

WaitCursor::~WaitCursor()
{
    SetDepth(g_depth - 1);
}

WaitCursorPause::WaitCursorPause() : m_depth(SetDepth(0)) {}

WaitCursorPause::~WaitCursorPause()
{
    SetDepth(m_depth);
}

} // namespace pwk
