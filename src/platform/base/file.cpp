#include "platform/base/file.h"

#include "platform/base/path.h"

#include <fmt/core.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace pwk {
namespace {

namespace fs = std::filesystem;

FileCause CauseOf(int error)
{
    switch (error)
    {
    case ENOENT: return FileCause::FileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return FileCause::BadPath;
    case EMFILE:
    case ENFILE: return FileCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return FileCause::AccessDenied;
    case EBADF: return FileCause::InvalidFile;
    case EIO: return FileCause::HardwareError;
    case ETXTBSY:
    case EBUSY: return FileCause::SharingViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileCause::DiskFull;
    default: return FileCause::Generic;
    }
}

[[noreturn]] void ThrowLastError(const std::string& path)
{
    throw FileError(CauseOf(errno), path);
}

constexpr std::int64_t kNanoseconds = 1'000'000'000;

std::int64_t Nanoseconds(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * kNanoseconds + time.tv_nsec;
}

FileStamp ToStamp(const struct stat& status)
{
    return {status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim)};
}

int OpenFlags(File::Mode mode)
{
    switch (mode)
    {
    case File::Mode::Read: return O_RDONLY;
    case File::Mode::Create: return O_WRONLY | O_CREAT | O_TRUNC;
    case File::Mode::CreateNew: return O_WRONLY | O_CREAT | O_EXCL;
    case File::Mode::Update: return O_WRONLY;
    case File::Mode::Overwrite: return O_WRONLY | O_CREAT;
    case File::Mode::Append: return O_WRONLY | O_CREAT | O_APPEND;
    }
    return O_RDONLY;
}

/// The file that a chain of symbolic links ends at, whether it exists or not.
fs::path FollowLinks(fs::path path)
{
    constexpr int mostLinks = 40;
    for (int followed = 0; followed < mostLinks; ++followed)
    {
        std::error_code notALink;
        const auto target = fs::read_symlink(path, notALink);
        if (notALink)
            return path;
        path = path.parent_path() / target;
    }
    throw FileError(FileCause::BadPath, path);
}

/// Makes a rename in the folder last through a power cut. Not every file system can, and the file is whole either way.
void FlushFolder(const fs::path& folder)
{
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
}

constexpr std::string_view kTemporaryPrefix = ".pwk-";
constexpr std::string_view kTemporarySuffix = ".tmp";

std::string TemporaryName(pid_t process, unsigned serial)
{
    return fmt::format("{}{}-{}{}", kTemporaryPrefix, process, serial, kTemporarySuffix);
}

/// The process that wrote a temporary file of ours, from its name ".pwk-<pid>-<n>.tmp".
std::optional<pid_t> WriterOf(std::string_view name)
{
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return std::nullopt;
    name = name.substr(kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
    const auto dash = name.find('-');
    const auto allDigits = [](std::string_view digits) {
        return !digits.empty() && digits.size() <= 9 &&
               std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == name.npos || !allDigits(name.substr(0, dash)) || !allDigits(name.substr(dash + 1)))
        return std::nullopt;
    const pid_t process = std::stoi(std::string(name.substr(0, dash)));
    return process > 0 ? std::optional(process) : std::nullopt;
}

/// A process that was killed in mid-save leaves its temporary file behind. Removes those of the user's processes that
/// have ended; a live process may still be writing its own, and another user's are not ours to judge.
void RemoveAbandonedTemporaries(const fs::path& folder)
{
    std::error_code unreadable;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, unreadable), end; !unreadable && entry != end;
         entry.increment(unreadable))
    {
        const std::string name = entry->path().filename();
        const auto writer = WriterOf(name);
        struct stat status = {};
        if (!writer || *writer == getpid() || lstat(entry->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != geteuid())
            continue;
        if (kill(*writer, 0) != 0 && errno == ESRCH)
            unlink(entry->path().c_str());
    }
}

/// The user knows neither the temporary file nor where a link leads.
template <class Work>
void NameErrorsAfter(const std::string& path, Work work)
{
    try
    {
        work();
    }
    catch (const FileError& error)
    {
        throw FileError(error.Cause(), path);
    }
}

} // namespace

bool FileStamp::MayHideAWriteAfter(std::int64_t since) const
{
    // Times in whole seconds come from a file system that keeps no more, some of which count in two seconds. The
    // others move with the kernel's coarse clock, at most a hundredth of a second a tick.
    constexpr std::int64_t kWholeSecondsTick = 2 * kNanoseconds;
    constexpr std::int64_t kCoarseClockTick = kNanoseconds / 20; // a hundredth of a second, with room to spare
    const bool wholeSeconds = modified % kNanoseconds == 0 && changed % kNanoseconds == 0;
    const std::int64_t tick = wholeSeconds ? kWholeSecondsTick : kCoarseClockTick;
    return std::max(modified, changed) + tick > since;
}

std::int64_t StampClockNow()
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat status = {};
    if (IsForeignPath(path) || stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return ToStamp(status);
}

FileError::FileError(FileCause cause, std::string path)
    : std::runtime_error("cannot use the file " + path), m_cause(cause), m_path(std::move(path))
{}

File::File(std::string path, Mode mode) : m_path(std::move(path))
{
    if (IsForeignPath(m_path))
        throw FileError(FileCause::FileNotFound, m_path);
    const int flags = OpenFlags(mode);
    m_descriptor = open(m_path.c_str(), flags | O_CLOEXEC, DEFFILEMODE);
    if (m_descriptor >= 0)
        return;
    if (errno == ENOENT && (flags & O_CREAT))
        throw FileError(FileCause::BadPath, m_path);
    ThrowLastError(m_path);
}

File::~File()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

std::string File::ReadAll()
{
    struct stat status = {};
    if (fstat(m_descriptor, &status) != 0)
        ThrowLastError(m_path);
    if (!S_ISREG(status.st_mode))
        throw FileError(FileCause::AccessDenied, m_path);

    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    while (const auto count = read(m_descriptor, bytes.data() + filled, bytes.size() - filled))
    {
        if (count > 0)
            filled += static_cast<std::size_t>(count);
        else if (errno != EINTR)
            ThrowLastError(m_path);
        if (filled == bytes.size())
            bytes.resize(2 * filled);
    }
    bytes.resize(filled);
    return bytes;
}

FileStamp File::Stamp() const
{
    struct stat status = {};
    if (fstat(m_descriptor, &status) != 0)
        ThrowLastError(m_path);
    return ToStamp(status);
}

void File::Write(std::string_view bytes)
{
    while (!bytes.empty())
    {
        const auto count = write(m_descriptor, bytes.data(), bytes.size());
        if (count >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(count));
        else if (errno != EINTR)
            ThrowLastError(m_path);
    }
}

void File::CutOffRest()
{
    // A device or a pipe has no rest, and answers EINVAL.
    if (ftruncate(m_descriptor, lseek(m_descriptor, 0, SEEK_CUR)) != 0 && errno != EINVAL)
        ThrowLastError(m_path);
}

void File::FlushToDisk()
{
    if (fsync(m_descriptor) != 0)
        ThrowLastError(m_path);
}

void File::Close()
{
    if (m_descriptor >= 0 && close(std::exchange(m_descriptor, -1)) != 0)
        ThrowLastError(m_path);
}

bool FileExists(const std::string& path)
{
    return !IsForeignPath(path) && access(path.c_str(), F_OK) == 0;
}

bool IsSameFile(const std::string& left, const std::string& right)
{
    std::error_code ignored;
    return AbsolutePath(left) == AbsolutePath(right) || fs::equivalent(left, right, ignored);
}

bool RemoveFile(const std::string& path)
{
    return !IsForeignPath(path) && unlink(path.c_str()) == 0;
}

void MakeFolders(const std::string& path)
{
    std::error_code ignored;
    fs::create_directories(path, ignored);
}

std::string ReadFile(const std::string& path)
{
    return File(path, File::Mode::Read).ReadAll();
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    File file(path, File::Mode::Create);
    file.Write(bytes);
    file.Close();
}

FileReplacement::FileReplacement(std::string path) : m_path(std::move(path))
{
    if (m_path.empty() || IsForeignPath(m_path))
        throw FileError(FileCause::BadPath, m_path);
    m_target = FollowLinks(m_path);
    NameErrorsAfter(m_path, [this] { Open(); });
}

FileReplacement::~FileReplacement()
{
    if (!m_temporary.empty())
        RemoveFile(m_temporary);
}

void FileReplacement::Open()
{
    struct stat old = {};
    const bool exists = stat(m_target.c_str(), &old) == 0;
    if (exists)
    {
        // Proves that the user may write it. A device or a pipe cannot be replaced, only written to.
        m_file.emplace(m_target, File::Mode::Update);
        if (!S_ISREG(old.st_mode))
            return;
    }

    static unsigned serial = 0;
    RemoveAbandonedTemporaries(fs::path(m_target).parent_path());
    m_temporary = fs::path(m_target).replace_filename(TemporaryName(getpid(), ++serial));
    // Left over when a process of the same number was killed in mid-save.
    RemoveFile(m_temporary);
    m_file.emplace(m_temporary, File::Mode::CreateNew);
    if (!exists)
        return;
    // Only root may give a file away; anyone else keeps at least its group.
    if (chown(m_temporary.c_str(), old.st_uid, old.st_gid) != 0)
        std::ignore = chown(m_temporary.c_str(), static_cast<uid_t>(-1), old.st_gid);
    chmod(m_temporary.c_str(), old.st_mode & ALLPERMS);
}

void FileReplacement::Write(std::string_view bytes)
{
    NameErrorsAfter(m_path, [&] { m_file->Write(bytes); });
}

void FileReplacement::Commit()
{
    if (m_temporary.empty())
        return;
    NameErrorsAfter(m_path, [this] {
        m_file->FlushToDisk();
        m_file->Close();
        if (rename(m_temporary.c_str(), m_target.c_str()) != 0)
            ThrowLastError(m_target);
    });
    m_temporary.clear();
    FlushFolder(fs::path(m_target).parent_path());
}

void ReplaceFile(const std::string& path, std::string_view bytes)
{
    FileReplacement file(path);
    file.Write(bytes);
    file.Commit();
}

} // namespace pwk
