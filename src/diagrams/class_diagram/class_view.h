#pragma once

#include "diagrams/diagram_view.h"

namespace pwk {

class CMMClass;
class CMMClassRole;
class CPwkDoc;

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

    std::vector<CMMClass*> GetSelectedClasses() const;
    std::vector<CMMClassRole*> GetSelectedRoles() const;
    CMMClass* GetOnlySelectedClass() const;

    void OnUnlinkClass();
    void OnConstraint();
    void OnAddSubclass();
    void OnAddMember(bool attribute);
    void OnAddLinks();

    CPwkDoc& m_document;
};

} // namespace pwk
