#pragma once

#include "platform/dbclient/server/engine.h"

#include <string_view>

// The databases that a model can link to, as a plain text describes them.
namespace pwk::dbclient {

struct CatalogueColumn
{
    std::string name;
    std::string type;
    bool isOutput = false;
};

struct CatalogueResultSet
{
    std::string request; ///< the select list, the character 1, and the rest from "from" on
    std::string comment;
};

/// A table, or a procedure whose columns are its parameters.
struct CatalogueObject
{
    enum class Status
    {
        Specified,
        InProgress,
        Validated,
    };

    std::string name;
    Status status = Status::Validated;
    std::vector<CatalogueColumn> columns;
    std::vector<std::string> usedTables;
    std::vector<CatalogueResultSet> resultSets;
};

struct CatalogueDatabase
{
    std::string name;
    std::vector<CatalogueObject> tables;
    std::vector<CatalogueObject> procedures;
};

using Catalogue = std::vector<CatalogueDatabase>;

/// Throws an `Error` that begins with the number of the first bad line, one that is not UTF-8 among them. A message
/// quotes at most 200 characters of the text.
Catalogue ParseCatalogue(std::string_view text);

/// Makes each of these databases match its description, in one transaction. What keeps its name keeps its id, and
/// what did not change keeps its dates.
void ImportCatalogue(Engine& engine, const Catalogue& catalogue);

} // namespace pwk::dbclient
