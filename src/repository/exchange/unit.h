#pragma once

#include "repository/exchange/exchange.h"

namespace pwk {

/// The writes of one element with its members, which the repository keeps or loses together: a save that stops or
/// dies at any moment leaves each element wholly old or wholly new. The keys that its writes gave the element and its
/// members are given back when it does not commit: their rows are gone, and the server may make the same keys again
/// for the next writer.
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
    Exchange::GivenKeys m_givenKeys; // until it commits
    Exchange::GivenKeys* m_outer = nullptr;
};

} // namespace pwk
