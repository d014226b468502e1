#pragma once

#include "platform/dbclient/server/value.h"

#include <string_view>

namespace pwk::dbclient {

/// A request with its literals taken out, so that no rewrite can touch them, and so that requests which differ only
/// in their values share one prepared statement.
struct Request
{
    std::string shape; ///< with $1, $2... for the texts in quotes and the numbers after "= "
    std::vector<Value> literals;
};

/// Takes off the text the literal whose quotation mark it begins with. Inside, a doubled mark stands for itself.
std::string TakeQuoted(std::string_view& text);

Request SplitLiterals(std::string_view text);

/// The shape in the SQL that both engines speak. A select gets its first table's key as its last sort order.
std::string Translate(std::string_view shape);

} // namespace pwk::dbclient
