#pragma once

#include "repository/db_argument.h"
#include "repository/exchange/exchange.h"
#include "repository/exchange/stored_form.h"

#include <array>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace pwk {

/// The stored classes and associations of a project, cut into pieces for the requests that read a kind of row of
/// the whole project. Each such request is made once for each piece, with a step of the progress window, so that the
/// window keeps moving and a Cancel takes effect however large the project is.
class StoredPieces
{
public:
    /// About as many classes as one request reads in a twentieth of a second, with their members.
    static constexpr std::size_t kClassesPerPiece = 400;
    static constexpr std::size_t kAssociationsPerPiece = 1000;

    StoredPieces(RepositoryKey project, std::vector<RepositoryKey> classes, std::vector<RepositoryKey> associations);

    RepositoryKey GetProject() const { return m_project; }
    /// At least one, which also holds the project's own rows.
    std::size_t Count() const { return m_count; }

    /// A condition that the key of a class in the column lies in the piece.
    std::string Classes(std::size_t piece, std::string_view column) const;
    std::string Associations(std::size_t piece, std::string_view column) const;
    /// The piece that holds a stored class or association, and the last for others.
    std::size_t FindClass(RepositoryKey key) const { return Find(m_classes, key); }
    std::size_t FindAssociation(RepositoryKey key) const { return Find(m_associations, key); }

    using Request = std::function<std::string(std::size_t piece)>;
    /// The request of each piece, where {0} stands for the project's key and {1} for the condition that the class
    /// `C.IdCls` lies in the piece.
    Request OfClasses(std::string pattern) const;
    /// The same, where {1} is the condition that the association `A.IdAss` lies in the piece.
    Request OfAssociations(std::string pattern) const;
    /// For the first piece, the start of a union that holds the project's key.
    std::string ProjectKey(std::size_t piece) const;
    /// A request for the keys of the elements of the piece that can have constraints, to go inside "in (...)".
    std::string ConstraintOwnerKeys(std::size_t piece) const;
    enum class Having
    {
        Texts,         ///< all but the systems; the first piece holds the project
        OwnerLayouts,  ///< the elements that can have constraints, and the constraints; the first piece holds the
                       ///< systems
        MemberLayouts, ///< operations and qualifiers
    };
    /// A request for the keys of the elements of the piece that can have texts or layouts, to go inside "in (...)".
    std::string ElementKeys(std::size_t piece, Having having) const;

    /// Makes the request of each piece in turn, a step each, and hands over each row.
    template <class... Columns, class Request, class Each>
    void Read(Exchange& exchange, const CMMBaseClass* element, Request request, Each each) const
    {
        for (std::size_t piece = 0; piece < m_count; ++piece)
        {
            exchange.ShowReading();
            for (auto& row : exchange.Select<Columns...>(element, request(piece)))
                each(row);
        }
    }
    /// The same, false when a request is refused. The steps of the pieces after it are shown all the same.
    template <class... Columns, class Request, class Each>
    bool TryRead(Exchange& exchange, Request request, Each each) const
    {
        bool read = true;
        for (std::size_t piece = 0; piece < m_count; ++piece)
        {
            exchange.ShowReading();
            auto rows = read ? exchange.TrySelect<Columns...>(request(piece)) : std::nullopt;
            read = read && rows;
            if (!rows)
                continue;
            for (auto& row : *rows)
                each(row);
        }
        return read;
    }

private:
    /// The keys of the piece, from the first to the last.
    using Range = std::pair<RepositoryKey, RepositoryKey>;
    static std::string InRange(std::string_view column, Range range);
    Range RangeOf(const std::vector<RepositoryKey>& keys, std::size_t piece) const;
    std::size_t Find(const std::vector<RepositoryKey>& keys, RepositoryKey key) const;

    RepositoryKey m_project;
    std::vector<RepositoryKey> m_classes;      // sorted
    std::vector<RepositoryKey> m_associations; // sorted
    std::size_t m_count;
};

/// What the repository holds of a project's details, read in a few requests for each piece of the project, so that
/// an exchange need not ask for each element's rows in turn.
class StoredCopy
{
public:
    enum class Reading
    {
        Strict,  ///< a request that fails ends the exchange
        Lenient, ///< a request that fails leaves that part unknown, so that a save writes it all
    };

    /// The number of its requests, each a step: those of each piece, and one for the project's systems.
    static std::size_t CountRequests(const StoredPieces& pieces) { return kRequestsPerPiece * pieces.Count() + 1; }

    /// The project's own row must be known.
    StoredCopy(Exchange& exchange, const StoredPieces& pieces, Reading reading);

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

    /// Starts the own row of an element, which replaces any that it had. The values of the row follow, in the order
    /// of the arguments that its save sends after the key.
    void AddRow(RepositoryKey element);
    void AddValue(std::int64_t number);
    void AddValue(std::string_view text);
    /// Whether the element's stored row holds exactly the values of these arguments, as a column shows them.
    bool HoldsRow(RepositoryKey element, std::span<const DbArgument> leading,
                  std::span<const DbArgument> trailing) const;
    bool HasRow(RepositoryKey element) const { return m_rows.contains(element); }
    void ForgetRows();
    /// The elements whose rows the save leaves as they are, since they hold what it would write.
    void Keep(RepositoryKey element) { m_kept.insert(element); }
    /// Makes room for as many more kept elements.
    void ReserveKept(std::size_t count) { m_kept.reserve(m_kept.size() + count); }
    void Release(RepositoryKey element) { m_kept.erase(element); }
    bool IsKept(RepositoryKey element) const { return m_kept.contains(element); }

    /// Keeps the key of a stored row of the table that belongs to the owner.
    void AddChild(RepositoryKey owner, std::string_view table, RepositoryKey child);
    std::span<const RepositoryKey> GetChildren(RepositoryKey owner, std::string_view table) const;

private:
    /// A line of block 1 of a text, the texts of all elements in one list: there are many, and most have one line.
    struct TextLine
    {
        RepositoryKey element;
        TextKind kind;
        std::int16_t number; ///< -1 for one that the program does not write
        std::string text;
    };
    using Lines = std::span<const TextLine>; // of a text, by their numbers

    static constexpr std::size_t kRequestsPerPiece = 8;

    /// Reads the rows of each piece; false when a lenient reading has been refused, which leaves that part unknown.
    template <class... Columns, class Request, class Each>
    static bool Fetch(Exchange& exchange, const StoredPieces& pieces, Reading reading, Request request, Each each)
    {
        if (reading == Reading::Lenient)
            return pieces.TryRead<Columns...>(exchange, request, each);
        pieces.Read<Columns...>(exchange, exchange.GetProject(), request, each);
        return true;
    }
    void ReadTexts(Exchange& exchange, const StoredPieces& pieces, Reading reading, std::string_view table);
    Lines FindLines(RepositoryKey element, TextKind kind) const;

    bool m_textsKnown = true;
    bool m_layoutsKnown = false;
    bool m_pathsKnown = false;
    std::vector<TextLine> m_lines;                                                    // by element, kind and number
    std::unordered_map<RepositoryKey, std::pair<std::size_t, std::size_t>> m_textsOf; // the lines of an element
    std::unordered_map<RepositoryKey, std::vector<Layout>> m_layouts;
    std::map<std::pair<RepositoryKey, std::int16_t>, std::string> m_paths;
    // By the table, of which there are few, and the owner.
    using ChildrenOfTable = std::pair<std::string, std::unordered_map<RepositoryKey, std::vector<RepositoryKey>>>;
    std::vector<ChildrenOfTable> m_children;
    std::unordered_map<RepositoryKey, std::vector<Constraint>> m_constraints;
    std::optional<std::set<std::pair<std::string, RepositoryKey>>> m_links;
    // The values of all the own rows in one place, as there are many and most are short.
    struct RowValue
    {
        std::int64_t number;
        std::uint32_t textStart; ///< in m_rowTexts
        std::uint32_t textSize;
        bool isText;
    };
    struct RowPlace
    {
        std::uint32_t first; ///< in m_rowValues
        std::uint32_t count;
    };
    bool Holds(const RowValue& stored, const DbArgument& argument) const;
    std::vector<RowValue> m_rowValues;
    std::string m_rowTexts;
    std::unordered_map<RepositoryKey, RowPlace> m_rows;
    RowPlace* m_lastRow = nullptr; // the one that values are added to
    std::unordered_set<RepositoryKey> m_kept;
};

} // namespace pwk
