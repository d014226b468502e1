#pragma once

#include "repository/exchange/exchange.h"

namespace pwk {

/// The writes of one element with its members, which the repository keeps or loses together: a save that stops or
/// dies at any moment leaves each element wholly old or wholly new.
class Unit
{
public:
    Unit(Exchange& exchange, const CMMBaseClass* element);
    ~Unit();
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    void Commit();

private:
    [[noreturn]] void Fail() const;

    Exchange& m_exchange;
    const CMMBaseClass* m_element;
    bool m_open = true;
};

} // namespace pwk
