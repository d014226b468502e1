#pragma once

#include "model/host.h"
#include "platform/base/file.h"
#include "platform/base/file_watch.h"

#include <memory>
#include <optional>
#include <string>

namespace pwk {

class CMMLockInfoList;
class CMMMessage;
class CMMOMT;
class CMMOMTModel;
class CMMPWK;
class PWKDBLink;

/// Relative steps of the progress driver. A step of 0 or more sets the level outright.
inline constexpr int kStepDeeper = -1;
inline constexpr int kStepBack = -2;
inline constexpr int kSameStep = -3;

inline constexpr const char* kProjectFileFilter = "Object Model|*.omf|All files|*.*||";

/// Rewrites a file name, without folder, into the format. True when it was in that format already.
bool NormalizeFileName(FileNameFormat format, std::string& name);

/// The services that all open projects share, and their way to the user.
class CMMWorkspace
{
public:
    /// Both are defined with the connection pool, which they make and destroy.
    CMMWorkspace(CMMPWK& root, Host& host);
    ~CMMWorkspace();

    CMMPWK* GetRoot() const { return &m_root; }
    Host& GetHost() const { return m_host; }
    PWKDBLink& GetDbLink() const { return *m_dbLink; }
    CMMLockInfoList& GetLockInfoList() const { return *m_locks; }

    BoxAnswer AppMessageBox(const std::string& text, BoxButtons buttons = BoxButtons::Ok,
                            BoxIcon icon = BoxIcon::Exclamation, std::uint32_t helpContext = 0) const;

    /// A long operation begins, shows its title at some level, each file or pass one level deeper and each object
    /// one deeper still, then ends. False when a window is up already or none could be made; the caller goes on.
    bool BeginProgress(ProgressKind kind = ProgressKind::General);
    /// False for a step back from level 0.
    bool SetProgressStep(int step);
    /// False from the user's Cancel until the operation ends: the caller stops.
    bool ShowProgress(const std::string& text, int step = kSameStep, int total = -1);
    /// The same at the level of the objects, for a step that is no object's, such as a request: it moves the bar and
    /// lets the user cancel, but makes no pause.
    bool AdvanceProgress(const std::string& text, int step = kSameStep);
    bool EndProgress();
    /// While disabled, every progress call succeeds and shows nothing. Answers the previous setting.
    bool EnableProgress(bool enabled);
    bool IsProgressShown() const { return m_progress != nullptr; }

    /// Lets the messages window catch up with the current project; `force` raises it whatever the messages are.
    void ShowNewMessages(bool force = false) const;
    /// Every recorded message is appended to this file; none when the path is empty. The file stays open while it
    /// takes messages, each message reaches it as it is recorded, and a file removed or replaced meanwhile is made
    /// again at the next message.
    void SetMessageLogPath(std::string path);
    void LogMessage(const CMMOMTModel* model, const CMMMessage& message);

    void OnCurrentProjectChanged() const { m_host.OnCurrentProjectChanged(); }
    void OnCurrentSystemChanged() const { m_host.OnCurrentSystemChanged(); }

    FileNameFormat GetFileNameFormat() const { return m_fileNameFormat; }
    /// Takes the profile's number: anything but 0 means long names.
    void SetFileNameFormat(int value);
    bool NormalizeFileName(std::string& name) const { return pwk::NormalizeFileName(m_fileNameFormat, name); }
    /// The host's file prompt, in the workspace's file-name format.
    std::optional<std::string> AskFileName(FilePrompt prompt) const;
    /// Saves to the project's file, asking for one when it has none or on `saveAs`. False when cancelled or failed.
    bool SaveModel(CMMOMT* project, bool saveAs = false) const;
    /// Asks for the current project's report files and whether to go ahead. True when the report was written.
    bool AskAndGenerateReport() const;
    /// Asks for the report's base or output file unless `name` is set. True when it is set afterwards.
    bool AskRtfFileName(CMMOMT* project, std::string& name, bool baseFile) const;

private:
    bool ShowProgress(const std::string& text, int step, int total, bool pause);
    bool AskModelFileName(const CMMOMT* project, std::string& path, bool saveAs) const;
    /// Opens the log first when it is not open: afresh when `truncate`, else at its end. Closes it again when it fails.
    bool WriteLogLine(const std::string& line, bool truncate);
    /// False when the log's path names another file than the one open, or none.
    bool LogIsStillNamed();

    CMMPWK& m_root;
    Host& m_host;
    std::unique_ptr<CMMLockInfoList> m_locks;
    std::unique_ptr<PWKDBLink> m_dbLink;

    std::unique_ptr<ProgressWindow> m_progress;
    int m_baseStep = 0;
    int m_step = 0;
    bool m_progressEnabled = true;
    bool m_cancelled = false;

    std::string m_logPath;
    std::optional<File> m_log;
    FileStamp m_logFile; ///< of the log when it was opened
    /// Reports a change of the file that the log's path names, so that a line costs no look at the path.
    std::shared_ptr<FileWatch> m_logWatch;
    /// The watch's count of changes when the path was last known to name the open log.
    std::optional<std::uint64_t> m_logNamedAt;
    bool m_logStarted = false;
    bool m_logging = false;
    FileNameFormat m_fileNameFormat = FileNameFormat::Long;
};

} // namespace pwk
