#pragma once

#include "dialogs/base/control_set.h"
#include "model/handle.h"

class QComboBox;

namespace pwk {

class CMMClassRole;

/// One side of the association dialog: a list of roles, and the fields of the selected one.
class RoleSide : public QObject
{
public:
    struct Ids
    {
        ControlId list;
        ControlId name;
        ControlId multiplicity;
        ControlId constraints;
        ControlId qualifier;
        ControlId access;
    };

    RoleSide(ControlSet& controls, Ids controlIds) : ids(controlIds), m_controls(controls) {}

    /// The table of the fields. Any edit of them calls `onEdit`.
    std::vector<Control> MakeFields(std::function<void()> onEdit);
    /// Once they have been built.
    void Connect();

    /// Puts `roles` in the order of their classes' names, which is the order of the list.
    void SortRoles();
    /// Shows `roles`, sorted, with the selected one marked.
    void ShowRoles();
    /// The role that the user has picked in the list, or null.
    CMMClassRole* GetPickedRole() const;
    bool Contains(const CMMClassRole* role) const;

    // Both work on the selected role.
    void Load();
    void Store();
    /// Exchanges the roles and what the fields hold, edits included.
    void SwapWith(RoleSide& other);

    const Ids ids;
    std::vector<Handle<CMMClassRole>> roles;
    Handle<CMMClassRole> selected;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QComboBox& GetQualifierCombo() const;
    void ShowQualifiers(int current);
    void OnQualifierEdited();
    /// Makes a new entry of a typed name.
    void CommitQualifier();
    void StoreQualifiers(CMMClassRole& role) const;

    ControlSet& m_controls;
    std::function<void()> m_onEdit;
    /// Sorted.
    std::vector<std::string> m_qualifiers;
    int m_currentQualifier = -1;
    bool m_qualifierTyped = false;
};

} // namespace pwk
