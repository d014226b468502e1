/*
 * Checks that a server holds the repository, logs the user in to it, and wraps the four steps of a
 * database call with tracing and, for the two that send, a busy sign. CheckRepository has to run
 * first, because LoginRepositoryUser refuses until m_status shows a database. The free functions
 * lead from a project to its connection through the slot index that the project stores.
 */
#include "repository/repository_connection.h"

#include "model/project.h"
#include "model/root.h"
#include "model/workspace.h"
#include "platform/base/profile.h"
#include "repository/repository_pool.h"

#include <algorithm>

namespace pwk {
namespace {

bool IsDebugSwitchOn(const Profile& preferences, std::string_view key)
{
    // A missing key reads as 0 and means off; so does a value such as 2, since the test is for
    // exactly 1.
    return preferences.GetInt("Debug", key, 0) == 1;
}

// The destructor takes the busy sign down, so a call that returns or throws cannot leave it
// showing.
class BusyScope
{
public:
    explicit BusyScope(Host& host) : m_host(host) { m_host.ShowBusy(true); }
    ~BusyScope() { m_host.ShowBusy(false); }

private:
    Host& m_host;
};

} // namespace

CPwkDbConnect::CPwkDbConnect(std::shared_ptr<CDBLibrary> library, CMMWorkspace& workspace)
    : CDbConnect(std::move(library), workspace), m_preferences(Profile::Application()),
      m_displayInfo(IsDebugSwitchOn(m_preferences, "Display Info")),
      m_displaySql(IsDebugSwitchOn(m_preferences, "Display SQL"))
{}

bool CPwkDbConnect::CheckRepository(const CMMOMT* project)
{
    // Set before the query, so that a failed query leaves NotFound and not the result of an
    // earlier check.
    m_status = Status::NotFound;
    const auto answers = SelectColumn<std::int32_t>(
        "if exists ( select '' from master..sysdatabases where name = \"SVMM\") select 1 else select 0 ");
    if (!answers)
        return false;
    // An empty answer passes this test too: {} and {0} both mean not installed, while {1} goes on.
    if (std::ranges::all_of(*answers, [](std::int32_t exists) { return exists == 0; }))
    {
        if (project)
            project->ReportMessage(Msg::RepositoryNotInstalled, nullptr, nullptr);
        return false;
    }
    std::string version;
    const bool versionRead = Call("SVMM..GetMMVersion,@Version", {DbArgument::Output(version)}) == DbDone;
    // A failed version call still leaves the repository ready, since IsRepositoryReady accepts
    // DatabaseFound.
    m_status = versionRead ? Status::VersionRead : Status::DatabaseFound;
    return true;
}

bool CPwkDbConnect::LoginRepositoryUser()
{
    // Cleared first, so that the early return below cannot keep the right of an earlier login.
    m_grantType = 0;
    if (!IsRepositoryReady())
        return false;
    std::string id;
    std::string name;
    const auto status = Call("SVMM..GetUsrId, @IdUsr, @UsrNam, @OpeGrtTyp",
                             {DbArgument::Output(id), DbArgument::Output(name), DbArgument::Output(m_grantType)});
    if (status == DbUnknownUser)
        m_workspace.AppMessageBox("Unknown SVMM user");
    return status == DbDone;
}

void CPwkDbConnect::Trace(std::string_view step, std::string_view text) const
{
    // The text goes to the workspace's current project, which need not be the one that uses this
    // connection.
    const CMMOMT* project = m_workspace.GetRoot()->GetCurrentProject();
    if (!project || !m_displayInfo)
        return;
    // Each call reads "Display SQL" as pwk.ini now stands; the profile reads the file again only once it changed.
    if (m_preferences.Refresh())
        m_displaySql = IsDebugSwitchOn(m_preferences, "Display SQL");
    if (m_displaySql)
        project->ReportMessage(Msg::Comment, nullptr, nullptr, std::string(step).append(text));
}

// The library has the whole answer when these two return, so the steps that follow them never wait.
bool CPwkDbConnect::dbcallrequest(const std::string& text)
{
    Trace("dbcallrequest ", text);
    const BusyScope busy(m_workspace.GetHost());
    return CDbConnect::dbcallrequest(text);
}

bool CPwkDbConnect::dbcallproc(const char* text, const DBARG* arguments)
{
    Trace("dbcallproc ", text);
    const BusyScope busy(m_workspace.GetHost());
    return CDbConnect::dbcallproc(text, arguments);
}

void CPwkDbConnect::dbendrequest()
{
    Trace("dbendrequest");
    CDbConnect::dbendrequest();
}

bool CPwkDbConnect::dbendproc(std::int32_t& status, const DBARG* outputs)
{
    Trace("endproc");
    return CDbConnect::dbendproc(status, outputs);
}

CPwkDbConnect* GetProjectConnection(CMMOMT* project)
{
    // A local copy that GetConnection may change; the project's own index is set by HandOver once
    // a login succeeds.
    int index = project->GetConnectionIndex();
    return project->GetWorkspace()->GetDbLink().GetConnection(index, project);
}

CPwkDbConnect* FindProjectConnection(const CMMOMT* project)
{
    return project->GetWorkspace()->GetDbLink().GetSlot(project->GetConnectionIndex());
}

void CloseRepositoryConnection(CMMOMT* project)
{
    if (project->GetConnectionIndex() == PWKDBLink::kAnySlot)
        return;
    project->GetWorkspace()->GetDbLink().CloseConnection(project->GetConnectionIndex());
    // Without this reset the project would still point at the slot, and would share whatever
    // connection fills it next.
    project->SetConnectionIndex(PWKDBLink::kAnySlot);
}

void CMMPWK::Disconnect(CMMOMT* project)
{
    CloseRepositoryConnection(project);
}

} // namespace pwk
