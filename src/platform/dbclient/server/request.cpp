#include "platform/dbclient/server/request.h"

#include "platform/base/string_tool.h"
#include "platform/base/text.h"
#include "platform/dbclient/server/schema.h"

#include <fmt/core.h>

#include <algorithm>

namespace pwk::dbclient {
namespace {

using CStringTool::CutToken;
using CStringTool::ReplaceAll;

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != text.npos;
}

Integer TakeNumber(std::string_view& text)
{
    const Integer number = ParseInteger(text).value_or(0);
    while (!text.empty() && IsAsciiDigit(text.front()))
        text.remove_prefix(1);
    return number;
}

std::string RewriteOuterJoin(std::string sql)
{
    constexpr std::string_view Condition = " and A.IdAtt *= AD.IdAtt and A.IdCls *= AD.IdCls";
    if (!Contains(sql, Condition))
        return sql;
    sql = ReplaceAll(ReplaceAll(sql, Condition, ""), ", AttDef AD", "");
    return ReplaceAll(sql, "from Att A", "from Att A left join AttDef AD on A.IdAtt = AD.IdAtt and A.IdCls = AD.IdCls");
}

std::string OrderByKey(std::string sql)
{
    std::string_view rest = sql;
    const std::string_view selected = CutToken(rest, " from ");
    if (Contains(selected, "(") || Contains(selected, " distinct ") || Contains(rest, " group by "))
        return sql;
    rest = CutToken(rest, ",");
    const Table* table = FindTable(CutToken(rest, " "));
    if (!table)
        return sql;

    const std::string_view next = CutToken(rest, " ");
    const std::string qualifier(next.empty() || next == "where" || next == "order" ? table->name : next);
    for (const Column& column : table->key)
        sql += fmt::format("{}{}.{}", Contains(sql, " order by ") ? ", " : " order by ", qualifier, column.name);
    return sql;
}

} // namespace

std::string TakeQuoted(std::string_view& text)
{
    const char quote = text.front();
    std::string literal;
    for (;;)
    {
        const auto end = text.find(quote, 1);
        if (end == text.npos)
            throw Error("a quotation mark is not closed");
        literal += text.substr(1, end - 1);
        text.remove_prefix(end + 1);
        if (!text.starts_with(quote))
            return literal;
        literal += quote;
    }
}

Request SplitLiterals(std::string_view text)
{
    Request request;
    while (!text.empty())
    {
        if (text.front() == '\'' || text.front() == '"')
            request.literals.emplace_back(TakeQuoted(text));
        else if (IsAsciiDigit(text.front()) && request.shape.ends_with("= "))
            request.literals.emplace_back(TakeNumber(text));
        else
        {
            // What stands up to the next quotation mark or digit is shape.
            const std::size_t plain =
                std::max<std::size_t>(1, std::min(text.find_first_of("'\"0123456789", 1), text.size()));
            request.shape += text.substr(0, plain);
            text.remove_prefix(plain);
            continue;
        }
        request.shape += '$' + std::to_string(request.literals.size());
    }
    return request;
}

std::string Translate(std::string_view shape)
{
    std::string sql = ReplaceAll(shape, "delete SVMM..", "delete from ");
    sql = ReplaceAll(sql, "SVMM..", "");
    sql = ReplaceAll(sql, "convert(varchar, AttOrd + 10000)", "cast(AttOrd + 10000 as text)");
    sql = RewriteOuterJoin(std::move(sql));
    return sql.starts_with("select ") ? OrderByKey(std::move(sql)) : sql;
}

} // namespace pwk::dbclient
