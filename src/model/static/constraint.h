#pragma once

#include "model/object.h"

namespace pwk {

/// A condition on a class, an attribute, an association or a role. Its name is its text, always in braces.
class CMMConstraint final : public CMMObject
{
public:
    /// Made by CMMStaticObject::AddConstraint.
    CMMConstraint(CMMOMTModel* owner, std::string_view text);
    CMMConstraint(CMMOMTModel* owner, ForLoading);

    std::string GetTypeName() const override { return "constraint"; }
    /// Trims the text and adds the missing braces. A blank text is refused.
    std::string SetName(std::string text) override;
    void Check(CheckFlags flags) override;
};

} // namespace pwk
