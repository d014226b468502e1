#pragma once

#include "platform/dbclient/server/engine.h"

namespace pwk::dbclient {

/// Makes an empty repository without users. False when there is one already, which is then brought up to date.
bool InitRepository(const Server& server, const Login& administrator);

/// Throws `Error` when the repository is not set up.
std::unique_ptr<Engine> OpenForAdministration(const Server& server, const Login& administrator);

/// Adds the user, or changes the password and the rights of one who exists.
void AddUser(Engine& engine, const Account& account);

} // namespace pwk::dbclient
