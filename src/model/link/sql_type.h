#pragma once

#include <string_view>

namespace pwk {

/// One type, as the server names it, as a call announces it, and as the client library declares it.
struct SqlType
{
    std::string_view sql;
    std::string_view token;
    std::string_view library;
};

/// Takes the server's name or the library's. An unknown type is a character.
SqlType MapSqlType(std::string_view name);

/// The type of an attribute that holds a value of the library's type.
std::string_view AttributeTypeFor(std::string_view libraryType);

} // namespace pwk
