#pragma once

#include "repository/exchange/exchange.h"
#include "repository/exchange/stored_form.h"

#include <array>
#include <map>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace pwk {

/// What the repository holds of a project's details, read in a few requests for the whole project, so that an
/// exchange need not ask for each element's rows in turn.
class StoredCopy
{
public:
    enum class Reading
    {
        Strict,  ///< a request that fails ends the exchange
        Lenient, ///< a request that fails leaves that part unknown, so that a save writes it all
    };

    /// The number of its requests.
    static constexpr std::size_t kRequests = 8;

    /// The project's own row must be known.
    StoredCopy(Exchange& exchange, Reading reading);

    struct Layout
    {
        RepositoryKey system;
        std::int16_t number;
        std::array<std::string, 3> parts; ///< the three columns that hold the text
        bool plain;                       ///< whether the columns that the program does not use hold 0
    };

    /// Whether the stored lines of the text are those that a write would leave.
    bool HoldsText(RepositoryKey element, TextKind kind, std::string_view text) const;
    /// The text of the lines of block 1, up to the first gap.
    std::string GetText(RepositoryKey element, TextKind kind) const;

    /// Null when the element has no layout rows, or when they are unknown.
    const std::vector<Layout>* FindLayouts(RepositoryKey element) const;
    bool IsLayoutKnown() const { return m_layoutsKnown; }
    bool HoldsLayout(RepositoryKey element, RepositoryKey system, std::int16_t number, std::string_view text) const;

    /// Nothing when the element has no path of that type.
    std::optional<std::string> FindPath(RepositoryKey element, FileType type) const;
    bool HoldsPath(RepositoryKey element, FileType type, std::string_view path) const;

    /// Whether the attribute or operation may have a row of its link in the table, AttCol or OprSpr.
    bool MayHoldLink(std::string_view table, RepositoryKey member) const;

    struct Constraint
    {
        RepositoryKey key;
        std::string name;
    };
    /// The stored constraints of an element, which are always read in full.
    std::span<const Constraint> GetConstraints(RepositoryKey owner) const;

    /// The own row of an element, as the texts of the values that its save sends after the key.
    using ElementRow = std::vector<std::string>;
    void AddRow(RepositoryKey element, ElementRow values) { m_rows.insert_or_assign(element, std::move(values)); }
    /// Whether the element's stored row holds exactly these values.
    bool HoldsRow(RepositoryKey element, const ElementRow& values) const;
    /// The elements whose rows the save leaves as they are, since they hold what it would write.
    void Keep(RepositoryKey element) { m_kept.insert(element); }
    void Release(RepositoryKey element) { m_kept.erase(element); }
    bool IsKept(RepositoryKey element) const { return m_kept.contains(element); }

    /// Keeps the key of a stored row of the table that belongs to the owner.
    void AddChild(RepositoryKey owner, std::string_view table, RepositoryKey child);
    std::span<const RepositoryKey> GetChildren(RepositoryKey owner, std::string_view table) const;

private:
    using Lines = std::map<std::int16_t, std::string>;     // of block 1, by their numbers
    using TextKey = std::pair<RepositoryKey, std::string>; // the element, and the table and nature of the text

    template <class... Columns>
    static DbRows<Columns...> Fetch(Exchange& exchange, Reading reading, const std::string& request)
    {
        exchange.ShowReading();
        if (reading == Reading::Lenient)
            return exchange.TrySelect<Columns...>(request);
        return exchange.Select<Columns...>(exchange.GetProject(), request);
    }
    void ReadTexts(Exchange& exchange, Reading reading, const std::string& keys, std::string_view table);
    const Lines* FindLines(RepositoryKey element, TextKind kind) const;

    bool m_textsKnown = true;
    bool m_layoutsKnown = false;
    bool m_pathsKnown = false;
    std::map<TextKey, Lines> m_texts;
    std::unordered_map<RepositoryKey, std::vector<Layout>> m_layouts;
    std::map<std::pair<RepositoryKey, std::int16_t>, std::string> m_paths;
    std::map<std::pair<RepositoryKey, std::string>, std::vector<RepositoryKey>> m_children;
    std::unordered_map<RepositoryKey, std::vector<Constraint>> m_constraints;
    std::optional<std::set<std::pair<std::string, RepositoryKey>>> m_links;
    std::unordered_map<RepositoryKey, ElementRow> m_rows;
    std::unordered_set<RepositoryKey> m_kept;
};

/// A request for the keys of the elements of the project that can have constraints, to go inside "in (...)".
std::string ConstraintOwnerKeys(RepositoryKey project);
/// A request for the keys of all elements of the project that have texts, to go inside "in (...)".
std::string ProjectElementKeys(RepositoryKey project);

} // namespace pwk
