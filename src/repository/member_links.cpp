#include "model/static/attribute.h"
#include "model/static/operation.h"

// How linked attributes and operations behave without a connection: every look-up fails and changes nothing.

namespace pwk {

LinkLoadResult CMMClassAttribut::LoadColumnLink()
{
    return LinkLoadResult::Failed;
}

LinkLoadResult CMMClassAttribut::FindColumnId()
{
    return LinkLoadResult::Failed;
}

LinkLoadResult CMMClassOperation::LoadProcedureLink()
{
    return LinkLoadResult::Failed;
}

LinkLoadResult CMMClassOperation::FindProcedureId()
{
    return LinkLoadResult::Failed;
}

} // namespace pwk
