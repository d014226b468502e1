#pragma once

#include "model/model.h"

namespace pwk {

/// The use-case model holds systems only.
class CMMOMTUseCase final : public CMMOMTModel
{
public:
    CMMOMTUseCase(CMMOMT* project, std::string name);

    std::string GetTypeName() const override { return "use case model"; }
    ModelKind GetModelKind() const override { return ModelKind::UseCase; }
    void Check(CheckFlags flags) override;
};

} // namespace pwk
