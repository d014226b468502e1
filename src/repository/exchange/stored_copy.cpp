#include "repository/exchange/stored_copy.h"

#include "platform/base/text.h"
#include "repository/repository_connection.h"

#include <fmt/core.h>

#include <algorithm>

namespace pwk {
namespace {

/// The block that the program writes.
constexpr std::int16_t kOwnBlock = 1;

std::string_view NextPiece(std::string_view& text)
{
    const std::string_view piece = ColumnText(text);
    text.remove_prefix(piece.size());
    return piece;
}

} // namespace

std::string ConstraintOwnerKeys(RepositoryKey project)
{
    return fmt::format("select IdCls from SVMM..Cls where IdApp = {0} union "
                       "select A.IdAtt from SVMM..Att A, SVMM..Cls C where C.IdApp = {0} and A.IdCls = C.IdCls union "
                       "select IdAss from SVMM..Ass where IdApp = {0} union "
                       "select R.IdRol from SVMM..Rol R, SVMM..Ass S where S.IdApp = {0} and R.IdAss = S.IdAss",
                       project);
}

std::string ProjectElementKeys(RepositoryKey project)
{
    const std::string owners = ConstraintOwnerKeys(project);
    return fmt::format(
        "select IdApp from SVMM..App where IdApp = {0} union {1} union "
        "select O.IdOpr from SVMM..Opr O, SVMM..Cls C where C.IdApp = {0} and O.IdCls = C.IdCls union "
        "select P.IdPar from SVMM..Par P, SVMM..Opr O, SVMM..Cls C where C.IdApp = {0} and O.IdCls = C.IdCls and "
        "P.IdObj = O.IdOpr union "
        "select Q.IdQlf from SVMM..Qlf Q, SVMM..Rol R, SVMM..Ass S where S.IdApp = {0} and R.IdAss = S.IdAss and "
        "Q.IdRol = R.IdRol union "
        "select N.IdCns from SVMM..Cns N where N.IdObj in ({1})",
        project, owners);
}

StoredCopy::StoredCopy(Exchange& exchange, Reading reading)
{
    const CMMOMT* project = exchange.GetProject();
    const RepositoryKey key = project->GetRepositoryKey();
    const std::string keys = ProjectElementKeys(key);
    ReadTexts(exchange, reading, keys, "Dsc");
    ReadTexts(exchange, reading, keys, "CliCod");

    // Without them, the save would not know which to remove.
    exchange.ShowReading();
    for (auto& [constraint, owner, name] : exchange.Select<RepositoryKey, RepositoryKey, std::string>(
             project, fmt::format("select N.IdCns, N.IdObj, N.CnsNam from SVMM..Cns N where N.IdObj in ({})",
                                  ConstraintOwnerKeys(key))))
    {
        AddChild(owner, "Cns", constraint);
        m_constraints[owner].push_back({constraint, std::move(name)});
    }

    // The program writes 0 into the numbers of a layout row, so it asks only for the keys of the rare rows that differ.
    const std::string layoutRows =
        fmt::format("from SVMM..CliGraph G, SVMM..Mod M where M.IdDbe = {} and M.IdMod = G.IdMod", key);
    const auto layouts = Fetch<RepositoryKey, RepositoryKey, std::int16_t, std::string, std::string, std::string>(
        exchange, reading, "select G.IdObj, G.IdMod, G.ObjNum, G.Infos, G.Infos2, G.Infos3 " + layoutRows);
    const auto unusual = Fetch<RepositoryKey, RepositoryKey, std::int16_t>(
        exchange, reading,
        "select G.IdObj, G.IdMod, G.ObjNum " + layoutRows +
            " and not (G.ObjType = 0 and G.X = 0 and G.Y = 0 and G.Width = 0 and G.Height = 0 and G.IdFirst = 0 and "
            "G.FirstNum = 0 and G.IdSecond = 0 and G.SecondNum = 0)");
    if (layouts && unusual)
    {
        m_layoutsKnown = true;
        for (const auto& [element, system, number, text1, text2, text3] : *layouts)
            m_layouts[element].push_back({system, number, {text1, text2, text3}, true});
        for (const auto& [element, system, number] : *unusual)
        {
            for (Layout& layout : m_layouts[element])
                layout.plain = layout.plain && !(layout.system == system && layout.number == number);
        }
    }

    const auto columns = Fetch<RepositoryKey>(
        exchange, reading,
        fmt::format("select T.IdAtt from SVMM..AttCol T, SVMM..Att A, SVMM..Cls C where C.IdApp = {} and "
                    "C.IdCls = A.IdCls and A.IdAtt = T.IdAtt",
                    key));
    const auto procedures = Fetch<RepositoryKey>(
        exchange, reading,
        fmt::format("select T.IdOpr from SVMM..OprSpr T, SVMM..Opr O, SVMM..Cls C where C.IdApp = {} and "
                    "C.IdCls = O.IdCls and O.IdOpr = T.IdOpr",
                    key));
    if (columns && procedures)
    {
        m_links.emplace();
        for (const auto& [member] : *columns)
            m_links->emplace("AttCol", member);
        for (const auto& [member] : *procedures)
            m_links->emplace("OprSpr", member);
    }

    const auto paths = Fetch<RepositoryKey, std::int16_t, std::string>(
        exchange, reading,
        fmt::format("select F.IdObj, F.FilTyp, F.FilPth from SVMM..Fil F where F.IdObj in (select IdApp from "
                    "SVMM..App where IdApp = {0} union select IdCls from SVMM..Cls where IdApp = {0})",
                    key));
    if (paths)
    {
        m_pathsKnown = true;
        for (const auto& [element, type, path] : *paths)
            m_paths[{element, type}] = path;
    }
}

bool StoredCopy::MayHoldLink(std::string_view table, RepositoryKey member) const
{
    return !m_links || m_links->contains({std::string(table), member});
}

std::span<const StoredCopy::Constraint> StoredCopy::GetConstraints(RepositoryKey owner) const
{
    const auto found = m_constraints.find(owner);
    return found != m_constraints.end() ? std::span<const Constraint>(found->second) : std::span<const Constraint>();
}

void StoredCopy::ReadTexts(Exchange& exchange, Reading reading, const std::string& keys, std::string_view table)
{
    const std::string request = fmt::format(
        "select T.IdObj, T.{0}Nat, T.{0}BlkNo, T.{0}OrdNum, T.{0}Lib, T.{0}Cnd from SVMM..{0} T where T.IdObj in ({1})",
        table, keys);
    const auto lines = Fetch<RepositoryKey, std::string, std::int16_t, std::int16_t, std::string, std::uint8_t>(
        exchange, reading, request);
    if (!lines)
    {
        m_textsKnown = false;
        return;
    }
    for (const auto& [element, nature, block, number, text, condition] : *lines)
    {
        Lines& stored = m_texts[{element, std::string(table) + nature}];
        // A line that the program would not have written makes the text differ from every one that it writes.
        if (block == kOwnBlock)
            stored.emplace(condition == 0 ? number : -1, text);
    }
}

const StoredCopy::Lines* StoredCopy::FindLines(RepositoryKey element, TextKind kind) const
{
    const std::optional<TextPlaceName> place = FindTextPlace(kind);
    if (!place)
        return nullptr;
    const auto found = m_texts.find({element, std::string(place->table) + std::string(place->nature)});
    return found != m_texts.end() ? &found->second : nullptr;
}

bool StoredCopy::HoldsText(RepositoryKey element, TextKind kind, std::string_view text) const
{
    if (!m_textsKnown || !FindTextPlace(kind))
        return false;
    const Lines* lines = FindLines(element, kind);
    if (!lines)
        return text.empty();
    std::int16_t number = 1;
    for (const auto& [stored, line] : *lines)
    {
        if (stored != number++ || text.empty() || NextPiece(text) != line)
            return false;
    }
    return text.empty();
}

std::string StoredCopy::GetText(RepositoryKey element, TextKind kind) const
{
    std::string text;
    if (const Lines* lines = FindLines(element, kind))
    {
        std::int16_t number = 1;
        for (auto line = lines->lower_bound(1); line != lines->end() && line->first == number; ++line, ++number)
            text += line->second;
    }
    return text;
}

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
    const std::array<std::string_view, 3> parts = {NextPiece(text), NextPiece(text), NextPiece(text)};
    return std::ranges::any_of(*layouts, [&](const Layout& layout) {
        return layout.system == system && layout.number == number && layout.plain &&
               std::ranges::equal(layout.parts, parts);
    });
}

bool StoredCopy::HoldsRow(RepositoryKey element, const ElementRow& values) const
{
    const auto found = m_rows.find(element);
    return found != m_rows.end() && found->second == values;
}

void StoredCopy::AddChild(RepositoryKey owner, std::string_view table, RepositoryKey child)
{
    m_children[{owner, std::string(table)}].push_back(child);
}

std::span<const RepositoryKey> StoredCopy::GetChildren(RepositoryKey owner, std::string_view table) const
{
    const auto found = m_children.find({owner, std::string(table)});
    return found != m_children.end() ? std::span<const RepositoryKey>(found->second) : std::span<const RepositoryKey>();
}

std::optional<std::string> StoredCopy::FindPath(RepositoryKey element, FileType type) const
{
    const auto found = m_paths.find({element, static_cast<std::int16_t>(type)});
    return found != m_paths.end() ? std::optional(found->second) : std::nullopt;
}

bool StoredCopy::HoldsPath(RepositoryKey element, FileType type, std::string_view path) const
{
    const std::optional<std::string> stored = m_pathsKnown ? FindPath(element, type) : std::nullopt;
    return stored && *stored == ColumnText(path);
}

} // namespace pwk
