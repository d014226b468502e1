#include "platform/dbclient/server/server_list.h"

#include "platform/base/path.h"
#include "platform/base/profile.h"
#include "platform/base/string_tool.h"
#include "platform/base/text.h"
#include "platform/dbclient/server/value.h"

#include <fmt/core.h>

namespace pwk::dbclient {

std::vector<Server> ListServers()
{
    constexpr std::string_view Heading = "Server ";
    std::vector<Server> servers{{"local", JoinPath(DataFolder(), "repository.db")}};

    const Profile profile = Profile::Shared();
    for (const std::string& section : profile.Sections())
    {
        if (!EqualsIgnoringCase(section.substr(0, Heading.size()), Heading))
            continue;
        Server server{std::string(CStringTool::Trim(section).substr(Heading.size())),
                      AbsolutePath(profile.GetText(section, "File"), SettingsFolder()),
                      profile.GetText(section, "Host"), profile.GetText(section, "Port", "5432"),
                      profile.GetText(section, "Database", "svmm")};
        if (server.file.empty() && server.host.empty())
            continue;
        if (EqualsIgnoringCase(server.name, servers.front().name))
            servers.front() = std::move(server);
        else
            servers.push_back(std::move(server));
    }
    return servers;
}

Server FindServer(std::string_view name)
{
    for (Server& server : ListServers())
    {
        if (EqualsIgnoringCase(server.name, name))
            return std::move(server);
    }
    throw Error(fmt::format("{} lists no server '{}'", JoinPath(SettingsFolder(), "sv.ini"), name));
}

} // namespace pwk::dbclient
