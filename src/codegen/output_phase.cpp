#include "codegen/output_phase.h"

#include "model/project.h"
#include "model/workspace.h"
#include "platform/base/path.h"

namespace pwk {
namespace {

constexpr int kTitleLevel = 1;
constexpr int kPassLevel = 2;
constexpr int kObjectLevel = 3;

} // namespace

std::string ResolvePath(const CMMOMT& project, std::string_view path)
{
    return AbsolutePath(path, FolderOf(project.GetFilePath()));
}

void SaveIfModified(CMMOMT& project)
{
    if (!project.IsModified())
        return;
    project.ReportMessage(Msg::SavingFirst, &project, nullptr);
    project.GetWorkspace()->SaveModel(&project);
}

OutputProgress::OutputProgress(const CMMOMT& project, const std::string& title, std::size_t passes)
    : m_workspace(*project.GetWorkspace()), m_ownsWindow(m_workspace.BeginProgress())
{
    m_workspace.ShowProgress(title, kTitleLevel, static_cast<int>(passes));
}

OutputProgress::~OutputProgress()
{
    if (m_ownsWindow)
        m_workspace.EndProgress();
}

bool OutputProgress::StartPass(const std::string& text, std::size_t units)
{
    return m_workspace.ShowProgress(text, kPassLevel, static_cast<int>(units));
}

bool OutputProgress::Step(const std::string& text)
{
    return m_workspace.ShowProgress(text, kObjectLevel);
}

} // namespace pwk
