#pragma once

#include "platform/dbclient/server/locks.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace pwk::dbclient {

constexpr const char* RepositoryName = "SVMM";

/// A login to one server: who it is, what it may do and which locks it holds.
class Session
{
public:
    Session(const Server& server, const Login& login);
    ~Session();

    Engine& GetEngine() { return *m_engine; }
    const std::string& GetUser() const { return m_user; }
    const char* GetDatabaseName() const { return m_installed ? RepositoryName : "master"; }
    bool IsKnownUser() const { return m_locks.has_value(); }
    bool CanWrite() const { return m_canWrite; }

    // Each throws a `Refusal` unless the login may do that much.
    void RequireUser() const;
    void RequireWriter() const;
    Locks& GetLocks();

    /// Answers a request in the program's own dialect. "begin transaction" opens a unit, which "commit transaction"
    /// or "rollback transaction" ends: the writes between them are kept or lost together.
    Result Answer(std::string_view text);

    /// Runs a write inside the unit, which begins with its first write, or else as a transaction of its own. The
    /// action returns a value.
    template <class Action>
    auto Write(Action action) -> decltype(action())
    {
        if (m_unit != Unit::None)
        {
            return GuardUnit([&] {
                BeginUnit();
                return action();
            });
        }
        Transaction transaction(*m_engine);
        const Forgetting forgetting(m_known);
        auto result = action();
        transaction.Commit();
        return result;
    }
    /// Whether a unit's transaction is open: from its first write on.
    bool IsInUnit() const { return m_unit == Unit::Open; }
    /// Also when the unit has failed and waits for its end, but not before its first write.
    bool HasUnit() const { return m_unit == Unit::Open || m_unit == Unit::Failed; }

    /// What the open transaction has learnt of keys. It holds until the transaction ends, since meanwhile every other
    /// write, and every lock, waits for its turn.
    struct Known
    {
        std::unordered_set<Integer> existing;
        std::unordered_set<Integer> free;     ///< of the locks of other connections
        std::unordered_set<Integer> lockless; ///< without a lock row of anyone, this connection included
        /// Exclusive locks on lockless keys. No one else can ask for them before the commit, which writes those that
        /// are still held.
        std::unordered_set<Integer> lockedByUnit;
        /// New keys drawn ahead of their rows, and how many of them were taken. Those left over are dropped with
        /// the transaction, since another writer's turn may draw higher ones before the next.
        std::vector<Integer> drawnKeys;
        std::size_t takenKeys = 0;
        /// The rows written under keys that the unit made, by a hash of their tables and keys: none of them was
        /// there before the unit wrote it.
        std::unordered_set<std::size_t> newRows;
        /// Keys whose rows a request changed, which may now stand under other keys of their tables.
        std::unordered_set<Integer> rewritten;
        /// Keys made before the transaction whose existence it relied on, and those of them that its begin looked
        /// up, since the next is likely to rely on the same.
        std::unordered_set<Integer> outside;
        std::unordered_set<Integer> lookedUpAhead;
        /// Where a key stands, where the transaction has seen its row of Keys (a key of `existing`, or the owner of
        /// one): its owner (0 for none), and whether it is a role, which goes with the element that it ends at.
        struct Place
        {
            Integer owner = 0;
            bool role = false;
        };
        std::unordered_map<Integer, Place> places;
        /// Whether a delete may still wait for the next statement, and the keys of the deletes.
        bool deletesHeld = false;
        std::unordered_set<Integer> deleted;

        /// Forgets the keys that a delete of the key may take with it: the key, those that it owns at any depth, and
        /// the roles that end at it with what they own. A key stays known only where every owner of it is known up
        /// to one that has none, and neither it nor any of them is the key or a role.
        void ForgetDeletedWith(Integer deleted);

        /// Whether the rows of the key are those that the unit wrote and no others: the unit took it from those
        /// that it drew, which rise in the order drawn, and no request has changed its rows since.
        bool HasOnlyRowsWritten(Integer key) const
        {
            const auto taken = drawnKeys.begin() + static_cast<std::ptrdiff_t>(takenKeys);
            return std::binary_search(drawnKeys.begin(), taken, key) && !rewritten.contains(key);
        }
    };
    Known& GetKnown() { return m_known; }
    /// How many new keys the last unit took, or the last transaction that made any: the next is likely to want as
    /// many.
    Integer& GetKeysPerTransaction() { return m_keysPerTransaction; }
    /// The insert of the rows of keys drawn ahead, which the first of them makes for the engine's dialect.
    std::optional<Engine::RowWrite>& GetKeyInsert() { return m_keyInsert; }

private:
    enum class Unit
    {
        None,
        Waiting, ///< begun by the program, with nothing written yet, so that the server knows nothing of it
        Open,
        Failed, ///< rolled back already, and refusing the rest of its writes until it ends
    };

    std::optional<Result> AnswerProbe(std::string_view text);
    std::optional<Result> AnswerUnit(std::string_view text);
    std::optional<Result> AnswerLockCheck(std::string_view text);
    /// A unit takes the turn to write, and the keys that it is likely to make, with its first write.
    void BeginUnit();
    void EndTransaction(bool commit);

    /// The first failure inside a unit ends its transaction at once, so that its locks and its turn to write are free.
    template <class Action>
    auto GuardUnit(Action action) -> decltype(action())
    {
        RequireOpenUnit();
        try
        {
            return action();
        }
        catch (const std::exception& error)
        {
            FailUnit(error.what());
            throw;
        }
    }
    /// Before its first write a unit holds nothing back, and its reads see what any other read sees. Inside a unit a
    /// read first sends the writes held back. One of them may have failed the unit: its next write or
    /// its end reports that, where the caller looks for the failure of a write, and until then the lost unit reads
    /// nothing.
    template <class Read>
    Result ReadInUnit(Read read)
    {
        if (m_unit == Unit::None || m_unit == Unit::Waiting)
            return read();
        try
        {
            if (m_unit == Unit::Open)
                m_engine->Flush();
        }
        catch (const Error& error)
        {
            FailUnit(error.what());
        }
        return m_unit == Unit::Failed ? Result() : GuardUnit(read);
    }
    void RequireOpenUnit() const;
    void FailUnit(std::string reason);

    struct Forgetting
    {
        Known& known;
        ~Forgetting() { known = {}; }
    };

    std::unique_ptr<Engine> m_engine;
    std::string m_user;
    bool m_installed;
    bool m_canWrite = false;
    Unit m_unit = Unit::None;
    std::string m_unitFailure;
    Known m_known;
    Integer m_keysPerTransaction = 0;
    bool m_placesAhead = false; ///< whether a unit has deleted, so that the next asks where the keys it relies on stand
    std::vector<Integer> m_outsideKeys; ///< that the last unit relied on
    std::optional<Locks> m_locks;
    std::unordered_map<std::string, std::string> m_translations;
    std::optional<Engine::RowWrite> m_keyInsert;
};

} // namespace pwk::dbclient
