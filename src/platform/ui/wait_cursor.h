#pragma once

namespace pwk {

/// Shows the wait cursor while it lives. Nests.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

/// Gives the normal cursors back while it lives, for a question asked under a wait cursor.
class WaitCursorPause
{
public:
    WaitCursorPause();
    ~WaitCursorPause();
    WaitCursorPause(const WaitCursorPause&) = delete;
    WaitCursorPause& operator=(const WaitCursorPause&) = delete;

private:
    int m_depth;
};

} // namespace pwk
