#pragma once

#include "model/static/association_kind.h"

#include <array>

namespace pwk {

/// The kind of an association as one of its ends sees it.
enum class AssociationType
{
    Unknown = -1,
    NLinkage,
    Generalization, ///< From the ancestor.
    Inheritance,    ///< From a descendant.
    Aggregation,    ///< From the whole.
    PartOfAggregation,
};

inline constexpr std::array kAssociationTypeNames = {"n-linkage", "generalization", "inheritance", "aggregation",
                                                     "part of aggregation"};

constexpr AssociationType TypeSeenFrom(AssociationKind kind, bool firstRole)
{
    switch (kind)
    {
    case AssociationKind::NLink: return AssociationType::NLinkage;
    case AssociationKind::Inheritance:
        return firstRole ? AssociationType::Generalization : AssociationType::Inheritance;
    case AssociationKind::Aggregation:
        return firstRole ? AssociationType::Aggregation : AssociationType::PartOfAggregation;
    default: return AssociationType::Unknown;
    }
}

/// Seen from the ancestor or the whole, which is alone at its end.
constexpr bool IsFromFirstRole(AssociationType type)
{
    return type == AssociationType::Generalization || type == AssociationType::Aggregation;
}

/// Seen from a descendant or a part.
constexpr bool IsTowardsFirstRole(AssociationType type)
{
    return type == AssociationType::Inheritance || type == AssociationType::PartOfAggregation;
}

constexpr AssociationKind KindOf(AssociationType type)
{
    switch (type)
    {
    case AssociationType::NLinkage: return AssociationKind::NLink;
    case AssociationType::Generalization:
    case AssociationType::Inheritance: return AssociationKind::Inheritance;
    case AssociationType::Aggregation:
    case AssociationType::PartOfAggregation: return AssociationKind::Aggregation;
    default: return AssociationKind::New;
    }
}

} // namespace pwk
