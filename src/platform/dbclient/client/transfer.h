#pragma once

#include "platform/dbclient/redor32.h"
#include "platform/dbclient/server/value.h"

#include <string_view>

// How values travel between the library and the caller's variables. An unknown type code throws `Error`.
namespace pwk::dbclient {

/// Copies as many whole characters as fit with their terminator.
void CopyText(std::string_view text, char* buffer, std::size_t size);

Value Load(const void* source, int type);
void Store(const Field& value, void* target, int type);
/// The value counts ticks since 1900.
DBDATETIME ToDateTime(const Field& value);

/// The type codes that a row format asks for.
std::vector<int> ParseRowFormat(std::string_view format);

} // namespace pwk::dbclient
