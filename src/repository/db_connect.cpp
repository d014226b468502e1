#include "repository/db_connect.h"

#include "model/workspace.h"
#include "repository/db_library.h"

#include <algorithm>

namespace pwk {

CDbConnect::CDbConnect(std::shared_ptr<CDBLibrary> library, CMMWorkspace& workspace)
    : m_workspace(workspace), m_library(std::move(library))
{}

CDbConnect::~CDbConnect()
{
    if (m_handle)
        Library().disconnect(m_handle);
}

const DbEntryPoints& CDbConnect::Library() const
{
    return m_library->For(m_workspace);
}

bool CDbConnect::Open(Credentials credentials, const std::string& hostName, int timeoutSeconds)
{
    if (!m_library->IsClientAvailable())
        return false;
    Close();
    m_credentials = std::move(credentials);
    m_handle = Library().connect(m_credentials.server.c_str(), m_credentials.user.c_str(),
                                 m_credentials.password.c_str(), hostName.c_str(), "SV/PW R3.6", timeoutSeconds, 0, 0);
    if (!m_handle)
    {
        m_workspace.AppMessageBox("Open connection to server failed");
        return false;
    }
    m_databaseName = QueryDatabaseName();
    m_serverKind = QueryServerKind();
    Execute("set dateformat mdy");
    return true;
}

void CDbConnect::Close()
{
    if (!m_handle)
        return;
    Library().disconnect(std::exchange(m_handle, nullptr));
    ReportDbError(m_workspace,
                  "Host message: <<< Connection close (" + m_credentials.user + "@" + m_credentials.server + ")");
}

bool CDbConnect::Execute(const std::string& request)
{
    if (!dbcallrequest(request))
        return false;
    dbendrequest();
    return true;
}

std::optional<int> CDbConnect::Call(const char* procedure, std::vector<DbArgument> arguments)
{
    std::vector<DBARG> pairs;
    std::vector<DBARG> outputs;
    pairs.reserve(arguments.size() + 1);
    outputs.reserve(arguments.size() + 1);
    for (DbArgument& argument : arguments)
    {
        pairs.push_back(argument.ToPair());
        if (argument.IsOutput())
            outputs.push_back({pairs.back().data, -pairs.back().type});
    }
    pairs.emplace_back();
    outputs.emplace_back();

    std::int32_t status = 0;
    if (!dbcallproc(procedure, pairs.data()) || !dbendproc(status, outputs.data()))
        return std::nullopt;
    for (const DbArgument& argument : arguments)
        argument.Deliver();
    return status;
}

bool CDbConnect::dbcallrequest(const std::string& text)
{
    return m_handle && Library().callRequest(m_handle, text.c_str()) == 1;
}

bool CDbConnect::dbscanf(int& state, const char* format, void* const* outputs)
{
    return m_handle && Library().scanf(m_handle, &state, format, outputs) != 0;
}

void CDbConnect::dbendrequest()
{
    if (m_handle)
        Library().endRequest(m_handle);
}

bool CDbConnect::dbcallproc(const char* text, const DBARG* arguments)
{
    return m_handle && Library().callProc(m_handle, text, arguments) == 1;
}

bool CDbConnect::dbendproc(std::int32_t& status, const DBARG* outputs)
{
    return m_handle && Library().endProc(m_handle, &status, SQLINT4, outputs) == 1;
}

bool CDbConnect::CancelQuery()
{
    return m_handle && Library().cancelQuery(m_handle) == 1;
}

std::vector<std::string> CDbConnect::ListServers() const
{
    std::vector<std::string> names;
    char name[DbServerNameSize];
    for (int found = Library().getFirstServer(name, 0, 0, 0); found; found = Library().getNextServer(name))
        names.emplace_back(name);
    return names;
}

std::vector<std::string> CDbConnect::ListUsers()
{
    if (!m_handle)
        return {};
    auto names = SelectColumn<std::string>("select U.name from master..syslogins MU, sysusers U where MU.suid = U.suid"
                                           "  and U.uid <> 1  and U.gid = 0  and U.suid <> -1"
                                           " union  select 'guest'  from sysusers  where suid = -1")
                     .value_or(std::vector<std::string>());
    names.insert(names.begin(), "dbo");
    return names;
}

std::vector<std::string> CDbConnect::ListDatabases()
{
    auto names =
        SelectColumn<std::string>("select name from master..sysdatabases").value_or(std::vector<std::string>());
    std::erase_if(names, [](const std::string& name) { return name == "DSQUERY" || name == "AutoAnsiToOem"; });
    return names;
}

std::optional<std::time_t> CDbConnect::GetServerDate()
{
    if (!dbcallrequest("select getdate()"))
        return std::nullopt;
    DBDATETIME value;
    void* const outputs[] = {&value, nullptr};
    int state = 0;
    const bool read = dbscanf(state, nullptr, outputs);
    dbendrequest();

    DBDATEREC parts;
    if (!read || !CrackDate(parts, value))
        return std::nullopt;
    std::tm local{.tm_sec = parts.second,
                  .tm_min = parts.minute,
                  .tm_hour = parts.hour,
                  .tm_mday = parts.day,
                  .tm_mon = parts.month - 1,
                  .tm_year = std::max(parts.year, 1970) - 1900,
                  .tm_isdst = -1};
    return std::mktime(&local);
}

bool CDbConnect::UseDatabase(const std::string& name)
{
    if (!m_handle)
        return false;
    const bool switched = Library().useDb(m_handle, name.c_str(), 0) != 0;
    if (!switched)
    {
        const std::string text = "Unable to use database: '" + name + "'";
        m_workspace.AppMessageBox("ERROR:\n" + text);
        ReportDbError(m_workspace, text);
    }
    m_databaseName = Library().nameDb(m_handle);
    return switched;
}

bool CDbConnect::CrackDate(DBDATEREC& parts, DBDATETIME value) const
{
    parts = {};
    return m_handle && Library().crackDate(m_handle, &parts, &value) == 1;
}

std::string CDbConnect::QueryDatabaseName()
{
    const auto names = SelectColumn<std::string>("select db_name()");
    CancelQuery();
    return names && !names->empty() ? names->back() : std::string();
}

int CDbConnect::QueryServerKind()
{
    constexpr int kPlain = 490, kWithSystemProcedures = 1000, kWithPartitions = 1100, kWithJobs = -600;
    const auto hasDatabase = [this](std::string_view name) {
        const auto rows = Select<std::string>("select name from master..sysdatabases where name=" + SqlLiteral(name));
        return rows && !rows->empty();
    };
    if (!hasDatabase("sybsystemprocs"))
        return kPlain;
    if (const auto rows =
            Select<std::string>("select name from master..sysobjects where type='S' and name='syspartitions'"))
        return rows->empty() ? kWithSystemProcedures : kWithPartitions;
    return hasDatabase("msdb") ? kWithJobs : kPlain;
}

} // namespace pwk
