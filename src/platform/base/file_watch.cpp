#include "platform/base/file_watch.h"

#include "platform/base/path.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

namespace pwk {
namespace {

namespace fs = std::filesystem;

/// What moves the next name of a folder's path: the name made, removed or renamed, and the folder itself going.
constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
/// What changes the file's bytes or times, or what may be read of it. A file written through a shared mapping shows
/// when it is closed.
constexpr std::uint32_t kFileEvents =
    IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW;
/// What ends a watch, whatever it watched.
constexpr std::uint32_t kWatchGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

/// The signal with which the kernel rings a watch's thread as it queues a report. Its default is to be ignored, so
/// that a report that ever came while our handler was not in place would harm nothing.
constexpr int kRing = SIGURG;
/// The flags of a watch's descriptor while it rings.
constexpr int kRinging = O_RDONLY | O_NONBLOCK | O_ASYNC;
/// How many bytes of reports one read takes.
constexpr std::size_t kReportBytes = 16 * 1024;
/// Descriptors up to this number may ring; a watch on a higher one reads its reports each time.
constexpr int kRingingDescriptors = 1024;

/// How many rings came, in any thread, to any watch: a handler that may have a descriptor of ours counts as it ends.
std::atomic<std::uint64_t> g_rings{0};
/// How many such handlers began; equal to `g_rings` while none is under way in any thread.
std::atomic<std::uint64_t> g_ringsBegun{0};
/// What a watch takes as the count while a handler is under way: no count equals it, so the next ask reads.
constexpr std::uint64_t kNoRingsRead = ~std::uint64_t{0};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "a signal handler counts the rings");
/// The descriptors of our watches, which the handler alone may quieten.
std::array<std::atomic<bool>, kRingingDescriptors> g_ringing{};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler reads which descriptors ring");
/// A child process made by fork shares its parent's reports, so it neither reads nor trusts them.
std::atomic<bool> g_forked{false};
struct sigaction g_ringBefore = {};

void Ring(int signal, siginfo_t* info, void* context)
{
    const int error = errno;
    // A descriptor rings once until its reports are read, so that a folder where another program makes files at a
    // great rate interrupts this thread's waits once, not at each file.
    const int ringing = info && info->si_code >= POLL_IN && info->si_code <= POLL_HUP ? info->si_fd : -1;
    if (ringing >= 0 && ringing < kRingingDescriptors)
    {
        g_ringsBegun.fetch_add(1);
        if (g_ringing[ringing].load())
        {
            // Only the ringing goes, whatever the descriptor has since come to name.
            const int flags = fcntl(ringing, F_GETFL);
            if (flags >= 0)
                fcntl(ringing, F_SETFL, flags & ~O_ASYNC);
        }
        g_rings.fetch_add(1);
    }
    errno = error;
    // A handler that was there before ours hears its own signals still.
    if (g_ringBefore.sa_flags & SA_SIGINFO)
    {
        if (g_ringBefore.sa_sigaction)
            g_ringBefore.sa_sigaction(signal, info, context);
    }
    else if (g_ringBefore.sa_handler != SIG_DFL && g_ringBefore.sa_handler != SIG_IGN)
    {
        g_ringBefore.sa_handler(signal);
    }
}

/// True where rings can be heard: the handler is in place. A child made by fork after the first watch knows that it is
/// one.
bool RingsHeard()
{
    static const bool installed = [] {
        pthread_atfork(nullptr, nullptr, [] { g_forked.store(true, std::memory_order_relaxed); });
        // The handler that was there is known before ours can run.
        if (sigaction(kRing, nullptr, &g_ringBefore) != 0)
            return false;
        struct sigaction ring = {};
        ring.sa_sigaction = Ring;
        // Most calls that a ring interrupts go on as if none came; a wait with a time-out ends early, once.
        ring.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&ring.sa_mask);
        return sigaction(kRing, &ring, nullptr) == 0;
    }();
    return installed;
}

/// The count of rings while no handler is under way, or one that no count will equal.
std::uint64_t RingsSettled()
{
    const std::uint64_t ended = g_rings.load();
    return g_ringsBegun.load() == ended ? ended : kNoRingsRead;
}

/// The calling thread's number, which no other thread of the process is ever given.
std::uint64_t ThisThread()
{
    static std::atomic<std::uint64_t> next{1};
    thread_local const std::uint64_t mine = next.fetch_add(1, std::memory_order_relaxed);
    return mine;
}

/// File systems whose files other machines change too, which the kernel does not hear of.
bool IsShared(const std::string& folder)
{
    struct statfs system = {};
    if (statfs(folder.c_str(), &system) != 0)
        return true;
    constexpr std::array<unsigned long, 13> kShared = {
        0x6969,     // NFS
        0x517B,     // SMB
        0xFF534D42, // CIFS
        0xFE534D42, // SMB2
        0x65735546, // FUSE, as sshfs
        0x73757245, // Coda
        0x5346414F, // AFS
        0x6B414653, // kAFS
        0x01021997, // 9P
        0x00C36400, // Ceph
        0x01161970, // GFS2
        0x7461636F, // OCFS2
        0x0BD00BD0, // Lustre
    };
    const auto type = static_cast<unsigned long>(system.f_type) & 0xFFFFFFFFul;
    for (const unsigned long shared : kShared)
    {
        if (type == shared)
            return true;
    }
    return false;
}

enum class Found
{
    Missing,
    Folder,
    File,
    Link,
};

Found Examine(const std::string& path)
{
    struct stat status = {};
    if (lstat(path.c_str(), &status) != 0)
        return Found::Missing;
    if (S_ISLNK(status.st_mode))
        return Found::Link;
    return S_ISDIR(status.st_mode) ? Found::Folder : Found::File;
}

/// The path as the kernel resolves it, or nothing when the words alone cannot tell: ".." after a symbolic link
/// leads elsewhere than the text says, and a backslash is part of a name to the kernel, where our paths read it as a
/// separator.
std::optional<std::string> WatchablePath(const std::string& path)
{
    if (path.empty() || IsForeignPath(path) || path.find('\\') != std::string::npos)
        return std::nullopt;
    for (const auto& part : fs::path(path))
    {
        if (part == "..")
            return std::nullopt;
    }
    const std::string absolute = AbsolutePath(path);
    return absolute.starts_with('/') ? std::optional(absolute) : std::nullopt;
}

} // namespace

std::shared_ptr<FileWatch> FileWatch::Of(const std::string& path, Kind kind)
{
    static std::mutex mutex;
    static std::unordered_map<std::string, std::weak_ptr<FileWatch>> watches;
    const std::string absolute = WatchablePath(path).value_or(path);
    const std::string key = (kind == Kind::Content ? "content " : "name ") + absolute;
    const std::lock_guard lock(mutex);
    if (auto watch = watches[key].lock())
        return watch;
    std::erase_if(watches, [](const auto& known) { return known.second.expired(); });
    auto watch = std::make_shared<FileWatch>(path, kind);
    watches[key] = watch;
    return watch;
}

FileWatch::FileWatch(std::string path, Kind kind) : m_kind(kind)
{
    RingsHeard();
    if (auto watchable = WatchablePath(path))
    {
        m_path = std::move(*watchable);
        if (!Arm())
            Disarm();
    }
}

FileWatch::~FileWatch()
{
    Disarm();
}

std::optional<std::uint64_t> FileWatch::Changes()
{
    // A child made by fork shares its parent's reports: one that it read would be lost to the parent.
    if (g_forked.load(std::memory_order_relaxed))
        return std::nullopt;
    const std::lock_guard lock(m_mutex);
    if (m_descriptor < 0)
        return std::nullopt;
    if (m_rungThread == ThisThread() && g_rings.load(std::memory_order_acquire) == m_ringsRead)
        return m_changes;
    // Counted before the descriptor rings again, so that a ring after this is always a ring more.
    m_ringsRead = RingsSettled();
    RingThisThread();
    if (TakeReports())
    {
        ++m_changes;
        if (!Arm())
        {
            Disarm();
            return std::nullopt;
        }
    }
    return m_changes;
}

bool FileWatch::Arm()
{
    Disarm();
    m_descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_descriptor < 0)
        return false;
    // Rung before any watch is added, so that no report goes unrung.
    m_ringsRead = RingsSettled();
    RingThisThread();

    // Each folder from the root down is watched for the name that leads on, so a file or folder made, removed or
    // renamed anywhere on the path is reported. Where the path stops, its last folder reports the rest being made.
    const auto watch = [&](const std::string& at, std::uint32_t events, std::string next) {
        const int id = inotify_add_watch(m_descriptor, at.c_str(), events);
        if (id >= 0)
            m_nextNames.insert_or_assign(id, std::move(next));
        return id >= 0 || errno == ENOENT || errno == ENOTDIR;
    };
    std::vector<std::string> names;
    for (const auto& part : fs::path(m_path).relative_path())
        names.push_back(part.string());
    if (names.empty())
        return false;
    std::string at = "/";
    for (std::size_t i = 0; i + 1 < names.size(); ++i)
    {
        const Found found = Examine(at);
        if (found == Found::Link || (found == Found::Folder && IsShared(at)))
            return false;
        if (found != Found::Folder)
            return true;
        if (!watch(at, kFolderEvents, names[i]))
            return false;
        at = JoinPath(at, names[i]);
    }
    const Found folder = Examine(at);
    if (folder == Found::Link || (folder == Found::Folder && IsShared(at)))
        return false;
    if (folder != Found::Folder)
        return true;
    if (!watch(at, kFolderEvents, names.back()))
        return false;

    at = JoinPath(at, names.back());
    const Found file = Examine(at);
    if (file == Found::Link)
        return false;
    return m_kind == Kind::Name || file == Found::Missing || watch(at, kFileEvents, {});
}

void FileWatch::RingThisThread()
{
    const std::uint64_t thread = ThisThread();
    if (m_rungThread == thread && fcntl(m_descriptor, F_SETFL, kRinging) == 0)
        return;
    m_rungThread = 0;
    sigset_t blocked;
    if (m_descriptor >= kRingingDescriptors || !RingsHeard() || pthread_sigmask(SIG_BLOCK, nullptr, &blocked) != 0 ||
        sigismember(&blocked, kRing) != 0)
        return;
    g_ringing[m_descriptor].store(true, std::memory_order_release);
    const f_owner_ex owner{F_OWNER_TID, gettid()};
    if (fcntl(m_descriptor, F_SETSIG, kRing) == 0 && fcntl(m_descriptor, F_SETOWN_EX, &owner) == 0 &&
        fcntl(m_descriptor, F_SETFL, kRinging) == 0)
        m_rungThread = thread;
}

void FileWatch::Disarm()
{
    if (m_descriptor >= 0)
    {
        if (m_descriptor < kRingingDescriptors)
        {
            g_ringing[m_descriptor].store(false);
            // A handler that saw the descriptor as ours ends before its number can name anything else.
            while (!g_forked.load(std::memory_order_relaxed) && RingsSettled() == kNoRingsRead)
                sched_yield();
        }
        close(m_descriptor);
    }
    m_descriptor = -1;
    m_rungThread = 0;
    m_nextNames.clear();
}

bool FileWatch::TakeReports()
{
    alignas(inotify_event) std::array<char, kReportBytes> buffer;
    bool concerned = false;
    for (;;)
    {
        const ssize_t got = read(m_descriptor, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return concerned || (got < 0 && errno != EAGAIN);
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            at += sizeof(inotify_event) + event->len;
            if (event->mask & IN_Q_OVERFLOW)
            {
                concerned = true;
                continue;
            }
            const auto watched = m_nextNames.find(event->wd);
            if (watched == m_nextNames.end())
                continue;
            concerned = concerned || watched->second.empty() || (event->mask & kWatchGone) ||
                        (event->len > 0 && watched->second == event->name);
        }
    }
}

} // namespace pwk
