#include "platform/dbclient/server/value.h"

#include "platform/base/text.h"

namespace pwk::dbclient {

Integer Value::AsInteger() const
{
    if (const std::string* text = IfText())
        return ParseInteger(*text).value_or(0);
    return IsNull() ? 0 : std::get<Integer>(m_value);
}

std::string Value::AsText() const
{
    if (const std::string* text = IfText())
        return *text;
    return IsNull() ? std::string() : std::to_string(std::get<Integer>(m_value));
}

} // namespace pwk::dbclient
