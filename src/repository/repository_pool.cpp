/*
 * Keeps the open connections in slots and fills an empty slot on demand: it binds the client
 * library, runs the login, checks the repository and finds the user there, then stores the
 * connection and hands its details to the asking project. A connection reaches its slot after
 * these checks have passed, so a failed attempt leaves the slots as they were. Date conversion
 * borrows slot 0 through g_default, and the workspace constructor creates the pool.
 */
#include "repository/repository_pool.h"

#include "model/link/date_record.h"
#include "model/link/lock_list.h"
#include "model/project.h"
#include "model/root.h"
#include "model/static/static_model.h"
#include "model/workspace.h"
#include "platform/base/profile.h"
#include "platform/base/text.h"
#include "repository/db_library.h"
#include "repository/repository_connection.h"

#include <algorithm>

namespace pwk {
namespace {

constexpr const char* kPreferences = "Preference Setting";
constexpr int kConnectionSlots = 7;
constexpr std::size_t kLongestHostName = 128;

/// For the date values, which need a connection but know no project.
PWKDBLink* g_default = nullptr;

void ForgetKeys(CMMOMT& project)
{
    project.SetRepositoryKey(0);
    for (CMMSystem* system : project.GetStaticModel()->GetSystemList())
    {
        system->SetRepositoryKey(0);
        for (CMMObject* object : system->GetObjects())
            object->SetRepositoryKey(0);
    }
}

// The server names are compared before the old one is overwritten. A project last used on server A
// and now on B has its keys set to 0; one with no server yet keeps its keys.
void HandOver(const CPwkDbConnect& connection, int index, CMMOMT& project)
{
    // On another server the same keys name strangers' rows.
    if (!project.GetRepositoryServer().empty() && project.GetRepositoryServer() != connection.GetCredentials().server)
        ForgetKeys(project);
    project.SetConnectionIndex(index);
    project.SetRepositoryServer(connection.GetCredentials().server);
    project.SetRepositoryUser(connection.GetCredentials().user);
    project.SetRepositoryPassword(connection.GetCredentials().password);
    project.GetUserRights()->SetGrantType(connection.GetGrantType());
}

} // namespace

PWKDBLink::PWKDBLink(CMMWorkspace& workspace, int slots)
    : m_workspace(workspace), m_libraryPath(DefaultDbLibraryPath()), m_slots(static_cast<std::size_t>(slots))
{
    g_default = this;
}

PWKDBLink::~PWKDBLink()
{
    // A link created later may have taken over g_default, and then keeps it.
    if (g_default == this)
        g_default = nullptr;
    // Each connection was given a shared pointer to the library, so the connections go first, then
    // the pool's own pointer, and the DLL is unbound last.
    m_slots.clear();
    m_library.reset();
    UnbindDbcDll();
}

CPwkDbConnect* PWKDBLink::GetConnection(int& index, CMMOMT* asking)
{
    if (CPwkDbConnect* open = GetSlot(index))
        return open;

    const CMMOMT* told = asking ? asking : m_workspace.GetRoot()->GetCurrentProject();
    // Binding is tried while no slot is filled; an open connection means that it has already
    // succeeded.
    if (CountOpen() == 0 && BindDbcDll(m_libraryPath) < 1)
    {
        if (told)
            told->ReportMessage(Msg::FileNotFound, nullptr, nullptr, "REDOR32.DLL");
        return nullptr;
    }
    m_library = CDBLibrary::Start(m_workspace);

    // With slots 0 and 1 taken, kAnySlot gives 2. With all 7 taken it gives -1, HasSlot fails and
    // no login opens.
    const int slot = index == kAnySlot ? FindFreeSlot() : index;
    std::unique_ptr<CPwkDbConnect> connection = HasSlot(slot) ? Login() : nullptr;
    if (!connection)
        return nullptr;
    if (!connection->CheckRepository(told) || !connection->LoginRepositoryUser())
    {
        connection->Close();
        // The caller's next request with this index then looks for a free slot.
        index = kAnySlot;
        if (told)
            told->ReportMessage(Msg::RepositoryAccessError, nullptr, nullptr);
        return nullptr;
    }

    index = slot;
    m_slots[slot] = std::move(connection);
    if (asking)
        HandOver(*m_slots[slot], slot, *asking);
    return GetSlot(slot);
}

std::unique_ptr<CPwkDbConnect> PWKDBLink::Login()
{
    const Profile shared = Profile::Shared();
    const std::string hostName(FirstCharacters(shared.GetText("Global", "hostname", "unknown"), kLongestHostName));
    Profile preferences = Profile::Application();
    auto connection = std::make_unique<CPwkDbConnect>(m_library, m_workspace);

    LoginRequest request;
    request.server = preferences.GetText(kPreferences, "Server name");
    request.user = preferences.GetText(kPreferences, "User Name");
    request.timeoutSeconds = shared.GetInt("Global", "time_out", request.timeoutSeconds);
    // Both lambdas capture locals of this function by reference, so the request must not be used
    // after it returns.
    request.listServers = [&] { return connection->ListServers(); };
    request.connect = [&](const LoginRequest& entered) {
        return connection->Open({entered.server, entered.user, entered.password}, hostName, entered.timeoutSeconds);
    };
    if (!m_workspace.GetHost().Login(request))
        return nullptr;

    // Reached after a successful login but before the repository check, so the names are
    // remembered even for a server that turns out to have no repository.
    preferences.SetText(kPreferences, "Server name", request.server);
    preferences.SetText(kPreferences, "User name", request.user);
    return connection;
}

CPwkDbConnect* PWKDBLink::OpenDbConnect()
{
    int index = 0;
    return GetConnection(index);
}

CPwkDbConnect* PWKDBLink::GetSlot(int index) const
{
    return HasSlot(index) ? m_slots[index].get() : nullptr;
}

void PWKDBLink::CloseConnection(int index)
{
    if (!GetSlot(index))
        return;
    // Moved out first, so the slot is already empty while the locks are dropped; the object itself
    // lives until this function ends.
    const std::unique_ptr<CPwkDbConnect> connection = std::move(m_slots[index]);
    m_workspace.GetLockInfoList().Drop(*connection);
    connection->Close();
}

int PWKDBLink::FindFreeSlot() const
{
    const auto free = std::ranges::find_if(m_slots, std::logical_not());
    return free != m_slots.end() ? static_cast<int>(free - m_slots.begin()) : kAnySlot;
}

int PWKDBLink::CountOpen() const
{
    return static_cast<int>(std::ranges::count_if(m_slots, [](const auto& slot) { return slot != nullptr; }));
}

bool CDBDATEREC::FromDateTime(DBDATETIME value)
{
    // This can open a login when slot 0 is empty. Without a connection the result is false.
    const CPwkDbConnect* connection = g_default ? g_default->OpenDbConnect() : nullptr;
    return connection && connection->CrackDate(m_fields, value);
}

CMMWorkspace::CMMWorkspace(CMMPWK& root, Host& host)
    : m_root(root), m_host(host), m_locks(std::make_unique<CMMLockInfoList>()),
      m_dbLink(std::make_unique<PWKDBLink>(*this, kConnectionSlots))
{}

CMMWorkspace::~CMMWorkspace() = default;

} // namespace pwk
