#pragma once

#include "dialogs/lists/ctrl_ob_list.h"

namespace pwk {

/// The source or the target state of the event that its dialog edits.
class CMMGStateList : public CCtrlObList
{
public:
    enum class End
    {
        Source,
        Target
    };

    explicit CMMGStateList(End end) : m_end(end) {}

    /// Deletes the state, and with it the event.
    void OnRemove() override;
    void OnShow();

private:
    void Load() override;

    End m_end;
};

} // namespace pwk
