#pragma once

#include "repository/exchange/stored_form.h"

#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pwk {

/// What every row read has: its key and name, and the element that stands for it, if one does.
template <class Element>
struct StoredRow
{
    RepositoryKey key;
    std::string name;
    Element* element = nullptr;
};

/// Pairs rows with the elements of one owner. No element is given to two rows, so overloads stay apart.
template <class Row, class Element>
class RowMatcher
{
public:
    /// Pairs those that have the same key.
    template <class Elements>
    RowMatcher(std::vector<Row>& rows, const Elements& elements)
        : m_rows(rows), m_elements(elements.begin(), elements.end())
    {
        std::unordered_map<RepositoryKey, Element*> byKey;
        for (Element* element : m_elements)
            byKey.emplace(element->GetRepositoryKey(), element);
        for (Row& row : rows)
        {
            if (const auto found = byKey.find(row.key); found != byKey.end())
                Pair(row, found->second);
        }
    }

    /// Gives each row that is left the first free element of its name which `fits` it.
    template <class Fits>
    void MatchByName(Fits fits)
    {
        std::unordered_map<std::string_view, std::vector<Element*>> byName;
        for (Element* element : GetUnmatched())
            byName[StoredName(element)].push_back(element);
        for (Row& row : m_rows)
        {
            if (const auto found = byName.find(row.name); found != byName.end())
                MatchAmong(row, found->second, fits);
        }
    }
    void MatchByName()
    {
        MatchByName([](const Row&, const Element*) { return true; });
    }
    /// The same, whatever the names.
    template <class Fits>
    void Match(Fits fits)
    {
        for (Row& row : m_rows)
            MatchAmong(row, m_elements, fits);
    }

    std::vector<Element*> GetUnmatched() const
    {
        std::vector<Element*> unmatched = m_elements;
        std::erase_if(unmatched, [this](const Element* element) { return m_matched.contains(element); });
        return unmatched;
    }

private:
    template <class Fits>
    void MatchAmong(Row& row, std::span<Element* const> candidates, Fits& fits)
    {
        for (auto next = candidates.begin(); !row.element && next != candidates.end(); ++next)
        {
            if (!m_matched.contains(*next) && fits(row, *next))
                Pair(row, *next);
        }
    }

    void Pair(Row& row, Element* element)
    {
        row.element = element;
        element->SetRepositoryKey(row.key);
        m_matched.insert(element);
    }

    std::vector<Row>& m_rows;
    std::vector<Element*> m_elements;
    std::unordered_set<const Element*> m_matched;
};

template <class Row, class Elements>
RowMatcher(std::vector<Row>&, const Elements&) -> RowMatcher<Row, std::remove_pointer_t<decltype(Row::element)>>;

/// Gives the paired elements their rows' names, and the other rows a new element, where `create` makes one.
/// Rows that are still without an element are dropped.
template <class Row, class Create>
void RenameOrCreate(std::vector<Row>& rows, Create create)
{
    // A name may be held by an element that has yet to give it up, so the second round settles the first one's clashes.
    for (int round = 0; round < 2; ++round)
    {
        for (Row& row : rows)
        {
            if (row.element && StoredName(row.element) != row.name)
                row.element->SetName(row.name);
        }
    }
    for (Row& row : rows)
    {
        if (row.element)
            continue;
        row.element = create(row);
        if (row.element)
            row.element->SetRepositoryKey(row.key);
    }
    std::erase_if(rows, [](const Row& row) { return !row.element; });
}

/// Makes an owner's elements those of the rows, pairing them by key and then by name.
template <class Row, class Elements, class Remove, class Create>
void Reconcile(std::vector<Row>& rows, const Elements& elements, Remove remove, Create create)
{
    RowMatcher matcher(rows, elements);
    matcher.MatchByName();
    for (auto* missing : matcher.GetUnmatched())
        remove(missing);
    RenameOrCreate(rows, create);
}

} // namespace pwk
