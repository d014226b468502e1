#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace pwk {

/// Tells that a file may have changed without a look at the file: the kernel reports each change to a watch of the
/// file and of every folder on its path, and while none came, the file is as it was. A change made before a look at
/// the count is always among the reports, whoever made it.
///
/// The kernel also rings the thread that last asked, with a signal, as it queues a report, once until the reports are
/// read. While that thread asks and no ring came since it read the reports, none came, and asking costs no call of
/// the kernel. A signal queued for a thread is taken at its next return from the kernel, so a change that the thread
/// made, or heard of through any call, has rung before the thread asks again. A thread that asks after another is
/// rung from then on. A thread that blocks the signal as it asks reads the reports each time; one that blocks it
/// later is never rung, so no thread of the program blocks it, and nothing else in the program handles it. While a
/// handler is under way in another thread, the next ask reads the reports, and a watch closes its descriptor only
/// once no handler may still change it. A child made by fork shares its parent's reports and leaves them to the
/// parent: there a watch says that it cannot tell, as below.
///
/// Where the kernel cannot report every change, a watch says so and its caller looks at the file each time: on a
/// file system that other machines share (a change made there is not reported here), on a path through a symbolic
/// link (the link's target may move unseen), on a path whose words the kernel reads otherwise than our paths do
/// (with ".." or a backslash), and when the kernel refuses a watch.
class FileWatch
{
public:
    enum class Kind
    {
        Content, ///< the bytes and times of the file, and which file its path names
        Name,    ///< only which file the path names: a write to the file is no change
    };

    /// The process's watch of the path, made at the first call. A relative path is taken from the working folder, as
    /// the program never changes it.
    static std::shared_ptr<FileWatch> Of(const std::string& path, Kind kind);

    FileWatch(std::string path, Kind kind);
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    /// A count that grows at each report that the file may have changed; read it before looking at the file, so
    /// that a change after the look raises it again. Nothing while the file's changes cannot be watched.
    std::optional<std::uint64_t> Changes();

private:
    /// Watches the path afresh, since a report may have moved what it names. False when it cannot be watched.
    bool Arm();
    /// Has the kernel ring this thread at the next report; where it cannot, the thread reads the reports each time.
    void RingThisThread();
    void Disarm();
    /// True when a report that came may concern the file.
    bool TakeReports();

    std::string m_path;
    Kind m_kind;
    std::mutex m_mutex;
    int m_descriptor = -1;
    /// For each watch, the name in its folder that leads to the file; empty for the watch of the file itself.
    std::unordered_map<int, std::string> m_nextNames;
    std::uint64_t m_changes = 0;
    /// The thread that the kernel rings at each report, by the number that `ThisThread` gave it; 0 for none.
    std::uint64_t m_rungThread = 0;
    /// The count of rings just before the reports were last read.
    std::uint64_t m_ringsRead = 0;
};

} // namespace pwk
