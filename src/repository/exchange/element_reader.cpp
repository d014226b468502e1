#include "repository/exchange/element_reader.h"

#include <fmt/core.h>

#include <algorithm>

namespace pwk {

std::string ElementReader::ReadText(const CMMBaseClass* element, TextKind kind)
{
    std::string text;
    if (!element->GetRepositoryLink()->ReadText(kind, text))
        Exchange::StopAt(element, Msg::TargetNotFound);
    return text;
}

std::string ElementReader::ReadFilePath(const CMMBaseClass* element, FileType type)
{
    const auto paths = m_exchange.SelectAs<std::string, std::string>(
        element, fmt::format("select FilPth from SVMM..Fil where IdObj = {} and FilTyp = {}",
                             element->GetRepositoryKey(), static_cast<int>(type)));
    if (paths.size() > 1)
        Exchange::StopAt(element, Msg::TargetAmbiguous);
    return paths.empty() ? std::string() : paths.front();
}

CMMSystem* ElementReader::FindSystem(RepositoryKey key)
{
    // The systems are settled before the first object is read.
    CMMSystem*& system = m_systems[key];
    if (!system)
        system = m_exchange.GetProject()->GetStaticModel()->FindSystemByRepositoryKey(key);
    return system;
}

void ElementReader::ReadLayout(CMMObject* object)
{
    std::vector<const CMMSystem*> shownIn;
    for (const auto& [key, first, second, third, number] :
         m_exchange.Select<RepositoryKey, std::string, std::string, std::string, std::int16_t>(
             object, fmt::format("select IdMod, Infos,Infos2,Infos3, ObjNum from SVMM..CliGraph where IdObj = {}",
                                 object->GetRepositoryKey())))
    {
        CMMSystem* system = FindSystem(key);
        if (!system)
            continue;
        shownIn.push_back(system);
        object->CMMObject::AddToSystem(system);
        for (const auto& text : kLayoutTexts)
        {
            if (text.place == number)
                UpdateCut(object->FindContextBySystem(system), text.get, text.set, first + second + third,
                          StoredLayout);
        }
    }

    // Each object has rows of its own, so one that leaves must not take along those that have been read already.
    // A class may: it is read before its members and roles, of which some belong to links that are never stored.
    const bool takesOthersAlong = dynamic_cast<const CMMClass*>(object) != nullptr;
    for (CMMSystem* system : object->GetSystems())
    {
        if (std::ranges::count(shownIn, system) != 0)
            continue;
        if (takesOthersAlong)
            object->RemoveFromSystemKeep(system);
        else
            object->CMMObject::RemoveFromSystemKeep(system);
    }
}

void ElementReader::ReadStaticObject(CMMStaticObject* owner)
{
    ReadLayout(owner);

    using Row = StoredRow<CMMConstraint>;
    std::vector<Row> rows;
    for (const RepositoryKey key : m_exchange.ReadIdList(owner, ConstraintListRequest(owner)))
    {
        for (auto& [text] : m_exchange.Select<std::string>(
                 owner, fmt::format("select C.CnsNam from SVMM..Cns C where C.IdCns = {}", key)))
            rows.push_back({key, std::move(text)});
    }
    Reconcile(
        rows, owner->GetConstraintList(), [owner](CMMConstraint* missing) { owner->DeleteConstraint(missing); },
        [owner](const Row& row) { return owner->AddConstraint(row.name); });
    for (const Row& row : rows)
    {
        ReadLayout(row.element);
        ReadTexts(row.element, kObjectTexts);
    }
}

} // namespace pwk
