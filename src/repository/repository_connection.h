#pragma once

#include "platform/base/profile.h"
#include "repository/db_connect.h"

namespace pwk {

class CMMOMT;

/// The @OpeTyp of every repository procedure.
inline constexpr std::uint8_t kOperationType = 2;

/// A connection to the repository. It shows the wait cursor while the server works, and can trace its calls.
class CPwkDbConnect final : public CDbConnect
{
public:
    enum class Status
    {
        NotFound = 0,
        NotExamined = 1,
        DatabaseFound = 31,
        VersionRead = 35,
    };

    CPwkDbConnect(std::shared_ptr<CDBLibrary> library, CMMWorkspace& workspace);

    /// Looks for the repository on the server, and tells the project, if any, when it is not installed.
    bool CheckRepository(const CMMOMT* project);
    /// Finds the login among the repository's users, and reads what it may do.
    bool LoginRepositoryUser();

    Status GetRepositoryStatus() const { return m_status; }
    bool IsRepositoryReady() const { return m_status != Status::NotFound && m_status != Status::NotExamined; }
    /// 0 reads, 1 also writes.
    std::int16_t GetGrantType() const { return m_grantType; }

private:
    bool dbcallrequest(const std::string& text) override;
    void dbendrequest() override;
    bool dbcallproc(const char* text, const DBARG* arguments) override;
    bool dbendproc(std::int32_t& status, const DBARG* outputs) override;
    void Trace(std::string_view step, std::string_view text = {}) const;

    Status m_status = Status::NotExamined;
    std::int16_t m_grantType = 0;
    /// pwk.ini, whose "Display SQL" each call reads as the file then is.
    mutable Profile m_preferences;
    bool m_displayInfo;
    /// "Display SQL" in `m_preferences` as they now read.
    mutable bool m_displaySql;
};

/// Where the repository keeps a kind of text: the table, and the nature that marks the text's lines there.
struct TextPlaceName
{
    std::string_view table;
    std::string_view nature;
};
/// Nothing for a kind that the repository cannot keep.
std::optional<TextPlaceName> FindTextPlace(TextKind kind);

/// The project's connection, after a login when it has none. Null when that is cancelled or fails.
CPwkDbConnect* GetProjectConnection(CMMOMT* project);
/// The project's connection if it has one. Never opens the login.
CPwkDbConnect* FindProjectConnection(const CMMOMT* project);
/// Closes the project's connection, if any, and with it releases its locks.
void CloseRepositoryConnection(CMMOMT* project);

} // namespace pwk
