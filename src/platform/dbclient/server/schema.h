#pragma once

#include "platform/dbclient/server/engine.h"

#include <string_view>

namespace pwk::dbclient {

constexpr const char* SchemaVersion = "1";

struct Column
{
    enum Kind
    {
        Number,
        Text,
        Key,  ///< the row goes when this key is deleted
        Link, ///< a key that rows are looked up by
    };

    const char* name;
    Kind kind = Number;
};

/// A table of elements or of their details. Its first key column is the key that a row belongs to.
struct Table
{
    std::string_view name;
    std::vector<Column> key;
    std::vector<Column> values;
    /// What the databases that models link to hold, which `pwk-repo import` writes and nothing else.
    bool catalogue = false;

    /// The key columns, then the others.
    std::vector<Column> Columns() const;
    /// Inserts or replaces one row, whose columns are the arguments.
    std::string WriteStatement() const;
    /// Inserts one row that cannot be there yet, as it is written under a key that was just made.
    std::string InsertStatement() const;
};

/// Null for a name that is not one of them. Case is ignored.
const Table* FindTable(std::string_view name);

/// The tables of the catalogue, and those whose rows belong to a key of any kind: texts, paths and layouts.
std::vector<std::string_view> CatalogueTables();
std::vector<std::string_view> ObjectDetailTables();

/// A column that holds a key of Keys, whose row goes when that key is deleted.
struct KeyReference
{
    std::string_view table;
    std::string_view column;
};

/// Every such column: Keys.IdOwn, then each column of kind `Column::Key` of the tables above.
std::vector<KeyReference> KeyReferences();

/// What makes every table and index: those above, and those of the keys, users, sessions, locks and version.
std::vector<std::string> SchemaStatements(const Engine::Dialect& dialect);

} // namespace pwk::dbclient
