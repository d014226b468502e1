#pragma once

#include "platform/graph/graph.h"

namespace pwk {

/// The numbers are stored in layout texts.
enum class GraphType : int
{
    Class = 1,
    Relation = 7,
    Role = 9,
    ConstraintText = 10,
    NameLabel = 11,
    Qualifier = 12,
    ConstraintLink = 13,
    State = 15,
    Event = 16,
    BinaryRelation = 17,
    FreeText = 1001,
    FreeRect = 1002,
    FreeNote = 1003
};

} // namespace pwk
