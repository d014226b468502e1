#include "repository/exchange/unit.h"

#include <ranges>

namespace pwk {

Unit::Unit(Exchange& exchange, const CMMBaseClass* element) : m_exchange(exchange), m_element(element)
{
    if (!m_exchange.Execute("begin transaction"))
        Fail();
    m_outer = m_exchange.OpenGivenKeys(&m_givenKeys);
}

Unit::~Unit()
{
    if (m_open)
        m_exchange.Execute("rollback transaction");
    m_exchange.OpenGivenKeys(m_outer);
    // In reverse, so that an element changed twice ends with the key that it had before the unit.
    for (const auto& [element, before] : std::views::reverse(m_givenKeys))
        element->SetRepositoryKey(before);
}

void Unit::Commit()
{
    m_open = false;
    if (!m_exchange.Execute("commit transaction"))
        Fail();
    m_givenKeys.clear();
}

void Unit::Fail() const
{
    m_element->ReportMessage(Msg::ExchangeFailedOn, m_element, nullptr, m_element->GetTypeName(), m_element->GetName());
    Exchange::Stop();
}

} // namespace pwk
