#pragma once

#include <string>

namespace pwk::dbclient {

/// The first key of our advisory locks, "SVMM". A session's mark is the second key, drawn at random.
constexpr int AdvisoryClass = 0x53564D4D;

/// Puts the sessions and locks of a PostgreSQL repository behind functions of its owner, which act only for the
/// connection that calls them, makes the turn to write a row that only writers may lock, and keeps the keys and texts
/// of the catalogue's objects from every role but the owner. It can run again on a repository that has them, and
/// brings an older one up to date.
std::string GuardScript();

constexpr const char* UpgradeNeeded =
    "The repository was made by an earlier version: run 'pwk-repo init' to bring it up to date";

/// What a user's role gets in the repository's database: at most this many connections, and the server ends a
/// transaction left idle, or a wait for a lock, after these many seconds. The program's own connections wait for
/// their turn to write as long as their login's time-out, 30 seconds unless set, and end an idle transaction as
/// soon as a client of the user's own does.
constexpr int UserConnections = 10;
constexpr int UserIdleSeconds = 20;
constexpr int UserLockWaitSeconds = 5;

/// The rights of one role, quoted already, on a repository that `GuardScript` has guarded.
std::string RightsScript(const std::string& role, bool canWrite);
/// The limit and the time-outs of a user's role that is no superuser, both names quoted already.
std::string RoleSettingsScript(const std::string& role, const std::string& database);

} // namespace pwk::dbclient
