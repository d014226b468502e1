/*
 * Runs a piece of work between the opening and closing of the workspace's progress window, and
 * turns a stop thrown from deep inside it into a false result. The progress calls throw when the
 * workspace answers false, while `Execute` and `Call` hand a failure back to their caller.
 * `ShowPhaseAfterReading` must set the reading counters before `ShowReading` advances them.
 */
#include "repository/exchange/exchange.h"

#include "model/project.h"
#include "model/workspace.h"
#include "repository/repository_connection.h"

#include <algorithm>

namespace pwk {
namespace {

struct Stopped
{
    // Tells `Run` whether a message is still due: a cancel has not been reported yet, a failure
    // has.
    bool byUser;
};

} // namespace

bool Exchange::Run(CMMOMT* project, const Kind& kind, const std::function<void(Exchange&)>& work)
{
    CDbConnect* connection = GetProjectConnection(project);
    const StateGuard running(project, kind.state);
    if (!connection || !running.Entered())
        return false;

    project->ReportMessage(kind.started, project, nullptr, project->GetName());
    CMMWorkspace* workspace = project->GetWorkspace();
    workspace->BeginProgress(ProgressKind::Copy);
    std::optional<Stopped> stopped;
    try
    {
        Exchange exchange(project, *connection);
        work(exchange);
    }
    catch (const Stopped& stop)
    {
        stopped = stop;
    }
    workspace->EndProgress();

    // A failure stays silent here, since `StopAt` or the server has already told of it.
    if (!stopped || stopped->byUser)
        project->ReportMessage(stopped ? Msg::ExchangeAborted : kind.completed, project, nullptr);
    return !stopped;
}

std::vector<RepositoryKey> Exchange::ReadIdList(const CMMBaseClass* element, const std::string& request)
{
    return SelectAs<RepositoryKey, RepositoryKey>(element, request);
}

bool Exchange::Execute(const std::string& request)
{
    const StateGuard call(m_project, ProjectState::Exchanging);
    return call.Entered() && m_connection.Execute(request);
}

std::optional<int> Exchange::Call(const char* procedure, std::vector<DbArgument> arguments)
{
    const StateGuard call(m_project, ProjectState::Exchanging);
    return call.Entered() ? m_connection.Call(procedure, std::move(arguments)) : std::nullopt;
}

void Exchange::ShowPhaseAfterReading(const CMMBaseClass* model, std::size_t passes, std::size_t requests,
                                     std::size_t stored)
{
    // At least one, as the pass arithmetic divides by it.
    m_readingPasses = std::max<std::size_t>(stored, 1);
    m_readingRequests = requests;
    m_requestsRead = m_readingPassesShown = 0;
    ShowPhase(model, passes + m_readingPasses);
    m_reading = true;
}

std::size_t Exchange::FirstRequestOf(std::size_t pass) const
{
    // Rounds up, to match the rounding down in `ShowReading`. With 7 requests in 3 passes the
    // passes begin at requests 0, 3 and 5, and so hold 3, 2 and 2.
    return (pass * m_readingRequests + m_readingPasses - 1) / m_readingPasses;
}

void Exchange::ShowReading()
{
    if (!m_reading)
        return;
    // The requests are spread evenly over the passes. One that was not announced stays in the last.
    const std::size_t pass = m_readingRequests == 0
                                 ? 0
                                 : std::min(m_requestsRead * m_readingPasses / m_readingRequests, m_readingPasses - 1);
    // One request may open several passes when there are more passes than requests. With 2
    // requests in 5 passes, the second opens passes 1 and 2, and pass 1 gets a total of 0.
    for (; m_readingPassesShown <= pass; ++m_readingPassesShown)
    {
        const std::size_t requests = FirstRequestOf(m_readingPassesShown + 1) - FirstRequestOf(m_readingPassesShown);
        Show(m_project->GetName(), 2, requests);
    }
    // Counted after its pass is worked out, so the first request is number 0.
    ++m_requestsRead;
    if (!m_project->GetWorkspace()->AdvanceProgress(m_project->GetName(), 3))
        throw Stopped{.byUser = true};
}

void Exchange::Show(const std::string& name, int level, std::size_t total)
{
    if (!m_project->GetWorkspace()->ShowProgress(name, level, static_cast<int>(total)))
        throw Stopped{.byUser = true};
}

void Exchange::Stop()
{
    throw Stopped{.byUser = false};
}

void Exchange::StopAt(const CMMBaseClass* element, Msg reason)
{
    element->ReportMessage(reason, element, nullptr, element->GetName());
    Stop();
}

} // namespace pwk
