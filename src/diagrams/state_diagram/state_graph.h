#pragma once

#include "diagrams/model_graph.h"
#include "model/dynamic/event.h"
#include "model/dynamic/state.h"

namespace pwk {

/// A disc, a bull's eye, or a rounded box with the state's name and actions.
class CStateGraph : public CModelNodeGraph<CMMState, GraphType::State>
{
public:
    CStateGraph(CGraphList& list, CMMState& state);

    /// Takes the sizes of the state's kind when that has changed. A change to Super leaves the shape as it is.
    void ApplyKindShape();
    /// Gives a Simple state the size with which the state tool makes it.
    void TakeKindSize();
    std::string BuildActionText() const;

    bool IsThisObjectSizeable() const override { return m_shownKind == CMMState::Kind::Simple; }
    Path GetOutline() const override;
    void DrawInDC(Canvas& canvas, DrawCode code) override;
    void AdjustSize() override;
    void OpenProperties() const override;
    std::optional<Popup> GetPopup() const override { return Popup::State; }
    void DeleteModelObject() const override;

private:
    bool IsRound() const { return m_shownKind == CMMState::Kind::Initial || m_shownKind == CMMState::Kind::Final; }
    Rect GetShapeRect() const;
    Size GetEndRadii() const;
    int GetNameBandHeight() const;
    void DrawRound(Canvas& canvas, DrawCode code) const;
    void DrawLarge(Canvas& canvas) const;
    void DrawNameBand(Canvas& canvas) const;
    void DrawActions(Canvas& canvas) const;

    CMMState::Kind m_shownKind;
};

/// An arrow whose first end, with the head, is the target state.
class CEventGraph : public CModelLinkGraph<CMMEvent, GraphType::Event>
{
public:
    using GraphOf::GraphOf;

    void DrawInDC(Canvas& canvas, DrawCode code) override;
    void OpenProperties() const override;
    std::optional<Popup> GetPopup() const override { return Popup::Event; }
    void DeleteModelObject() const override;
};

} // namespace pwk
