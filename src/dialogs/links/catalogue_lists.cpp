#include "dialogs/links/catalogue_lists.h"

#include "dialogs/pwk_dlg.h"
#include "model/static/class.h"
#include "repository/repository_connection.h"

#include <QMenu>
#include <fmt/core.h>

#include <algorithm>

namespace pwk {
namespace {

template <class... Columns>
std::vector<std::tuple<Columns...>> Select(const CPwkDlg& dialog, const std::string& request)
{
    // Lists are also refilled by the idle pass, which must not open a login.
    CDbConnect* connection = FindProjectConnection(dialog.GetObjectProject());
    auto rows = connection ? connection->Select<Columns...>(request) : std::nullopt;
    return rows ? std::move(*rows) : std::vector<std::tuple<Columns...>>();
}

} // namespace

RepositoryKey CatalogueList::GetCurrentKey() const
{
    const CCtrlObItem* current = GetCurrentItem();
    return current ? current->number : 0;
}

void CatalogueList::AddRows(const std::string& request)
{
    for (const auto& [name, key] : Select<std::string, RepositoryKey>(GetDialog(), request))
        AddItem({.text = name, .number = key, .name = name, .sortText = name});
}

void CMMGDatabaseList::Load()
{
    AddRows("select DbeNam, IdDbe from SVMM..Dbe");
}

void CMMGTableList::Load()
{
    if (m_databases.HasSelection())
        AddRows(fmt::format("select TabNam, IdTab from SVMM..Tab where IdDbe = {}", m_databases.GetCurrentKey()));
}

void CMMGColumnList::Load()
{
    if (m_tables.HasSelection())
        AddRows(fmt::format("select ColNam, IdCol from SVMM..Col where IdObj = {}", m_tables.GetCurrentKey()));
}

void CMMGStoredProcList::Fill(const CMMClass& owner)
{
    if (!m_selection)
        return AddProcedures("SVMM..Dbe d where s.IdDbe = d.IdDbe order by d.DbeNam, s.SprNam");

    std::vector<CMMClassAttribut*> attributes = owner.GetAttributeList().ToVector();
    std::ranges::copy(owner.CollectInheritedAttributes(), std::back_inserter(attributes));
    std::set<RepositoryKey> asked;
    for (const CMMClassAttribut* attribute : attributes)
    {
        if (attribute->IsLinked() && asked.insert(attribute->GetTableId()).second)
        {
            AddProcedures(fmt::format("SVMM..Acc a, SVMM..Dbe d where a.IdCle = {} and a.IdClr = s.IdSpr and "
                                      "s.IdDbe = d.IdDbe order by d.DbeNam, s.SprNam",
                                      attribute->GetTableId()));
        }
    }
}

void CMMGStoredProcList::FillForDatabase(RepositoryKey database)
{
    AddProcedures(fmt::format(
        "SVMM..Dbe d where d.IdDbe = {0} and s.IdDbe = {0} and s.IdDbe = d.IdDbe order by s.SprNam", database));
}

void CMMGStoredProcList::AddProcedures(const std::string& rest)
{
    for (const auto& [name, key, database, databaseKey] :
         Select<std::string, RepositoryKey, std::string, RepositoryKey>(
             GetDialog(), "select s.SprNam, s.IdSpr, d.DbeNam, s.IdDbe from SVMM..Spr s, " + rest))
    {
        AddItem({.text = IsInLinkDialog() ? name : fmt::format("{}..{}", database, name),
                 .number = key,
                 .name = name,
                 .sortText = GetSortMode() == SortMode::Database ? fmt::format("{} : {}", database, name) : name});
    }
}

bool CMMGStoredProcList::IsInLinkDialog() const
{
    return GetDialog().GetDialogKey() == DialogKey::RepositoryOperations;
}

void CMMGStoredProcList::FillMenu(QMenu& menu)
{
    if (IsInLinkDialog())
        return;
    AddOption(menu, "Selection", m_selection, [this] { m_selection = !m_selection; });
    menu.addSeparator();
    AddSortOption(menu, "By &name", SortMode::Name);
    AddSortOption(menu, "By &database", SortMode::Database);
}

} // namespace pwk
