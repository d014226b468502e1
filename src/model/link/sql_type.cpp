/*
 * Translates type names between server, call token and client library, and picks the type of the
 * attribute that holds such a value. Both look-ups compare exact, case-sensitive names in fixed
 * tables and have a fallback, so neither reports failure.
 */
#include "model/link/sql_type.h"

#include <algorithm>

namespace pwk {
namespace {

// Project files store these names, oddities included.
constexpr SqlType kTypes[] = {
    {"bit", "SQLBIT", "DBBIT"},
    {"int", "SQLINT4", "DBINT"},
    {"char", "SQLCHAR", "DBCHAR256"},
    {"intn", "SQLINTN", "DBINT"},
    {"real", "SQLFLT8", "DBFLT8"},
    {"text", "SQLTEXT", ""},
    {"float", "SQLFLT4", "DBFLT4"},
    {"image", "SQLIMAGE", ""},
    {"money", "SQLMONEY", "DBMONEY"},
    {"nchar", "SQLCHAR", "DBCHAR256"},
    {"binary", "SQLBINARY", "DBBINARY256"},
    {"floatn", "SQLFLTN", "DBFLT4"},
    {"moneyn", "SQLMONEYN", "DBMONEY"},
    {"decimal", "SQLFLT8", "DBFLT8"},
    {"numeric", "SQLFLT8", "DBFLT8"},
    {"sysname", "SQLCHAR", "DBCHAR256"},
    {"tinyint", "SQLINT1", "DBTINYINT"},
    {"varchar", "SQLCHAR", "DBCHAR256"},
    {"datetime", "SQLDATETIME", "DBDATETIME"},
    {"datetimn", "SQLDATETIMN", "DBDATETIME"},
    {"decimaln", "SQLFLT8", "DBFLT8"},
    {"numericn", "SQLFLT8", "DBFLT8"},
    {"nvarchar", "SQLCHAR", "DBCHAR256"},
    {"smallint", "SQLINT2", "DBSMALLINT"},
    {"timestamp", "TIMETAMP", ""},
    {"varbinary", "SQLBINARY", "DBBINARY256"},
    {"smallmoney", "SQLMONEY4", "DBMONEY4"},
    {"smalldatetime", "SQLDATETIM4", "DBDATETIM4"},
};

} // namespace

SqlType MapSqlType(std::string_view name)
{
    // The first match wins, so the order of the table matters where library names repeat: "DBINT"
    // finds the "int" row with SQLINT4, not the later "intn" row.
    const auto* found =
        std::ranges::find_if(kTypes, [name](const SqlType& type) { return type.sql == name || type.library == name; });
    // The fallback's empty server name tells it from a known type.
    return found != std::end(kTypes) ? *found : SqlType{"", "SQLCHAR", "DBCHAR"};
}

std::string_view AttributeTypeFor(std::string_view libraryType)
{
    constexpr std::pair<std::string_view, std::string_view> kWrappers[] = {
        {"DBCHAR256", "CString"},      {"DBBINARY256", "CString"}, {"DBDATETIM4", "CDBDATETIM4"},
        {"DBDATETIME", "CDBDATETIME"}, {"DBMONEY", "CDBMONEY"},
    };
    const auto* found = std::ranges::find(kWrappers, libraryType, [](const auto& wrapper) { return wrapper.first; });
    // A type without a wrapper comes back as the caller's own view, as "DBINT" does, so the result
    // may live no longer than the argument's characters.
    return found != std::end(kWrappers) ? found->second : libraryType;
}

} // namespace pwk
