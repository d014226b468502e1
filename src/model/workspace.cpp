#include "model/workspace.h"

#include "model/project.h"
#include "model/root.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"

#include <fmt/core.h>

namespace pwk {

BoxAnswer CMMWorkspace::AppMessageBox(const std::string& text, BoxButtons buttons, BoxIcon icon,
                                      std::uint32_t helpContext) const
{
    return m_host.ShowMessageBox(text, buttons, icon, helpContext);
}

bool CMMWorkspace::BeginProgress(ProgressKind kind)
{
    if (m_progress)
        return !m_progressEnabled;
    m_cancelled = false;
    if (!m_progressEnabled)
        return true;
    m_baseStep = m_step = 0;
    m_progress = m_host.OpenProgress(kind);
    return m_progress != nullptr;
}

bool CMMWorkspace::SetProgressStep(int step)
{
    if (!m_progressEnabled)
        return true;
    if (step == kStepBack && m_step <= 0)
        return false;
    if (step >= 0)
        m_step = step;
    else if (step == kStepDeeper)
        ++m_step;
    else if (step == kStepBack)
        --m_step;
    return true;
}

bool CMMWorkspace::ShowProgress(const std::string& text, int step, int total)
{
    return ShowProgress(text, step, total, true);
}

bool CMMWorkspace::AdvanceProgress(const std::string& text, int step)
{
    return ShowProgress(text, step, -1, false);
}

bool CMMWorkspace::ShowProgress(const std::string& text, int step, int total, bool pause)
{
    if (!m_progressEnabled)
        return true;
    SetProgressStep(step);
    if (!m_progress)
        return !m_cancelled;

    if (m_baseStep == 0)
    {
        m_progress->StartPhase(text, total);
        m_baseStep = m_step;
    }
    else if (m_step == m_baseStep + 1)
    {
        m_progress->StartPass(text, total);
    }
    else if (m_step == m_baseStep + 2 && !(pause ? m_progress->Step(text) : m_progress->Advance(text)))
    {
        EndProgress();
        m_cancelled = true;
    }
    return !m_cancelled;
}

bool CMMWorkspace::EndProgress()
{
    m_cancelled = false;
    if (!m_progressEnabled)
        return true;
    m_baseStep = 0;
    return std::exchange(m_progress, nullptr) != nullptr;
}

bool CMMWorkspace::EnableProgress(bool enabled)
{
    return std::exchange(m_progressEnabled, enabled);
}

void CMMWorkspace::ShowNewMessages(bool force) const
{
    CMMOMT* project = m_root.GetCurrentProject();
    if (!project || project->GetMessageFlags().IsEmpty())
        return;
    const MessageFlags flags = project->SetMessageFlags({});
    m_host.OnNewMessages(force || flags.Has(MessageFlag::Raise));
}

void CMMWorkspace::SetMessageLogPath(std::string path)
{
    if (path != m_logPath)
    {
        m_log.reset();
        m_logWatch.reset();
        m_logStarted = false;
    }
    m_logPath = std::move(path);
}

void CMMWorkspace::LogMessage(const CMMOMTModel* model, const CMMMessage& message)
{
    // A failure shows a box, under which more messages may be reported.
    if (m_logPath.empty() || std::exchange(m_logging, true))
        return;
    if (!m_logStarted)
    {
        const std::tm now = ToLocalTime(Now());
        m_logStarted = WriteLogLine(fmt::format("Date  : {:02}/{:02}/{}   {:02}:{:02}", now.tm_mon + 1, now.tm_mday,
                                                now.tm_year + 1900, now.tm_hour, now.tm_min),
                                    true);
    }
    const auto number = static_cast<std::uint32_t>(message.GetNumber());
    WriteLogLine(fmt::format("{} : {} {}", model->GetName(), number, message.GetText()), false);
    m_logging = false;
}

namespace {

bool NamesSameFile(const std::optional<FileStamp>& named, const FileStamp& open)
{
    return named && named->device == open.device && named->inode == open.inode;
}

} // namespace

bool CMMWorkspace::LogIsStillNamed()
{
    // The count is taken before the look at the path, so a change after the look raises it again.
    const auto changes = m_logWatch->Changes();
    if (changes && changes == m_logNamedAt)
        return true;
    m_logNamedAt = changes;
    return NamesSameFile(StampOf(m_logPath), m_logFile);
}

bool CMMWorkspace::WriteLogLine(const std::string& line, bool truncate)
{
    try
    {
        // A log that was removed or replaced since the last line is opened again, as a log opened for each line
        // would be, so that its lines never go to a file that no one can read any more.
        if (truncate || (m_log && !LogIsStillNamed()))
            m_log.reset();
        if (!m_log)
        {
            if (!m_logWatch)
                m_logWatch = FileWatch::Of(m_logPath, FileWatch::Kind::Name);
            m_logNamedAt = m_logWatch->Changes();
            // Emptied, then written at its end: each line goes after what another program that shares the log, or
            // one that emptied it meanwhile, has left there.
            if (truncate)
                File(m_logPath, File::Mode::Create);
            m_log.emplace(m_logPath, File::Mode::Append);
            m_logFile = m_log->Stamp();
        }
        // Without a buffer of ours, each line is in the file even if the program dies at the next step.
        m_log->Write(line + "\n\r");
        return true;
    }
    catch (const FileError&)
    {
        m_log.reset();
        AppMessageBox("Cannot create the file " + m_logPath);
        return false;
    }
}

} // namespace pwk
