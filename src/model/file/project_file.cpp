// Saving, loading and the backup file.

#include "model/file/project_archive.h"

#include "model/workspace.h"
#include "platform/base/file.h"
#include "platform/base/path.h"

#include <fmt/core.h>

namespace pwk {
namespace {

/// What the user is told about a file that could not be read or written.
struct Prompt
{
    std::uint32_t helpContext;
    // Must contain exactly one {}, which takes the path: the text is only checked as a format
    // string at run time, when the box is shown.
    const char* text;
};

constexpr Prompt kFailedToOpen{0xF101, "Failed to open {}."};
constexpr Prompt kFailedToSave{0xF102, "Failed to save {}."};
constexpr Prompt kInvalidFormat{0xF120, "{} is damaged, or is not an object model file."};
constexpr Prompt kInvalidPath{0xF121, "{} cannot be found.\nCheck the folder and the file name."};
constexpr Prompt kDiskFull{0xF122, "There is no room on the disk for {}."};
constexpr Prompt kReadDenied{0xF123, "You are not allowed to read {}."};
constexpr Prompt kWriteDenied{0xF124, "You are not allowed to write {}."};
constexpr Prompt kReadError{0xF125, "An error occurred while reading {}."};
constexpr Prompt kWriteError{0xF126, "An error occurred while writing {}."};
constexpr Prompt kEndOfFile{0xF1AE, "{} ends too early: it has been cut short or damaged."};

// The same cause can read differently by direction: AccessDenied gives kWriteDenied when saving
// and kReadDenied when loading. A cause without a case of its own falls back to the general
// "Failed to" texts.
Prompt PromptFor(FileCause cause, bool saving)
{
    switch (cause)
    {
    case FileCause::FileNotFound:
    case FileCause::BadPath: return kInvalidPath;
    case FileCause::AccessDenied: return saving ? kWriteDenied : kReadDenied;
    case FileCause::DiskFull: return kDiskFull;
    case FileCause::Generic:
    case FileCause::TooManyOpenFiles:
    case FileCause::InvalidFile:
    case FileCause::FolderFull:
    case FileCause::BadSeek:
    case FileCause::HardwareError: return saving ? kWriteError : kReadError;
    default: return saving ? kFailedToSave : kFailedToOpen;
    }
}

void ReportSaveLoadException(const CMMOMT& project, const std::string& path, Prompt prompt)
{
    project.GetWorkspace()->AppMessageBox(fmt::format(fmt::runtime(prompt.text), path), BoxButtons::Ok,
                                          BoxIcon::Exclamation, prompt.helpContext);
}

// The backup lies beside its file, with ~_ put before the name: plan.dat gives ~_plan.dat in the
// same folder. LoadMetaData relies on this rule to find a backup left behind.
std::string BackupOf(std::string_view path)
{
    return FolderOf(path) + "~_" + FileNameOf(path);
}

} // namespace

std::string CMMOMT::GetBackupFileName() const
{
    // A project without a path yet is backed up under its own name, reduced to the file name part.
    return BackupOf(AbsolutePath(m_filePath.empty() ? FileNameOf(m_name) : m_filePath));
}

bool CMMOMT::SaveMetaData(std::string_view givenPath)
{
    const StateGuard saving(this, ProjectState::Saving);
    if (!saving.Entered())
        return false;

    const std::string path = AbsolutePath(givenPath);
    std::optional<FileReplacement> file;
    // The new path is set before writing because SerializeIdentity stores m_filePath in the file.
    // The old one is kept so that a failed save can put it back.
    const std::string previousPath = std::exchange(m_filePath, path);
    try
    {
        file.emplace(path);
        ReportMessage(Msg::Saving, this, nullptr, path);
        WriteTo(*file);
    }
    catch (const FileError& error)
    {
        m_filePath = previousPath;
        // An empty optional means that the constructor threw, so the file could not be created.
        // Otherwise the failure came later, while writing or committing.
        const bool wasCreated = file.has_value();
        // Ends the unfinished replacement before any box opens. It must come after wasCreated is
        // taken, which reads the same optional.
        file.reset();
        GetWorkspace()->AppMessageBox(wasCreated ? "Failed to save Object Model"
                                                 : "Invalid filename. Cannot create the file and save Object Model");
        // Only a failure after creation gets a second box with its cause; the first box already
        // says that the name was invalid.
        if (wasCreated)
            ReportSaveLoadException(*this, path, PromptFor(error.Cause(), true));
        return false;
    }

    ReportMessage(Msg::SaveComplete, this, nullptr);
    // The backup is dropped only now that the project itself is on disk. If the user saved over
    // the backup file, it is the project file now and must stay.
    DropBackupUnlessAt(path);
    m_backupFilePath.clear();
    RestartAutosave();
    ClearModified();
    return true;
}

void CMMOMT::WriteDueBackup()
{
    // A busy project leaves m_backupDue set, so a later call can still write the backup.
    if (!m_backupDue || m_state.HasAny(kProjectBusy))
        return;
    // Cleared before the attempt, so that a failing disk is not tried again on every call.
    m_backupDue = false;

    // Autosaving makes SerializeIdentity write an empty path instead of m_filePath.
    const StateGuard autosaving(this, ProjectState::Saving | ProjectState::Autosaving);
    const std::string path = GetBackupFileName();
    try
    {
        FileReplacement file(path);
        WriteTo(file);
    }
    catch (const FileError&)
    {
        // The countdown stays run out, so the next counted change tries again.
        return;
    }
    // The backup name follows the project's path and name, so it may differ from last time. The
    // older backup goes only after the new one is committed.
    DropBackupUnlessAt(path);
    m_backupFilePath = path;
    RestartAutosave();
}

// Shared by saving and backing up. Flush hands the archive's remaining bytes to the file, so it
// has to precede Commit; an exception on the way skips Commit and reaches the caller.
void CMMOMT::WriteTo(FileReplacement& file)
{
    ProjectArchive ar(*this, [&file](std::string_view bytes) { file.Write(bytes); });
    Serialize(ar);
    ar.Flush();
    file.Commit();
}

void CMMOMT::DropBackupUnlessAt(const std::string& path) const
{
    if (!m_backupFilePath.empty() && !IsSameFile(m_backupFilePath, path))
        RemoveFile(m_backupFilePath);
}

void CMMOMT::RestartAutosave()
{
    m_autosaveCountdown = m_autosaveInterval;
    m_backupDue = false;
}

bool CMMOMT::LoadMetaData(std::string_view givenPath)
{
    if (m_state.HasAny(kProjectBusy))
        return false;

    const std::string path = AbsolutePath(givenPath);
    // Cleared before reading, so a failed or blocked load leaves the project without a path.
    m_filePath.clear();
    // A backup beside the file stops the load before ReadFrom, so the models are not emptied.
    const bool isBlocked = FileExists(BackupOf(path));
    if (isBlocked)
        ReportMessage(Msg::BackupExists, this, nullptr, BackupOf(path), path);
    const bool loaded = !isBlocked && ReadFrom(path);

    for (CMMOMTModel* model : GetModels())
    {
        // Runs after a failed or blocked load too, so that no model is left without a default
        // system. The Loading state covers the creation.
        const StateGuard silent(this, ProjectState::Loading);
        if (!model->GetDefaultSystem())
            model->CreateDefaultSystem();
    }
    if (loaded)
    {
        m_filePath = path;
        // m_formatVersion holds the version that Serialize took from the file's header.
        UpgradeFormat(m_formatVersion, kFormatVersion);
        for (const CMMOMTModel* model : GetModels())
            model->ReportContents();
        ReportMessage(Msg::LoadComplete, this, nullptr);
    }

    RestartAutosave();
    SetChangeFlags(kRefreshOnly);
    for (CMMOMTModel* model : GetModels())
        model->SetChangeFlags(kRefreshOnly);
    // A blocked load also answers true, so true does not prove that the file was read.
    return loaded || isBlocked;
}

bool CMMOMT::ReadFrom(const std::string& path)
{
    // Declared outside the try block so that the handler can tell a file that did not open from
    // one that failed while being read.
    std::optional<File> file;
    try
    {
        file.emplace(path, File::Mode::Read);
        ReportMessage(Msg::Loading, this, nullptr, path);
        // Complaints do not fail the load: each gets its own box and the result is still true.
        for (const std::string& complaint : ReadRecords(file->ReadAll()))
            GetWorkspace()->AppMessageBox(complaint);
        return true;
    }
    catch (const FileError& error)
    {
        if (!file)
        {
            GetWorkspace()->AppMessageBox("Invalid filename. Cannot load Object Model");
            return false;
        }
        ReportSaveLoadException(*this, path, PromptFor(error.Cause(), false));
    }
    catch (const ArchiveError& error)
    {
        const bool isCut = error.GetCause() == ArchiveError::Cause::EndOfFile;
        ReportSaveLoadException(*this, path, isCut ? kEndOfFile : kInvalidFormat);
    }
    catch (const FileTooNew&)
    {
        GetWorkspace()->AppMessageBox(FormatMessage(Msg::FileTooNew));
    }
    ReportMessage(Msg::LoadFailed, this, nullptr);
    return false;
}

std::vector<std::string> CMMOMT::ReadRecords(std::string_view bytes)
{
    // Lives until the function is left, so the emptying in the handler also runs in the Loading
    // state.
    const StateGuard loading(this, ProjectState::Loading);
    const auto emptyModels = [this] {
        for (CMMOMTModel* model : GetModels())
            model->ReInitialize();
        CMMOMTModel::ReInitialize();
    };

    emptyModels();
    try
    {
        ProjectArchive ar(*this, bytes);
        Serialize(ar);
        FinishLoad(ar);
        return ar.GetComplaints();
    }
    catch (...)
    {
        // Windows may look at the project while the failure is shown, and must not find it half read.
        emptyModels();
        // Serialize may already have taken the version and the list length from the damaged file.
        // The version returns to the current one, and the length is raised to the default if it is
        // lower.
        m_formatVersion = kFormatVersion;
        m_messageListLength = std::max(m_messageListLength, kDefaultMessageListLength);
        // Passed on so that ReadFrom can choose the prompt by the exception's type.
        throw;
    }
}

} // namespace pwk
