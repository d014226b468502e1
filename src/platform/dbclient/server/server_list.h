#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pwk::dbclient {

/// A section "[Server name]" of sv.ini: either a SQLite file, or a PostgreSQL host, port and database.
struct Server
{
    std::string name;
    std::string file;
    std::string host;
    std::string port;
    std::string database;
};

/// "local" comes first, and is a file in the user's data folder unless sv.ini says otherwise.
std::vector<Server> ListServers();

/// Throws `Error` for a name that is not listed.
Server FindServer(std::string_view name);

} // namespace pwk::dbclient
