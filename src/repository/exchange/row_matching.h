#pragma once

#include "repository/exchange/stored_form.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <unordered_map>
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
        : m_rows(rows), m_elements(elements.begin(), elements.end()), m_matched(m_elements.size(), false)
    {
        // Most owners have a few elements, which are looked through sooner than put in a table.
        constexpr std::size_t kFewElements = 16;
        if (m_elements.size() <= kFewElements)
        {
            for (Row& row : rows)
            {
                const auto found = std::ranges::find_if(
                    m_elements, [&row](const Element* element) { return element->GetRepositoryKey() == row.key; });
                if (found != m_elements.end())
                    Pair(row, static_cast<std::size_t>(found - m_elements.begin()));
            }
            return;
        }
        std::unordered_map<RepositoryKey, std::size_t> byKey;
        for (std::size_t element = 0; element < m_elements.size(); ++element)
            byKey.emplace(m_elements[element]->GetRepositoryKey(), element);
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
        std::unordered_map<std::string_view, std::vector<std::size_t>> byName;
        for (std::size_t element = 0; element < m_elements.size(); ++element)
        {
            if (!m_matched[element])
                byName[StoredName(m_elements[element])].push_back(element);
        }
        if (byName.empty())
            return;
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
        {
            for (std::size_t element = 0; !row.element && element < m_elements.size(); ++element)
                MatchOne(row, element, fits);
        }
    }

    std::vector<Element*> GetUnmatched() const
    {
        std::vector<Element*> unmatched;
        for (std::size_t element = 0; element < m_elements.size(); ++element)
        {
            if (!m_matched[element])
                unmatched.push_back(m_elements[element]);
        }
        return unmatched;
    }

private:
    template <class Fits>
    void MatchAmong(Row& row, std::span<const std::size_t> candidates, Fits& fits)
    {
        for (auto next = candidates.begin(); !row.element && next != candidates.end(); ++next)
            MatchOne(row, *next, fits);
    }

    template <class Fits>
    void MatchOne(Row& row, std::size_t element, Fits& fits)
    {
        if (!m_matched[element] && fits(row, m_elements[element]))
            Pair(row, element);
    }

    void Pair(Row& row, std::size_t element)
    {
        row.element = m_elements[element];
        row.element->SetRepositoryKey(row.key);
        m_matched[element] = true;
    }

    std::vector<Row>& m_rows;
    std::vector<Element*> m_elements;
    std::vector<bool> m_matched; // by the place of the element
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

/// The elements of the rows, in their order.
template <class Row>
auto ElementsOf(const std::vector<Row>& rows)
{
    std::vector<decltype(Row::element)> elements;
    elements.reserve(rows.size());
    for (const Row& row : rows)
        elements.push_back(row.element);
    return elements;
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
