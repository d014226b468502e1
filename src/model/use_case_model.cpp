/*
 * Has the constructor call CreateDefaultSystem, and runs the inherited check only under the
 * checkUseCaseModel flag.
 */
#include "model/use_case_model.h"

namespace pwk {

CMMOMTUseCase::CMMOMTUseCase(CMMOMT* project, std::string name) : CMMOMTModel(project, std::move(name))
{
    CreateDefaultSystem();
}

void CMMOMTUseCase::Check(CheckFlags flags)
{
    if (flags.Has(checkUseCaseModel))
        CMMOMTModel::Check(flags);
}

} // namespace pwk
