#include "repository/db_library.h"

#include "model/project.h"
#include "model/root.h"
#include "model/workspace.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/text.h"

#include <dlfcn.h>
#include <fmt/core.h>

#include <algorithm>

namespace pwk {
namespace {

/// The program never calls these, but a library without them is not the one it expects.
constexpr const char* kOtherEntryPoints[] = {
    "dbsetidlecallback", "dbisdead",      "dbconvertdata",    "dbgetresult",
    "dbgetnumrows",      "dbcolbind",     "dbgetnextrow",     "dbgetrowtype",
    "dbgetnumcols",      "dbgetcolinfo",  "dbgetcoldata",     "dbgetcollen",
    "dbgetaltop",        "dbgetaltcolid", "dbgetrequesttext", "dbgetrequesttextlength",
    "dbcallproc",        "dbscanf",       "dbendproc",        "dbgetconnectionstatus",
};

constexpr std::size_t kLongestServerText = 1023;
constexpr int kCancelTheCall = 2;

void* g_module = nullptr;
DbEntryPoints g_entries{};
std::weak_ptr<CDBLibrary> g_library;
const CMMWorkspace* g_caller = nullptr;

template <class Function>
bool Bind(void* module, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(module, name));
    return function != nullptr;
}

int BindAll(void* module, DbEntryPoints& to)
{
    decltype(&dbgetconnectAPIversion) getVersion;
    if (!Bind(module, "dbgetconnectAPIversion", getVersion))
        return -1;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    getVersion(&major, &minor);
    if (major < 1)
        return 0;

    const auto bind = [module](const char* name, auto& function) { return Bind(module, name, function); };
    const bool complete = bind("dbinitopenclient", to.initOpenClient) && bind("dbexitopenclient", to.exitOpenClient) &&
                          bind("dbgetopenclienttype", to.getOpenClientType) && bind("dbconnect", to.connect) &&
                          bind("dbdisconnect", to.disconnect) &&
                          bind("dbsetcallbackhandlers", to.setCallbackHandlers) && bind("dbusedb", to.useDb) &&
                          bind("dbnamedb", to.nameDb) && bind("dbcrackdate", to.crackDate) &&
                          bind("dbcancelquery", to.cancelQuery) && bind("dbgetfirstserver", to.getFirstServer) &&
                          bind("dbgetnextserver", to.getNextServer) && bind("vdbcallproc", to.callProc) &&
                          bind("dbcallrequest", to.callRequest) && bind("vdbscanf", to.scanf) &&
                          bind("vdbendproc", to.endProc) && bind("dbendrequest", to.endRequest) &&
                          std::ranges::all_of(kOtherEntryPoints, [&](const char* name) { return dlsym(module, name); });
    return complete ? major * 1000000 + minor : -1;
}

std::string Bounded(const std::string& text)
{
    return std::string(FirstCharacters(text, kLongestServerText));
}

int DbErrorHandler(DBPROCESS*, int severity, int number, const char* text)
{
    ReportDbError(*g_caller, Bounded(fmt::format("SQL error: {} (sev {}, MsgNo {})", text, severity, number)));
    return kCancelTheCall;
}

int DbMessageHandler(DBPROCESS*, int number, int, int severity, const char* text, int line)
{
    const std::string message =
        number != 0 ? fmt::format("SQL warning: {} (sev {}, MsgNo {}, lineNo {})", text, severity, number, line)
                    : fmt::format("SQL message: {}", text);
    ReportDbMessage(*g_caller, Bounded(message));
    return kCancelTheCall;
}

void ReportServerText(const CMMWorkspace& workspace, Msg number, const std::string& text)
{
    if (const CMMOMT* project = workspace.GetRoot()->GetCurrentProject())
        project->ReportMessage(number, nullptr, nullptr, text);
    else
        workspace.AppMessageBox(text);
}

} // namespace

std::string DefaultDbLibraryPath()
{
    constexpr const char* name = "libredor32.so";
    const std::string installed = AbsolutePath(JoinPath(PWK_LIBRARY_FROM_PROGRAM, name), ProgramFolder());
    return FileExists(installed) ? installed : JoinPath(ProgramFolder(), name);
}

int BindDbcDll(const std::string& path)
{
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return 0;
    DbEntryPoints entries{};
    const int version = BindAll(module, entries);
    if (version < 1 || g_module)
        dlclose(module);
    else
    {
        g_module = module;
        g_entries = entries;
    }
    return version;
}

void UnbindDbcDll()
{
    if (g_module && g_library.expired())
        dlclose(std::exchange(g_module, nullptr));
}

std::optional<DbLibraryInfo> DescribeDbLibrary()
{
    char description[DbClientTypeSize] = {};
    const char* path = nullptr;
    if (g_module)
        g_entries.getOpenClientType(description, &path, 0, 0);
    return path ? std::optional(DbLibraryInfo{description, path}) : std::nullopt;
}

void ReportDbError(const CMMWorkspace& workspace, const std::string& text)
{
    ReportServerText(workspace, Msg::ServerError, text);
}

void ReportDbMessage(const CMMWorkspace& workspace, const std::string& text)
{
    // An empty text has no place in the message list, but the box still shows that the server spoke.
    if (text.empty())
        workspace.AppMessageBox(text);
    else
        ReportServerText(workspace, Msg::ServerMessage, text);
}

std::shared_ptr<CDBLibrary> CDBLibrary::Start(const CMMWorkspace& workspace)
{
    std::shared_ptr<CDBLibrary> library = g_library.lock();
    if (!library)
    {
        library.reset(new CDBLibrary(workspace));
        g_library = library;
    }
    return library;
}

CDBLibrary::CDBLibrary(const CMMWorkspace& workspace) : m_clientAvailable(g_entries.initOpenClient(0, 0) != 0)
{
    if (!m_clientAvailable)
        ReportDbError(workspace, "No open client found on your machine !\r\nCannot run this application, sorry.");
    g_entries.setCallbackHandlers(DbErrorHandler, DbMessageHandler, 0, 0);
}

CDBLibrary::~CDBLibrary()
{
    g_entries.exitOpenClient(-1);
}

const DbEntryPoints& CDBLibrary::For(const CMMWorkspace& workspace) const
{
    g_caller = &workspace;
    return g_entries;
}

} // namespace pwk
