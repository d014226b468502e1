/*
 * Reads what the repository holds of a project into memory and answers whether a save would write
 * the same again. StoredPieces cuts the class and association keys into ranges, so that each
 * request covers one piece. The constructor of StoredCopy reads texts, constraints, layouts, links
 * and paths, in that order. If an optional reading fails, its part is marked unknown, and the
 * questions about it get the answer that makes the save write or ask. The own rows are kept apart:
 * they come in through AddRow and AddValue, are compared by HoldsRow and are let go by ForgetRows.
 */
#include "repository/exchange/stored_copy.h"

#include "platform/base/text.h"
#include "repository/repository_connection.h"

#include <fmt/core.h>
#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <tuple>
#include <unordered_set>

namespace pwk {
namespace {

/// The block that the program writes.
constexpr std::int16_t kOwnBlock = 1;

/// Whether the repository keeps that kind of text.
bool IsKeptInTexts(TextKind kind)
{
    // Asked for every text of every element, so the answers for the kinds below this are looked up once.
    constexpr std::size_t kKindsInTable = 256;
    // Built once, at the first call. A kind numbered 256 or more falls outside the table and is
    // looked up each time.
    static const std::array<bool, kKindsInTable> kept = [] {
        std::array<bool, kKindsInTable> kinds{};
        for (std::size_t kind = 0; kind < kinds.size(); ++kind)
            kinds[kind] = FindTextPlace(static_cast<TextKind>(kind)).has_value();
        return kinds;
    }();
    const auto number = static_cast<std::size_t>(kind);
    return number < kept.size() ? kept[number] : FindTextPlace(kind).has_value();
}

// Takes as much off the front of `text` as one column holds and leaves the rest in it, so repeated
// calls walk through a long text. An empty text gives an empty piece.
std::string_view NextPiece(std::string_view& text)
{
    const std::string_view piece = ColumnText(text);
    text.remove_prefix(piece.size());
    return piece;
}

} // namespace

StoredPieces::StoredPieces(RepositoryKey project, std::vector<RepositoryKey> classes,
                           std::vector<RepositoryKey> associations)
    : m_project(project), m_classes(std::move(classes)), m_associations(std::move(associations))
{
    // RangeOf takes the first and last key of a slice as its bounds, and Find searches by halves;
    // both need sorted keys.
    std::ranges::sort(m_classes);
    std::ranges::sort(m_associations);
    // Rounds up: at 100 to a piece, 250 keys make (250 + 99) / 100 = 3 pieces. There is at least
    // one piece even without keys, since the project's own rows are asked for with piece 0.
    const auto piecesOf = [](std::size_t count, std::size_t perPiece) { return (count + perPiece - 1) / perPiece; };
    m_count = std::max({std::size_t{1}, piecesOf(m_classes.size(), kClassesPerPiece),
                        piecesOf(m_associations.size(), kAssociationsPerPiece)});
}

std::string StoredPieces::InRange(std::string_view column, Range range)
{
    return fmt::format("{0} >= {1} and {0} <= {2}", column, range.first, range.second);
}

StoredPieces::Range StoredPieces::RangeOf(const std::vector<RepositoryKey>& keys, std::size_t piece) const
{
    // The end of one piece is the beginning of the next, so the slices neither overlap nor leave a
    // gap. Ten keys in three pieces are cut at 0, 3, 6 and 10. With fewer keys than pieces some
    // slices are empty, and their range, from 1 to 0, matches no row.
    const std::size_t begin = piece * keys.size() / m_count;
    const std::size_t end = (piece + 1) * keys.size() / m_count;
    // Keys are positive.
    return begin < end ? Range(keys[begin], keys[end - 1]) : Range(1, 0);
}

// Tells which piece's slice holds the key; one that is not in the list goes to the last piece. The
// cuts must be worked out as in RangeOf, or an element would be looked for in a piece that did not
// read it. With cuts at 3 and 6, position 5 is in piece 1 and position 6 in piece 2.
std::size_t StoredPieces::Find(const std::vector<RepositoryKey>& keys, RepositoryKey key) const
{
    const auto found = std::ranges::lower_bound(keys, key);
    if (found == keys.end() || *found != key)
        return m_count - 1;
    const auto position = static_cast<std::size_t>(found - keys.begin());
    std::size_t piece = 0;
    while (piece + 1 < m_count && (piece + 1) * keys.size() / m_count <= position)
        ++piece;
    return piece;
}

std::string StoredPieces::Classes(std::size_t piece, std::string_view column) const
{
    return InRange(column, RangeOf(m_classes, piece));
}

std::string StoredPieces::Associations(std::size_t piece, std::string_view column) const
{
    return InRange(column, RangeOf(m_associations, piece));
}

// In the pattern, {0} becomes the project's key and {1} the range of classes, so its request must
// call the class table C. The result refers to this object, which has to outlive it.
StoredPieces::Request StoredPieces::OfClasses(std::string pattern) const
{
    return [this, pattern = std::move(pattern)](std::size_t piece) {
        return fmt::format(fmt::runtime(pattern), m_project, Classes(piece, "C.IdCls"));
    };
}

// As OfClasses, but {1} is the range of associations and their table must be called A.
StoredPieces::Request StoredPieces::OfAssociations(std::string pattern) const
{
    return [this, pattern = std::move(pattern)](std::size_t piece) {
        return fmt::format(fmt::runtime(pattern), m_project, Associations(piece, "A.IdAss"));
    };
}

// Ends in a union, so another select has to follow it. Later pieces get nothing, which keeps the
// project from being read again with each of them.
std::string StoredPieces::ProjectKey(std::size_t piece) const
{
    return piece == 0 ? fmt::format("select IdApp from SVMM..App where IdApp = {} union ", m_project) : "";
}

// Classes and their attributes, associations and their roles. A member is picked by the key of its
// class or association, so it comes in the same piece as its owner.
std::string StoredPieces::ConstraintOwnerKeys(std::size_t piece) const
{
    return fmt::format(
        "select IdCls from SVMM..Cls where IdApp = {0} and {1} union "
        "select A.IdAtt from SVMM..Att A, SVMM..Cls C where C.IdApp = {0} and A.IdCls = C.IdCls and {2} union "
        "select IdAss from SVMM..Ass where IdApp = {0} and {3} union "
        "select R.IdRol from SVMM..Rol R, SVMM..Ass S where S.IdApp = {0} and R.IdAss = S.IdAss and {4}",
        m_project, Classes(piece, "IdCls"), Classes(piece, "C.IdCls"), Associations(piece, "IdAss"),
        Associations(piece, "S.IdAss"));
}

// Texts takes in the project, the constraint owners, their constraints, operations, parameters and
// qualifiers. OwnerLayouts has the systems, the constraint owners and their constraints, and
// MemberLayouts the operations and qualifiers, so that these two together cover the layouts
// without asking for an element twice.
std::string StoredPieces::ElementKeys(std::size_t piece, Having having) const
{
    std::vector<std::string> parts;
    const std::string owners = ConstraintOwnerKeys(piece);
    // The project and its systems lie in no range of classes or associations, so they go with the
    // first piece, which exists even in an empty project.
    if (piece == 0 && having == Having::Texts)
        parts.push_back(fmt::format("select IdApp from SVMM..App where IdApp = {}", m_project));
    if (piece == 0 && having == Having::OwnerLayouts)
        parts.push_back(fmt::format("select IdMod from SVMM..Mod where IdDbe = {}", m_project));
    if (having != Having::MemberLayouts)
    {
        parts.push_back(owners);
        parts.push_back(fmt::format("select N.IdCns from SVMM..Cns N where N.IdObj in ({})", owners));
    }
    if (having != Having::OwnerLayouts)
    {
        const std::string classes = Classes(piece, "C.IdCls");
        parts.push_back(
            fmt::format("select O.IdOpr from SVMM..Opr O, SVMM..Cls C where C.IdApp = {} and O.IdCls = C.IdCls and {}",
                        m_project, classes));
        if (having == Having::Texts)
        {
            parts.push_back(fmt::format("select P.IdPar from SVMM..Par P, SVMM..Opr O, SVMM..Cls C where C.IdApp = {} "
                                        "and O.IdCls = C.IdCls and P.IdObj = O.IdOpr and {}",
                                        m_project, classes));
        }
        parts.push_back(fmt::format("select Q.IdQlf from SVMM..Qlf Q, SVMM..Rol R, SVMM..Ass S where S.IdApp = {} and "
                                    "R.IdAss = S.IdAss and Q.IdRol = R.IdRol and {}",
                                    m_project, Associations(piece, "S.IdAss")));
    }
    return fmt::format("{}", fmt::join(parts, " union "));
}

StoredCopy::StoredCopy(Exchange& exchange, const StoredPieces& pieces, Reading reading)
{
    const RepositoryKey key = pieces.GetProject();
    ReadTexts(exchange, pieces, reading, "Dsc");
    ReadTexts(exchange, pieces, reading, "CliCod");
    // Done after both tables are read, because the second reading merges its lines among the first
    // and moves them. The lines are sorted by element, so each element has one half-open range:
    // for lines of 7, 7 and 9, element 7 gets {0, 2} and 9 gets {2, 3}.
    for (std::size_t line = 0; line < m_lines.size(); ++line)
    {
        if (line == 0 || m_lines[line - 1].element != m_lines[line].element)
            m_textsOf[m_lines[line].element] = {line, line};
        ++m_textsOf[m_lines[line].element].second;
    }

    // Without them, the save would not know which to remove.
    pieces.Read<RepositoryKey, RepositoryKey, std::string>(
        exchange, exchange.GetProject(),
        [&](std::size_t piece) {
            return fmt::format("select N.IdCns, N.IdObj, N.CnsNam from SVMM..Cns N where N.IdObj in ({})",
                               pieces.ConstraintOwnerKeys(piece));
        },
        [&](auto& row) {
            auto& [constraint, owner, name] = row;
            // Kept twice: as a child, by which a save finds the constraints that have vanished,
            // and with its name for GetConstraints.
            AddChild(owner, "Cns", constraint);
            m_constraints[owner].push_back({constraint, std::move(name)});
        });

    // The rows of the elements of the piece, and of the project's systems, count where a system of the project holds
    // them. That is checked here: asked in the request, an engine may look up each element's rows in each system. The
    // program writes 0 into the numbers of a layout row, so a row with another number differs from every one that it
    // writes.
    exchange.ShowReading();
    const std::string systemRequest = fmt::format("select IdMod from SVMM..Mod where IdDbe = {}", key);
    // A lenient reading that fails leaves this empty. No layout row then finds its system, and the
    // layouts count as unknown below.
    const auto systemRows = reading == Reading::Lenient
                                ? exchange.TrySelect<RepositoryKey>(systemRequest)
                                : std::optional(exchange.Select<RepositoryKey>(exchange.GetProject(), systemRequest));
    std::unordered_set<RepositoryKey> systems;
    if (systemRows)
    {
        for (const auto& [system] : *systemRows)
            systems.insert(system);
    }
    const auto readLayouts = [&](StoredPieces::Having having) {
        return Fetch<RepositoryKey, RepositoryKey, std::int16_t, std::string, std::string, std::string, std::uint8_t>(
            exchange, pieces, reading,
            [&](std::size_t piece) {
                // The nine numbers are folded into one flag, as it matters only whether they are
                // what the program writes. A null among them fails its comparison, so such a row
                // is not plain either.
                return fmt::format(
                    "select G.IdObj, G.IdMod, G.ObjNum, G.Infos, G.Infos2, G.Infos3, case when G.ObjType = 0 and "
                    "G.X = 0 and G.Y = 0 and G.Width = 0 and G.Height = 0 and G.IdFirst = 0 and G.FirstNum = 0 and "
                    "G.IdSecond = 0 and G.SecondNum = 0 then 1 else 0 end from SVMM..CliGraph G where G.IdObj in ({})",
                    pieces.ElementKeys(piece, having));
            },
            [&](auto& row) {
                auto& [element, system, number, text1, text2, text3, plain] = row;
                if (!systems.contains(system))
                    return;
                std::vector<Layout>& layouts = m_layouts[element];
                // An object has a row for each of its two layout texts in each system that shows it.
                if (layouts.empty())
                    layouts.reserve(std::size(kLayoutTexts));
                // Made in its place, as the texts are the most that a reading moves.
                Layout& layout = layouts.emplace_back();
                layout.system = system;
                layout.number = number;
                layout.parts[0] = std::move(text1);
                layout.parts[1] = std::move(text2);
                layout.parts[2] = std::move(text3);
                layout.plain = plain == 1;
            });
    };
    // In two requests for each piece, as they are the most rows.
    const bool ownersRead = readLayouts(StoredPieces::Having::OwnerLayouts);
    // Layouts are known only if the systems and both requests were read. Otherwise the part that
    // did arrive is cleared, since FindLayouts does not look at the flag and would pass it off as
    // everything.
    m_layoutsKnown = readLayouts(StoredPieces::Having::MemberLayouts) && ownersRead && systemRows;
    if (!m_layoutsKnown)
        m_layouts.clear();

    m_links.emplace();
    // The returned function keeps only a view of the table's name, which is good for the literals
    // passed here.
    const auto addLink = [&](std::string_view table) {
        return [this, table](const auto& row) { m_links->emplace(std::string(table), std::get<0>(row)); };
    };
    const bool columnsRead = Fetch<RepositoryKey>(
        exchange, pieces, reading,
        pieces.OfClasses("select T.IdAtt from SVMM..AttCol T, SVMM..Att A, SVMM..Cls C where C.IdApp = {0} "
                         "and C.IdCls = A.IdCls and A.IdAtt = T.IdAtt and {1}"),
        addLink("AttCol"));
    const bool proceduresRead = Fetch<RepositoryKey>(
        exchange, pieces, reading,
        pieces.OfClasses("select T.IdOpr from SVMM..OprSpr T, SVMM..Opr O, SVMM..Cls C where C.IdApp = {0} "
                         "and C.IdCls = O.IdCls and O.IdOpr = T.IdOpr and {1}"),
        addLink("OprSpr"));
    // No set at all means unknown, unlike an empty one, which means that no links are stored. Half
    // a set would deny links of the table that was not read.
    if (!columnsRead || !proceduresRead)
        m_links.reset();

    m_pathsKnown = Fetch<RepositoryKey, std::int16_t, std::string>(
        exchange, pieces, reading,
        [&](std::size_t piece) {
            // The project's own paths come with the first piece, and those of the classes with the
            // piece of each class.
            return fmt::format("select F.IdObj, F.FilTyp, F.FilPth from SVMM..Fil F where F.IdObj in ({}select IdCls "
                               "from SVMM..Cls where IdApp = {} and {})",
                               pieces.ProjectKey(piece), key, pieces.Classes(piece, "IdCls"));
        },
        [&](const auto& row) {
            const auto& [element, type, path] = row;
            m_paths[{element, type}] = path;
        });
    // FindPath does not look at the flag, so paths from a reading that broke off must not stay.
    if (!m_pathsKnown)
        m_paths.clear();
}

// Answers yes when the links are unknown, so a no can be relied on to mean that none was stored at
// the reading.
bool StoredCopy::MayHoldLink(std::string_view table, RepositoryKey member) const
{
    return !m_links || m_links->contains({std::string(table), member});
}

std::span<const StoredCopy::Constraint> StoredCopy::GetConstraints(RepositoryKey owner) const
{
    const auto found = m_constraints.find(owner);
    return found != m_constraints.end() ? std::span<const Constraint>(found->second) : std::span<const Constraint>();
}

void StoredCopy::ReadTexts(Exchange& exchange, const StoredPieces& pieces, Reading reading, std::string_view table)
{
    // The natures of the texts that the program keeps in the table. The lines of the others are never asked for.
    std::vector<std::pair<std::string_view, TextKind>> natures;
    // The kinds are small numbers.
    for (int kind = 0; kind <= std::numeric_limits<std::uint8_t>::max(); ++kind)
    {
        const std::optional<TextPlaceName> place = FindTextPlace(static_cast<TextKind>(kind));
        if (place && place->table == table)
            natures.emplace_back(place->nature, static_cast<TextKind>(kind));
    }
    // Kept as a number, because adding lines may move the vector and leave an iterator to the old
    // place. Lines before it are those of an earlier table, already sorted.
    const std::size_t start = m_lines.size();
    const bool read = Fetch<RepositoryKey, std::string, std::int16_t, std::int16_t, std::string, std::uint8_t>(
        exchange, pieces, reading,
        [&](std::size_t piece) {
            return fmt::format("select T.IdObj, T.{0}Nat, T.{0}BlkNo, T.{0}OrdNum, T.{0}Lib, T.{0}Cnd from "
                               "SVMM..{0} T where T.IdObj in ({1})",
                               table, pieces.ElementKeys(piece, StoredPieces::Having::Texts));
        },
        [&](auto& row) {
            auto& [element, nature, block, number, text, condition] = row;
            const auto found =
                std::ranges::find(natures, std::string_view(nature), &std::pair<std::string_view, TextKind>::first);
            // A line that the program would not have written makes the text differ from every one that it writes.
            if (block == kOwnBlock && found != natures.end())
                m_lines.push_back(
                    {element, found->second, condition == 0 ? number : std::int16_t{-1}, std::move(text)});
        });
    m_textsKnown = m_textsKnown && read;

    // The lines come in the order in which they were written, which is mostly that of the keys already. Of two lines
    // with the same number, the first one read counts.
    const auto before = [](const TextLine& left, const TextLine& right) {
        // By kind within an element, so that FindLines can search by halves, and then by number,
        // so that the lines of a text come in reading order.
        return std::tie(left.element, left.kind, left.number) < std::tie(right.element, right.kind, right.number);
    };
    const auto added = m_lines.begin() + static_cast<std::ptrdiff_t>(start);
    // A plain sort could swap lines with equal numbers. This one and the merge below keep them in
    // the order read, so the first of them is the one that is left at the end.
    if (!std::is_sorted(added, m_lines.end(), before))
        std::stable_sort(added, m_lines.end(), before);
    std::inplace_merge(m_lines.begin(), added, m_lines.end(), before);
    const auto same = [](const TextLine& left, const TextLine& right) {
        return left.element == right.element && left.kind == right.kind && left.number == right.number;
    };
    m_lines.erase(std::unique(m_lines.begin(), m_lines.end(), same), m_lines.end());
}

// Cuts out the element's lines by the index and then those of the kind by halving. The index is
// filled after the last ReadTexts, so this finds nothing before then.
StoredCopy::Lines StoredCopy::FindLines(RepositoryKey element, TextKind kind) const
{
    const auto found = m_textsOf.find(element);
    if (found == m_textsOf.end())
        return {};
    const Lines lines = Lines(m_lines).subspan(found->second.first, found->second.second - found->second.first);
    return std::ranges::equal_range(lines, kind, {}, &TextLine::kind);
}

bool StoredCopy::HoldsText(RepositoryKey element, TextKind kind, std::string_view text) const
{
    if (!m_textsKnown || !IsKeptInTexts(kind))
        return false;
    std::int16_t number = 1;
    for (const TextLine& line : FindLines(element, kind))
    {
        // The text must be tested for emptiness before NextPiece, which shortens it: a further
        // stored line, even a blank one, makes the texts differ.
        if (line.number != number++ || text.empty() || NextPiece(text) != line.text)
            return false;
    }
    return text.empty();
}

// Joins the lines up to the first gap: of the numbers -1, 1, 2 and 4, it takes 1 and 2.
std::string StoredCopy::GetText(RepositoryKey element, TextKind kind) const
{
    std::string text;
    std::int16_t number = 1;
    for (const TextLine& line : FindLines(element, kind))
    {
        if (line.number < 1)
            continue;
        if (line.number != number++)
            break;
        text += line.text;
    }
    return text;
}

// Null stands both for an element without rows and for unknown layouts; IsLayoutKnown tells them
// apart.
const std::vector<StoredCopy::Layout>* StoredCopy::FindLayouts(RepositoryKey element) const
{
    const auto found = m_layouts.find(element);
    return found != m_layouts.end() ? &found->second : nullptr;
}

bool StoredCopy::HoldsLayout(RepositoryKey element, RepositoryKey system, std::int16_t number,
                             std::string_view text) const
{
    const std::vector<Layout>* layouts = m_layoutsKnown ? FindLayouts(element) : nullptr;
    if (!layouts)
        return false;
    // Elements in braces are evaluated from left to right, so the pieces come in order, which the
    // arguments of a call would not ensure. A short text gives empty last pieces, and the stored
    // columns must be empty too.
    const std::array<std::string_view, 3> parts = {NextPiece(text), NextPiece(text), NextPiece(text)};
    return std::ranges::any_of(*layouts, [&](const Layout& layout) {
        return layout.system == system && layout.number == number && layout.plain &&
               std::ranges::equal(layout.parts, parts);
    });
}

// Opens a row whose values are those added until the next AddRow. After AddRow(12), AddValue(3)
// and AddValue("abc") in an empty copy, row 12 begins at value 0 and has two, and the next row
// begins at value 2. A key that comes again points to its newer row.
void StoredCopy::AddRow(RepositoryKey element)
{
    m_lastRow =
        &m_rows.insert_or_assign(element, RowPlace{static_cast<std::uint32_t>(m_rowValues.size()), 0}).first->second;
}

// Needs an open row: AddRow must have been called since the last ForgetRows.
void StoredCopy::AddValue(std::int64_t number)
{
    m_rowValues.push_back({number, 0, 0, false});
    ++m_lastRow->count;
}

void StoredCopy::AddValue(std::string_view text)
{
    // The place is noted before the text is appended, and as an offset, since the shared string
    // may move as it grows.
    m_rowValues.push_back(
        {0, static_cast<std::uint32_t>(m_rowTexts.size()), static_cast<std::uint32_t>(text.size()), true});
    m_rowTexts += text;
    ++m_lastRow->count;
}

void StoredCopy::ForgetRows()
{
    m_rows.clear();
    m_rowValues.clear();
    m_rowTexts.clear();
    // It pointed into the rows just cleared.
    m_lastRow = nullptr;
}

bool StoredCopy::Holds(const RowValue& stored, const DbArgument& argument) const
{
    // As a column shows it: a number in decimal, and as much of a text as the column holds.
    const std::string_view storedText(m_rowTexts.data() + stored.textStart, stored.textSize);
    if (const std::string* text = argument.FindText())
        return stored.isText ? storedText == ColumnText(*text) : std::to_string(stored.number) == ColumnText(*text);
    // An argument that is neither text nor number cannot be compared, so the row counts as changed
    // and gets written. Against a number 7, a stored text "7" is equal and "07" is not.
    const std::optional<std::int64_t> number = argument.FindNumber();
    if (!number)
        return false;
    return stored.isText ? storedText == std::to_string(*number) : stored.number == *number;
}

bool StoredCopy::HoldsRow(RepositoryKey element, std::span<const DbArgument> leading,
                          std::span<const DbArgument> trailing) const
{
    // The count is checked before the spans are made, which would otherwise run into the next
    // row's values. With three leading and two trailing arguments the row must have five values,
    // and the trailing ones start at the fourth. The lock parameters sent between them are not
    // part of the comparison.
    const auto found = m_rows.find(element);
    if (found == m_rows.end() || found->second.count != leading.size() + trailing.size())
        return false;
    const RowValue* stored = m_rowValues.data() + found->second.first;
    return std::ranges::equal(
               std::span(stored, leading.size()), leading,
               [this](const RowValue& value, const DbArgument& argument) { return Holds(value, argument); }) &&
           std::ranges::equal(
               std::span(stored + leading.size(), trailing.size()), trailing,
               [this](const RowValue& value, const DbArgument& argument) { return Holds(value, argument); });
}

// There is one entry for each table, made at its first child and looked through in turn. Adding a
// child may move its owner's list, so a span from GetChildren should not be held across it.
void StoredCopy::AddChild(RepositoryKey owner, std::string_view table, RepositoryKey child)
{
    auto found = std::ranges::find(m_children, table, &ChildrenOfTable::first);
    if (found == m_children.end())
        found = m_children.insert(found, {std::string(table), {}});
    found->second[owner].push_back(child);
}

// Empty both when the owner has no such children and when none of that table were added.
std::span<const RepositoryKey> StoredCopy::GetChildren(RepositoryKey owner, std::string_view table) const
{
    const auto ofTable = std::ranges::find(m_children, table, &ChildrenOfTable::first);
    if (ofTable == m_children.end())
        return {};
    const auto found = ofTable->second.find(owner);
    return found != ofTable->second.end() ? std::span<const RepositoryKey>(found->second)
                                          : std::span<const RepositoryKey>();
}

std::optional<std::string> StoredCopy::FindPath(RepositoryKey element, FileType type) const
{
    const auto found = m_paths.find({element, static_cast<std::int16_t>(type)});
    return found != m_paths.end() ? std::optional(found->second) : std::nullopt;
}

bool StoredCopy::HoldsPath(RepositoryKey element, FileType type, std::string_view path) const
{
    // Without a stored row the answer is no, even for an empty path. The path is cut to what the
    // column holds first, or a long one would differ at each save.
    const std::optional<std::string> stored = m_pathsKnown ? FindPath(element, type) : std::nullopt;
    return stored && *stored == ColumnText(path);
}

} // namespace pwk
