#include "repository/exchange/unit.h"

namespace pwk {

Unit::Unit(Exchange& exchange, const CMMBaseClass* element) : m_exchange(exchange), m_element(element)
{
    if (!m_exchange.Execute("begin transaction"))
        Fail();
}

Unit::~Unit()
{
    if (m_open)
        m_exchange.Execute("rollback transaction");
}

void Unit::Commit()
{
    m_open = false;
    if (!m_exchange.Execute("commit transaction"))
        Fail();
}

void Unit::Fail() const
{
    m_element->ReportMessage(Msg::ExchangeFailedOn, m_element, nullptr, m_element->GetTypeName(), m_element->GetName());
    Exchange::Stop();
}

} // namespace pwk
