#pragma once

#include "workbench/dialog_key.h"

#include <vector>

namespace pwk {

class CMMBaseClass;
class CMMClassRole;

/// How the opener wants an association shown. Without roles the dialog divides them itself.
struct AssociationRoles
{
    std::vector<CMMClassRole*> sources{};
    std::vector<CMMClassRole*> targets{};
    CMMClassRole* selectedSource = nullptr;
    CMMClassRole* selectedTarget = nullptr;
};

/// What a new or reused dialog is to show. Good for the call only.
struct DialogRequest
{
    /// A dialog with several modes takes its mode from here.
    DialogKey key;
    /// Null only for the project dialog, when it edits the defaults.
    CMMBaseClass* object = nullptr;
    AssociationRoles roles{};
};

} // namespace pwk
