#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace pwk {

/// A child of this process, joined to it by a socket that keeps each message whole. The owner asks `IsChild` at once
/// and serves there; the parent's object ends the child when it goes, and the end of the parent ends the child.
class ForkedPeer
{
public:
    ForkedPeer();
    ~ForkedPeer();
    ForkedPeer(const ForkedPeer&) = delete;
    ForkedPeer& operator=(const ForkedPeer&) = delete;

    bool IsChild() const { return m_process == 0; }

    void Send(std::string_view text) const;
    /// The next message; flags as for recv(2). Empty when none waits under MSG_DONTWAIT.
    std::string Receive(int flags = 0) const;

private:
    pid_t m_process;
    int m_socket;
};

} // namespace pwk
