#pragma once

#include "model/link/repository_link.h"
#include "repository/db_argument.h"

#include <ctime>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace pwk {

class CDBLibrary;
class CMMWorkspace;
struct DbEntryPoints;

/// The rows of a request, or nothing when it was refused.
template <class... Columns>
using DbRows = std::optional<std::vector<std::tuple<Columns...>>>;

/// What the rows mean to a look-up that expects one.
template <class Rows>
LinkLoadResult OutcomeOf(const std::optional<Rows>& rows)
{
    if (!rows)
        return LinkLoadResult::Failed;
    if (rows->empty())
        return LinkLoadResult::NotFound;
    return rows->size() == 1 ? LinkLoadResult::Found : LinkLoadResult::Ambiguous;
}

/// One connection through the client library. The server's reason for a refusal reaches the messages by itself.
class CDbConnect
{
public:
    struct Credentials
    {
        std::string server;
        std::string user;
        std::string password;
    };

    CDbConnect(std::shared_ptr<CDBLibrary> library, CMMWorkspace& workspace);
    /// Disconnects without a message, as the windows may have gone.
    virtual ~CDbConnect();
    CDbConnect(const CDbConnect&) = delete;
    CDbConnect& operator=(const CDbConnect&) = delete;

    /// A failure is shown in a box.
    bool Open(Credentials credentials, const std::string& hostName, int timeoutSeconds);
    void Close();
    const Credentials& GetCredentials() const { return m_credentials; }
    const std::string& GetDatabaseName() const { return m_databaseName; }
    int GetServerKind() const { return m_serverKind; }

    /// Sends a request and reads its rows. A column is a `std::string`, `std::int32_t`, `std::int16_t`,
    /// `std::uint8_t` or `CDBDATETIM4`: `Select<RepositoryKey, std::string>("select IdCls, ClsNam from ...")`.
    template <class... Columns>
    DbRows<Columns...> Select(const std::string& request);
    /// The same for rows of one column.
    template <class Column>
    std::optional<std::vector<Column>> SelectColumn(const std::string& request);
    /// Sends a request that has no rows.
    bool Execute(const std::string& request);
    /// Calls "SVMM..Name,@First,@Second" with an argument for each name, and fills the outputs.
    /// Answers the return status, of which 0 is success, or nothing when the call could not be made.
    std::optional<int> Call(const char* procedure, std::vector<DbArgument> arguments);

    /// Needs no open connection.
    std::vector<std::string> ListServers() const;
    std::vector<std::string> ListUsers();
    std::vector<std::string> ListDatabases();
    std::optional<std::time_t> GetServerDate();
    bool UseDatabase(const std::string& name);
    /// A closed connection zeroes the parts.
    bool CrackDate(DBDATEREC& parts, DBDATETIME value) const;
    bool CancelQuery();

protected:
    // The steps of a request and of a call. Each list ends with a null pointer.
    virtual bool dbcallrequest(const std::string& text);
    bool dbscanf(int& state, const char* format, void* const* outputs);
    virtual void dbendrequest();
    virtual bool dbcallproc(const char* text, const DBARG* arguments);
    virtual bool dbendproc(std::int32_t& status, const DBARG* outputs);

    CMMWorkspace& m_workspace;

private:
    const DbEntryPoints& Library() const;
    std::string QueryDatabaseName();
    int QueryServerKind();

    std::shared_ptr<CDBLibrary> m_library;
    DBPROCESS* m_handle = nullptr;
    Credentials m_credentials;
    std::string m_databaseName;
    int m_serverKind = 0;
};

template <class... Columns>
DbRows<Columns...> CDbConnect::Select(const std::string& request)
{
    if (!dbcallrequest(request))
        return std::nullopt;
    const std::string format = (std::string() + ... + DbColumn<Columns>::kToken);
    std::vector<std::tuple<Columns...>> rows;
    [&](DbColumn<Columns>&&... columns) {
        void* const outputs[] = {&columns.data..., nullptr};
        for (int state = 0; dbscanf(state, format.c_str(), outputs);)
            rows.emplace_back(columns.Get()...);
    }(DbColumn<Columns>()...);
    dbendrequest();
    return rows;
}

template <class Column>
std::optional<std::vector<Column>> CDbConnect::SelectColumn(const std::string& request)
{
    DbRows<Column> rows = Select<Column>(request);
    if (!rows)
        return std::nullopt;
    std::vector<Column> values;
    for (auto& [value] : *rows)
        values.push_back(std::move(value));
    return values;
}

} // namespace pwk
