/*
 * Sets up a repository and its users: each change runs in a transaction on the engine and commits
 * as its last step, so a throw midway leaves it uncommitted.
 */
#include "platform/dbclient/server/setup.h"

#include "platform/dbclient/server/schema.h"

#include <fmt/core.h>

namespace pwk::dbclient {

bool InitRepository(const Server& server, const Login& administrator)
{
    const auto engine = OpenEngine(server, administrator, Purpose::Create);
    Transaction transaction(*engine);
    if (engine->IsInstalled())
    {
        engine->UpgradeSchema();
        transaction.Commit();
        return false;
    }
    engine->CreateSchema(SchemaStatements(engine->GetDialect()));
    transaction.Commit();
    return true;
}

std::unique_ptr<Engine> OpenForAdministration(const Server& server, const Login& administrator)
{
    auto engine = OpenEngine(server, administrator, Purpose::Administer);
    // On SQLite a missing file opens as an empty database in memory, so a repository that is not
    // there shows up here and not as a failure to open.
    if (!engine->IsInstalled())
        throw Error(fmt::format("Server '{}' has no repository: run 'pwk-repo init' first", server.name));
    return engine;
}

void AddUser(Engine& engine, const Account& account)
{
    if (account.name.empty())
        throw Error("A user needs a name");
    Transaction transaction(engine);
    engine.Run("insert into Usr (UsrNam, OpeGrtTyp) values ($1, $2) "
               "on conflict (UsrNam) do update set OpeGrtTyp = excluded.OpeGrtTyp",
               {account.name, account.canWrite ? 1 : 0});
    // This needs the row above, since on SQLite it updates the password by name; an empty password
    // keeps the stored one.
    engine.SetAccount(account);
    transaction.Commit();
}

} // namespace pwk::dbclient
