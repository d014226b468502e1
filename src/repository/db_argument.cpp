#include "repository/db_argument.h"

#include "platform/base/string_tool.h"

#include <type_traits>

namespace pwk {

DBARG DbArgument::ToPair()
{
    static constexpr DBTYPE kCodes[] = {SQLINT4, SQLINT2, SQLINT1, SQLDATETIM4, SQLCHAR};
    const int code = IsOutput() ? -kCodes[m_value.index()] : kCodes[m_value.index()];
    if (auto* text = std::get_if<std::string>(&m_value))
    {
        if (IsOutput())
            text->assign(DbTextSize, '\0');
        return {text->data(), code};
    }
    return {std::visit([](auto& value) -> void* { return &value; }, m_value), code};
}

std::optional<std::int64_t> DbArgument::FindNumber() const
{
    return std::visit(
        [](const auto& value) -> std::optional<std::int64_t> {
            if constexpr (std::is_integral_v<std::decay_t<decltype(value)>>)
                return value;
            else
                return std::nullopt;
        },
        m_value);
}

void DbArgument::Deliver() const
{
    if (const auto* text = std::get_if<std::string*>(&m_target))
    {
        const std::string& buffer = std::get<std::string>(m_value);
        (*text)->assign(buffer, 0, buffer.find('\0'));
    }
    else if (const auto* number = std::get_if<std::int32_t*>(&m_target))
        **number = std::get<std::int32_t>(m_value);
    else if (const auto* word = std::get_if<std::int16_t*>(&m_target))
        **word = std::get<std::int16_t>(m_value);
}

std::string SqlLiteral(std::string_view text)
{
    return "'" + CStringTool::ReplaceAll(text, "'", "''") + "'";
}

} // namespace pwk
