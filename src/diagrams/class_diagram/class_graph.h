#pragma once

#include "diagrams/diagram_settings.h"
#include "diagrams/model_graph.h"
#include "model/static/class.h"

namespace pwk {

class CPwkDoc;

enum class MemberGroup
{
    Attributes,
    Operations
};

/// Which members of one group a class box lists.
struct MemberDisplay
{
    static constexpr int kEveryAccess = 14;
    static constexpr int BitOf(Access access) { return 2 << (static_cast<int>(access) & 3); }

    bool autogen = true; ///< No attribute is self-generated, so theirs hides nothing.
    int accessMask = kEveryAccess;

    bool Shows(Access access) const { return (accessMask & BitOf(access)) != 0; }
};

std::string FormatAttributeLine(const CMMClassAttribut& attribute, MemberDetails details);
std::string FormatOperationLine(const CMMClassOperation& operation, MemberDetails details);

/// A class: its name, its attributes and its operations.
class CClassGraph : public CModelNodeGraph<CMMClass, GraphType::Class>
{
public:
    CClassGraph(CPwkDoc& document, CMMClass& shown);

    MemberDisplay& GetDisplay(MemberGroup group)
    {
        return group == MemberGroup::Attributes ? m_attributes : m_operations;
    }

    void DrawInDC(Canvas& canvas, DrawCode code) override;
    void AdjustSize() override;
    void OpenProperties() const override;
    std::optional<Popup> GetPopup() const override { return Popup::Class; }
    void DeleteModelObject() const override;

protected:
    std::string GetSpecificInfo() const override;
    void SetSpecificInfo(std::string_view text) override;

private:
    /// The lines of the members that the box lists, up to `most` of them.
    std::vector<std::string> GetLines(const CMMClass& shown, MemberGroup group, std::size_t most) const;
    void DrawFrame(Canvas& canvas, const CMMClass& shown, const Rect& frame) const;
    void DrawMembers(Canvas& canvas, const CMMClass& shown, const Rect& frame) const;
    void DrawMoreMark(Canvas& canvas, Rect area) const;
    void DrawLarge(Canvas& canvas, const CMMClass& shown) const;

    const CPwkDoc& m_document;
    MemberDisplay m_attributes;
    MemberDisplay m_operations;
};

} // namespace pwk
