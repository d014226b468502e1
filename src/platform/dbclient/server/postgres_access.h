#pragma once

#include <string>

namespace pwk::dbclient {

/// The first key of our advisory locks, "SVMM". A session's mark is the second key, drawn at random.
constexpr int AdvisoryClass = 0x53564D4D;

/// Puts the sessions and locks of a PostgreSQL repository behind functions of its owner, which act only for the
/// connection that calls them, and makes the turn to write a row that only writers may lock. It can run again on a
/// repository that has them, and brings an older one up to date.
std::string GuardScript();

constexpr const char* UpgradeNeeded =
    "The repository was made by an earlier version: run 'pwk-repo init' to bring it up to date";

/// The rights of one role, quoted already, on a repository that `GuardScript` has guarded.
std::string RightsScript(const std::string& role, bool canWrite);

} // namespace pwk::dbclient
