#include "model/link/repository_link.h"

namespace pwk {

bool CMMSVMM::Lock(LockMode, bool) const
{
    return m_key == 0;
}

bool CMMSVMM::Unlock(LockMode, bool) const
{
    return m_key == 0;
}

} // namespace pwk
