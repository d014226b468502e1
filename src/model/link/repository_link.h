#pragma once

#include "model/link/db_values.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pwk {

class CMMBaseClass;
class CPwkDbConnect;

/// The id of a row of the repository. 0 is no row.
using RepositoryKey = std::int32_t;

enum class LockMode
{
    None = 0,
    Shared = 1,
    Exclusive = 2,
};

/// How a look-up in the repository ended.
enum class LinkLoadResult
{
    Failed = 0, ///< no connection, or the request was refused
    Found = 1,
    NotFound = 2,
    Ambiguous = 4,
};

/// The long texts that the repository keeps for a key.
enum class TextKind
{
    Brief = 2,
    Purpose = 3,
    Description = 4,
    Heading = 5,
    PseudoCode = 6,
    ResultSetComment = 7,
    ResultSetRequest = 8,
    Verification = 9,
    Integrity = 10,
    Rule = 11,
    PreText = 12,
    PostText = 13,
    AttributePreText = 14,
    AttributePostText = 15,
    OperationPreText = 16,
    OperationPostText = 17,
    HeaderPreText = 18,
    HeaderPostText = 19,
    InlineCode = 20,
    BodyCode = 21,
};

/// What the repository knows of a model element, and the door to its texts and locks there.
/// A copy takes every value and the owner; equality ignores the option and the owner.
class CMMSVMM
{
public:
    struct TextBlock
    {
        int number;
        std::string text;
    };

    struct Profiles
    {
        std::string specifier;
        std::string developer;
    };

    CMMSVMM() = default;
    explicit CMMSVMM(CMMBaseClass* owner) : m_owner(owner) {}

    CMMBaseClass* GetOwner() const { return m_owner; }
    CMMBaseClass* SetOwner(CMMBaseClass* owner) { return std::exchange(m_owner, owner); }
    RepositoryKey GetIdKey() const { return m_key; }
    RepositoryKey SetIdKey(RepositoryKey key) { return std::exchange(m_key, key); }
    const std::string& GetName() const { return m_name; }
    std::string SetName(std::string name) { return std::exchange(m_name, std::move(name)); }
    std::int32_t GetOption() const { return m_option; }
    std::int32_t SetOption(std::int32_t option) { return std::exchange(m_option, option); }

    // When the element was specified and developed, and when each was validated.
    CDBDATETIM4 GetKeySpeDat() const { return m_specified; }
    CDBDATETIM4 SetKeySpeDat(CDBDATETIM4 date) { return std::exchange(m_specified, date); }
    CDBDATETIM4 GetKeyDevDat() const { return m_developed; }
    CDBDATETIM4 SetKeyDevDat(CDBDATETIM4 date) { return std::exchange(m_developed, date); }
    CDBDATETIM4 GetKeySpeVldDat() const { return m_specificationValidated; }
    CDBDATETIM4 SetKeySpeVldDat(CDBDATETIM4 date) { return std::exchange(m_specificationValidated, date); }
    CDBDATETIM4 GetKeyDevVldDat() const { return m_developmentValidated; }
    CDBDATETIM4 SetKeyDevVldDat(CDBDATETIM4 date) { return std::exchange(m_developmentValidated, date); }
    bool HasSameDates(const CMMSVMM& other) const;

    /// "specified", "in progress" or "validated".
    std::string GetStatus() const;
    bool IsValidated() const { return m_developmentValidated.IsSet(); }
    bool IsSpecified() const { return !IsValidated() && !m_developed.IsSet(); }

    /// Copies all but the option.
    void Assign(const CMMSVMM& other);
    bool operator==(const CMMSVMM& other) const;

    /// The connection of the owner's project, or null. May open the login.
    CPwkDbConnect* GetConnection() const;

    /// `stored` false says that nothing of the text is stored yet, so that there are no old lines to delete.
    bool WriteText(TextKind kind, std::string_view text, bool stored = true) const;
    /// On failure the text stays as it was.
    bool ReadText(TextKind kind, std::string& text) const;
    /// The blocks of a catalogue text that are not empty, in order. Nothing on failure.
    std::optional<std::vector<TextBlock>> ReadTextBlocks(TextKind kind) const;
    std::optional<Profiles> GetProfiles() const;

    // An element without a key is granted everything. Without `onServer` the lock is only counted, which is for
    // one that a write has kept on the server.
    bool Lock(LockMode mode, bool onServer = true) const;
    bool Unlock(LockMode mode, bool onServer = true) const;
    /// The strongest lock that the server holds on the key for this project's connection.
    LockMode HaveLock() const;

protected:
    std::string m_name;
    CMMBaseClass* m_owner = nullptr;
    RepositoryKey m_key = 0;
    std::int32_t m_option = -1;
    CDBDATETIM4 m_specified;
    CDBDATETIM4 m_developed;
    CDBDATETIM4 m_specificationValidated;
    CDBDATETIM4 m_developmentValidated;
};

} // namespace pwk
