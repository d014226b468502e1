#include "repository/exchange/element_reader.h"

#include "repository/exchange/stored_copy.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace pwk {
namespace {

bool IsJoinedText(std::string_view text, const std::array<std::string, 3>& parts)
{
    for (const std::string& part : parts)
    {
        if (!text.starts_with(part))
            return false;
        text.remove_prefix(part.size());
    }
    return text.empty();
}

} // namespace

std::string ElementReader::ReadText(const CMMBaseClass* element, TextKind kind)
{
    return m_exchange.GetStoredCopy()->GetText(element->GetRepositoryKey(), kind);
}

std::string ElementReader::ReadFilePath(const CMMBaseClass* element, FileType type)
{
    return m_exchange.GetStoredCopy()->FindPath(element->GetRepositoryKey(), type).value_or(std::string());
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
    static const std::vector<StoredCopy::Layout> none;
    const std::vector<StoredCopy::Layout>* layouts =
        m_exchange.GetStoredCopy()->FindLayouts(object->GetRepositoryKey());
    for (const StoredCopy::Layout& layout : layouts ? *layouts : none)
    {
        CMMSystem* system = FindSystem(layout.system);
        if (!system)
            continue;
        shownIn.push_back(system);
        object->CMMObject::AddToSystem(system);
        for (const auto& text : kLayoutTexts)
        {
            if (text.place != layout.number)
                continue;
            CMMGContext* context = object->FindContextBySystem(system);
            // Mostly the text is as it was, and the parts need not be put together to see that.
            if (!IsJoinedText(StoredLayout((context->*text.get)()), layout.parts))
                (context->*text.set)(layout.parts[0] + layout.parts[1] + layout.parts[2]);
        }
    }

    // Each object has rows of its own, so one that leaves must not take along those that have been read already.
    // A class may: it is read before its members and roles, of which some belong to links that are never stored.
    // The class is final, so its type is enough, and cheaper to ask than a cast.
    static_assert(std::is_final_v<CMMClass>);
    const bool takesOthersAlong = typeid(*object) == typeid(CMMClass);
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
    for (const StoredCopy::Constraint& constraint :
         m_exchange.GetStoredCopy()->GetConstraints(owner->GetRepositoryKey()))
        rows.push_back({constraint.key, constraint.name});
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
