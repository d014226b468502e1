#include "platform/dbclient/client/process.h"
#include "platform/dbclient/client/transfer.h"

#include <dlfcn.h>
#include <fmt/core.h>

#include <algorithm>

namespace pwk {

using namespace dbclient;

namespace {

constexpr int WarningSeverity = 10;
constexpr int ErrorSeverity = 16;
constexpr int GeneralError = 20000;
constexpr int GeneralWarning = 20001;

DBERRORHANDLER g_onError = nullptr;
DBMESSAGEHANDLER g_onMessage = nullptr;
/// The names that the last dbgetfirstserver found, which dbgetnextserver hands out one by one.
std::vector<std::string> g_servers;
std::size_t g_nextServer = 0;

} // namespace

void dbclient::ReportError(DBPROCESS* process, const std::exception& error)
{
    const auto* refusal = dynamic_cast<const Refusal*>(&error);
    if (g_onError)
        g_onError(process, ErrorSeverity, refusal ? refusal->Status() : GeneralError, error.what());
}

void dbclient::ReportWarning(DBPROCESS* process, const std::string& text)
{
    if (g_onMessage)
        g_onMessage(process, GeneralWarning, 1, WarningSeverity, text.c_str(), 1);
}

void dbgetconnectAPIversion(std::int32_t* major, std::int32_t* minor)
{
    *major = 1;
    *minor = 0;
}

int dbinitopenclient(int, int)
{
    return 1;
}

void dbexitopenclient(int)
{
    dbsetcallbackhandlers(nullptr, nullptr, 0, 0);
}

int dbgetopenclienttype(char* description, const char** module, int, int)
{
    CopyText(fmt::format("Plenwick repository client (SQLite {}, PostgreSQL {})", SqliteVersion(), PostgresVersion()),
             description, DbClientTypeSize);
    Dl_info self{};
    *module = dladdr(&g_onError, &self) ? self.dli_fname : nullptr;
    return 1;
}

void dbsetcallbackhandlers(DBERRORHANDLER onError, DBMESSAGEHANDLER onMessage, int, int)
{
    g_onError = onError;
    g_onMessage = onMessage;
}

void dbsetidlecallback(DBPROCESS* process, DBIDLEHANDLER onIdle, void* context, int)
{
    process->onIdle = onIdle;
    process->idleContext = context;
}

int dbgetfirstserver(char* name, int, int, int)
{
    g_servers.clear();
    g_nextServer = 0;
    const bool listed = Guarded(nullptr, [] {
        for (Server& server : ListServers())
            g_servers.push_back(std::move(server.name));
        return true;
    });
    return listed && dbgetnextserver(name);
}

int dbgetnextserver(char* name)
{
    if (g_nextServer >= g_servers.size())
        return false;
    CopyText(g_servers[g_nextServer++], name, DbServerNameSize);
    return true;
}

DBPROCESS* dbconnect(const char* server, const char* user, const char* password, const char* host,
                     const char* application, int timeoutSeconds, int, int)
{
    constexpr int LongestTimeout = 24 * 60 * 60;
    return Guarded(nullptr, [&] {
        return new DBPROCESS(FindServer(server), {user, password, fmt::format("{} on {}", application, host),
                                                  std::clamp(timeoutSeconds, 1, LongestTimeout)});
    });
}

void dbdisconnect(DBPROCESS* process)
{
    delete process;
}

int dbisdead(DBPROCESS* process)
{
    return !process || process->session.GetEngine().IsDead();
}

int dbgetconnectionstatus(DBPROCESS* process)
{
    if (dbisdead(process))
        return 0;
    return process->pending.text.empty() ? 1 : 2;
}

int dbusedb(DBPROCESS* process, const char* database, int)
{
    return std::string_view(database) == dbnamedb(process);
}

const char* dbnamedb(DBPROCESS* process)
{
    return process->session.GetDatabaseName();
}

} // namespace pwk
