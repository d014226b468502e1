#pragma once

#include "platform/dbclient/redor32.h"
#include "platform/dbclient/server/session.h"

#include <map>
#include <string_view>
#include <unordered_map>

namespace pwk {

/// A session, and what is left to fetch of its last request or call.
struct DBPROCESS
{
    struct Pending
    {
        std::string text;
        dbclient::Result result;
        std::optional<int> status; ///< of a procedure
        dbclient::Row outputs;

        bool announced = false;
        std::size_t rowNumber = 0; ///< from 1, and 0 before the first
        std::map<int, DBARG> bindings;
        std::vector<std::string> rowTexts;
        /// The last row format that a scan read, and its type codes: a request's rows share one.
        std::string format;
        std::vector<int> formatTypes;
        /// The row that a scan reads, whose room serves every row of the request.
        std::vector<dbclient::Field> fields;
    };

    /// The names that the text of a call gives: the procedure's, and its parameters' in their order, "@" included.
    struct CallNames
    {
        std::string procedure;
        std::vector<std::string> parameters;
    };
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    DBPROCESS(const dbclient::Server& server, const dbclient::Login& login) : session(server, login) {}

    dbclient::Session session;
    Pending pending;
    /// By the text of the call: a program makes the same few calls again and again.
    std::unordered_map<std::string, CallNames, TextHash, std::equal_to<>> callNames;
    DBIDLEHANDLER onIdle = nullptr;
    void* idleContext = nullptr;
};

namespace dbclient {

void ReportError(DBPROCESS* process, const std::exception& error);
void ReportWarning(DBPROCESS* process, const std::string& text);

/// The body of an entry point: no exception leaves the library. A failure is reported and answers 0.
template <class Action>
auto Guarded(DBPROCESS* process, Action action) -> decltype(action())
{
    try
    {
        return action();
    }
    catch (const std::exception& error)
    {
        ReportError(process, error);
        return {};
    }
}

} // namespace dbclient
} // namespace pwk
