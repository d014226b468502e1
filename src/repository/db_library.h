#pragma once

#include "platform/dbclient/redor32.h"

#include <memory>
#include <optional>
#include <string>

namespace pwk {

class CMMWorkspace;

/// The entry points of the client library that the program calls.
struct DbEntryPoints
{
    decltype(&dbinitopenclient) initOpenClient;
    decltype(&dbexitopenclient) exitOpenClient;
    decltype(&dbgetopenclienttype) getOpenClientType;
    decltype(&dbconnect) connect;
    decltype(&dbdisconnect) disconnect;
    decltype(&dbsetcallbackhandlers) setCallbackHandlers;
    decltype(&dbusedb) useDb;
    decltype(&dbnamedb) nameDb;
    decltype(&dbcrackdate) crackDate;
    decltype(&dbcancelquery) cancelQuery;
    decltype(&dbgetfirstserver) getFirstServer;
    decltype(&dbgetnextserver) getNextServer;
    decltype(&vdbcallproc) callProc;
    decltype(&dbcallrequest) callRequest;
    decltype(&vdbscanf) scanf;
    decltype(&vdbendproc) endProc;
    decltype(&dbendrequest) endRequest;
};

/// The library's file in its folder under the installed libraries, else beside the program as in a build.
std::string DefaultDbLibraryPath();

/// Loads the library. Answers its version as major * 1000000 + minor, 0 when the file is missing or too old, and -1
/// when it lacks an entry point.
int BindDbcDll(const std::string& path = DefaultDbLibraryPath());
/// Unloads the library, unless a `CDBLibrary` still uses it.
void UnbindDbcDll();

struct DbLibraryInfo
{
    std::string description;
    std::string path;
};

/// Nothing unless the library is loaded.
std::optional<DbLibraryInfo> DescribeDbLibrary();

// The server's texts go to the current project's messages, or into a box when there is no project.
// An empty message goes into a box in any case.
void ReportDbError(const CMMWorkspace& workspace, const std::string& text);
void ReportDbMessage(const CMMWorkspace& workspace, const std::string& text);

/// The started client. A process has one, which its pools share.
class CDBLibrary
{
public:
    /// Starts the client of the bound library, unless it runs already.
    static std::shared_ptr<CDBLibrary> Start(const CMMWorkspace& workspace);
    ~CDBLibrary();

    bool IsClientAvailable() const { return m_clientAvailable; }
    /// The entry points, for one call. What the library says during it goes to this workspace.
    const DbEntryPoints& For(const CMMWorkspace& workspace) const;

private:
    explicit CDBLibrary(const CMMWorkspace& workspace);

    bool m_clientAvailable;
};

} // namespace pwk
