#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pwk {

/// Why a file operation failed, in the order of the catalogue's messages for them.
enum class FileCause
{
    Generic = 1,
    FileNotFound,
    BadPath,
    TooManyOpenFiles,
    AccessDenied,
    InvalidFile,
    RemoveCurrentFolder,
    FolderFull,
    BadSeek,
    HardwareError,
    SharingViolation,
    LockViolation,
    DiskFull,
    EndOfFile,
};

class FileError : public std::runtime_error
{
public:
    FileError(FileCause cause, std::string path);

    FileCause Cause() const { return m_cause; }
    const std::string& Path() const { return m_path; }

private:
    FileCause m_cause;
    std::string m_path;
};

/// What tells one version of a file from the next without reading it: a rewrite in place moves its times, and a file
/// renamed over it has another inode and change time.
struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0; ///< nanoseconds since 1970, as all times here
    std::int64_t changed = 0;

    bool operator==(const FileStamp&) const = default;

    /// A file system's clock moves in ticks, so a write within the tick of the last one leaves the stamp as it was.
    /// True when the stamp's times are that close to `since`, the time at which its file began to be read: what was
    /// read may then be older than the file, though the stamp still matches.
    bool MayHideAWriteAfter(std::int64_t since) const;
};

/// The time of the stamps' clock.
std::int64_t StampClockNow();

/// Nothing when the path names nothing that can be examined.
std::optional<FileStamp> StampOf(const std::string& path);

/// An open file without a buffer of its own. Every failure throws `FileError`.
class File
{
public:
    enum class Mode
    {
        Read,
        Create,    ///< empties a file that exists
        CreateNew, ///< fails on a file that exists
        Update,    ///< writes to a file that exists, without emptying it
        Overwrite, ///< the same, but creates a file that is missing
        Append,
    };

    File(std::string path, Mode mode);
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    const std::string& Path() const { return m_path; }

    std::string ReadAll();
    FileStamp Stamp() const;
    void Write(std::string_view bytes);
    /// Drops what the file holds beyond the last byte written.
    void CutOffRest();
    void FlushToDisk();
    /// Some failed writes show only now, so a writer calls this rather than leave it to the destructor.
    void Close();

private:
    std::string m_path;
    int m_descriptor = -1;
};

bool FileExists(const std::string& path);
bool IsSameFile(const std::string& left, const std::string& right);
/// False when the file was not there or could not be removed.
bool RemoveFile(const std::string& path);
/// Makes the folder and its missing parents. A failure shows when a file is written there.
void MakeFolders(const std::string& path);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);

/// The next content of a file. It is written beside the file, flushed and renamed, so that the path always holds
/// either the old bytes or the new ones. Keeps the file's permissions and follows a symbolic link.
class FileReplacement
{
public:
    /// Throws when nothing can be created there, or the user may not write the file.
    explicit FileReplacement(std::string path);
    ~FileReplacement();

    void Write(std::string_view bytes);
    void Commit();

private:
    void Open();

    std::string m_path;
    std::string m_target;
    std::string m_temporary;
    std::optional<File> m_file;
};

void ReplaceFile(const std::string& path, std::string_view bytes);

} // namespace pwk
