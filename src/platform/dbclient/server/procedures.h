#pragma once

#include "platform/dbclient/server/session.h"

namespace pwk::dbclient {

/// The arguments of a call by name, without "@". A procedure leaves its outputs in them.
class Arguments
{
public:
    void Reserve(std::size_t count) { m_values.reserve(count); }
    void Add(std::string_view name, Value value) { m_values.emplace_back(name, std::move(value)); }
    bool Has(std::string_view name) const;
    /// Throws `Error` when the call did not name it.
    Value& operator[](std::string_view name);

private:
    std::vector<std::pair<std::string, Value>> m_values;
};

/// Runs a procedure of the repository as one transaction, and answers its return status. Throws a `Refusal` when the
/// rules forbid the call, and an `Error` when it cannot be made.
int CallProcedure(Session& session, std::string_view name, Arguments& arguments);

} // namespace pwk::dbclient
