#pragma once

#include "platform/dbclient/server/schema.h"

#include <span>
#include <string_view>

namespace pwk::dbclient {

/// What an update or a delete changes: rows of one table of a model, found by a condition that is one or more
/// equalities joined by "and". The first names a key of the table, or one that its rows are looked up by.
struct Written
{
    const Table* table;
    Integer key;
    /// The keys of the changed rows when the condition's key is not theirs, with the literals that it takes.
    std::string rows;
    std::vector<Value> literals;
};

/// Reads a request as the engine will run it, with the literals that stand for its $1, $2..., and throws an `Error`
/// unless the whole of it has this form, where key words and names have any case:
///
///     update TABLE set COLUMN = VALUE {, COLUMN = VALUE} where COLUMN = VALUE {and COLUMN = VALUE}
///     delete from TABLE where COLUMN = VALUE {and COLUMN = VALUE}
///
/// The table is one of a model's, and the columns are its own. A value is a literal or a whole number; a new value may
/// also be a column plus or minus a number, or that as a text: "cast(AttOrd + 10000 as text)". No key or link is set,
/// and the first condition names one by a whole number.
Written ReadWritten(std::string_view sql, std::span<const Value> literals);

/// Throws an `Error` when the rows belong to the catalogue, whose procedures keep their result sets among the texts
/// of elements.
void RequireModelRows(Engine& engine, const Written& written);

} // namespace pwk::dbclient
