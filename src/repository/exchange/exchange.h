#pragma once

#include "model/element.h"
#include "repository/db_connect.h"

#include <functional>
#include <utility>
#include <vector>

namespace pwk {

class StoredCopy;

/// One save or load of a whole project: its connection and its progress window. The first failure ends it, by an
/// exception that only `Run` catches, so that no step can go on with half an answer.
class Exchange
{
public:
    struct Kind
    {
        StateFlags state;
        Msg started;
        Msg completed;
    };

    /// Logs in if need be. False when that, or the work, fails or is cancelled.
    static bool Run(CMMOMT* project, const Kind& kind, const std::function<void(Exchange&)>& work);

    CMMOMT* GetProject() const { return m_project; }
    /// What the repository held of the project's details when the exchange began, if that has been read.
    StoredCopy* GetStoredCopy() const { return m_stored; }
    void SetStoredCopy(StoredCopy* stored) { m_stored = stored; }

    /// The rows of a request on behalf of an element. A refusal ends the exchange with a message about that element.
    template <class... Columns>
    std::vector<std::tuple<Columns...>> Select(const CMMBaseClass* element, const std::string& request)
    {
        const StateGuard call(element, ProjectState::Exchanging);
        DbRows<Columns...> rows = call.Entered() ? m_connection.Select<Columns...>(request) : std::nullopt;
        if (!rows)
            StopAt(element, Msg::TargetNotFound);
        return std::move(*rows);
    }
    /// The same, with nothing when the request is refused.
    template <class... Columns>
    DbRows<Columns...> TrySelect(const std::string& request)
    {
        const StateGuard call(m_project, ProjectState::Exchanging);
        return call.Entered() ? m_connection.Select<Columns...>(request) : std::nullopt;
    }
    /// The same, with each row made into a record of those columns.
    template <class Record, class... Columns>
    std::vector<Record> SelectAs(const CMMBaseClass* element, const std::string& request)
    {
        std::vector<Record> records;
        for (auto& row : Select<Columns...>(element, request))
            records.push_back(std::make_from_tuple<Record>(std::move(row)));
        return records;
    }
    std::vector<RepositoryKey> ReadIdList(const CMMBaseClass* element, const std::string& request);

    bool Execute(const std::string& request);
    /// The return status, or nothing when the call could not be made.
    std::optional<int> Call(const char* procedure, std::vector<DbArgument> arguments);

    // The static model is the phase of the progress window, each system, class and association a pass, and each of
    // them and each of their members a step. The user's Cancel ends the exchange at the next step.
    void ShowPhase(const CMMBaseClass* model, std::size_t passes) { Show(model->GetName(), 1, passes); }
    /// The same with passes first for the requests that read the stored copy, which weigh as much as the `stored`
    /// elements whose rows they read. These requests are no element's steps: each moves the bar and lets the user
    /// cancel, but makes no pause.
    void ShowPhaseAfterReading(const CMMBaseClass* model, std::size_t passes, std::size_t requests, std::size_t stored);
    void ShowReading();
    /// `steps` counts the element's own and those of its members.
    void ShowPass(const CMMBaseClass* element, std::size_t steps)
    {
        m_reading = false;
        Show(element->GetName(), 2, steps);
    }
    void ShowStep(const CMMBaseClass* element) { Show(element->GetName(), 3, 1); }

    /// The elements whose keys the writes of the open unit have changed, each with the key that it had before.
    using GivenKeys = std::vector<std::pair<CMMBaseClass*, RepositoryKey>>;
    /// Makes `keys` the list of the open unit, and gives back the list of the unit that was open before.
    GivenKeys* OpenGivenKeys(GivenKeys* keys) { return std::exchange(m_givenKeys, keys); }
    /// A key that a write has just given the element. Outside a unit each write keeps its row at once.
    void NoteKeyGiven(CMMBaseClass* element, RepositoryKey before)
    {
        if (m_givenKeys)
            m_givenKeys->emplace_back(element, before);
    }

    /// For a failure of which the server's own message tells.
    [[noreturn]] static void Stop();
    /// With a message whose argument is the element's name.
    [[noreturn]] static void StopAt(const CMMBaseClass* element, Msg reason);

private:
    Exchange(CMMOMT* project, CDbConnect& connection) : m_project(project), m_connection(connection) {}

    void Show(const std::string& name, int level, std::size_t total);
    /// The first of the reading's requests that falls into its pass.
    std::size_t FirstRequestOf(std::size_t pass) const;

    CMMOMT* m_project;
    CDbConnect& m_connection;
    StoredCopy* m_stored = nullptr;
    GivenKeys* m_givenKeys = nullptr;
    bool m_reading = false;
    std::size_t m_readingPasses = 0;
    std::size_t m_readingRequests = 0;
    std::size_t m_requestsRead = 0;
    std::size_t m_readingPassesShown = 0;
};

} // namespace pwk
