#pragma once

namespace pwk {

/// Holds the idle pass back while it lives: for a drag or a label edit, whose objects a refresh could take away.
/// Menus and modal boxes hold it back by themselves.
class IdleBlocker
{
public:
    IdleBlocker() { ++s_count; }
    ~IdleBlocker() { --s_count; }
    IdleBlocker(const IdleBlocker&) = delete;
    IdleBlocker& operator=(const IdleBlocker&) = delete;

    static bool IsBlocked() { return s_count > 0; }

private:
    static inline int s_count = 0;
};

} // namespace pwk
