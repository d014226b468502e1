/*
 * Passes changes of a parameter on to its operation: a new name is handed over as the signature,
 * and a modified mark goes to both.
 */
#include "model/static/parameter.h"

#include "model/static/operation.h"

namespace pwk {

CMMParameter::CMMParameter(CMMClassOperation* operation, std::string name)
    : CMMObject(operation->GetOwner()), m_operation(operation)
{
    m_name = std::move(name);
}

std::string CMMParameter::SetName(std::string name)
{
    std::string previous = Change(m_name, std::move(name));
    m_operation->SetSignature(m_name);
    return previous;
}

void CMMParameter::SetModified(ModifiedFlags flags)
{
    CMMObject::SetModified(flags);
    m_operation->SetModified(flags);
}

} // namespace pwk
