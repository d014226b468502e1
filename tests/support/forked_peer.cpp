/*
 * Forks the process and joins the two halves by a socket pair. Each half has its own copy of the
 * object, and m_process, 0 in the child, decides which end it keeps and whether it has a child to
 * end.
 */
#include "support/forked_peer.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace pwk {

ForkedPeer::ForkedPeer()
{
    int ends[2];
    socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends);
    m_process = fork();
    // IsChild counts as 0 or 1, so the parent keeps ends[0] and the child ends[1]. Were the other
    // end left open, the child would never see the parent's end close.
    m_socket = ends[IsChild()];
    close(ends[!IsChild()]);
}

ForkedPeer::~ForkedPeer()
{
    if (!IsChild())
    {
        kill(m_process, SIGKILL);
        // Collects the killed child, which would otherwise stay behind as a zombie.
        waitpid(m_process, nullptr, 0);
    }
    close(m_socket);
}

void ForkedPeer::Send(std::string_view text) const
{
    send(m_socket, text.data(), text.size(), MSG_NOSIGNAL);
}

std::string ForkedPeer::Receive(int flags) const
{
    std::string buffer(64 * 1024, '\0');
    const auto size = recv(m_socket, buffer.data(), buffer.size(), flags);
    if (size == 0 && IsChild())
        _exit(0); // the program that started this one has gone
    buffer.resize(static_cast<std::size_t>(std::max<ssize_t>(size, 0)));
    return buffer;
}

} // namespace pwk
