#pragma once

#include "diagrams/diagram_view.h"

namespace pwk {

class CMMClass;
class CPwkDoc;
enum class MemberGroup;
struct MemberDisplay;

/// The view of a class diagram: its tools, the commands on classes and roles, and drops of classes.
class CPwkView : public CPwkBaseView
{
public:
    explicit CPwkView(CPwkDoc& document);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BindTools();
    void BindRoleCommands();
    void BindClassCommands();
    void BindMemberDisplay();
    /// The command changes every selected box, and is checked while `isOn` holds for any.
    void BindDisplay(Command id, MemberGroup group, std::function<void(MemberDisplay&)> change,
                     std::function<bool(const MemberDisplay&)> isOn);

    CMMClass* GetOnlySelectedClass() const;

    void OnUnlinkClass();
    void OnConstraint();
    void OnAddSubclass();
    void OnAddMember(MemberGroup group);
    void OnAddLinks();

    CPwkDoc& m_document;
};

} // namespace pwk
