/*
 * Declares a dialog whose fields make up a FindRequest, the one value that passes between it and
 * the view, both as the first proposal and as the answer to each button.
 */
#pragma once

#include "platform/ui/tolm_dlg.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace pwk {

class CEditorView;

struct FindRequest
{
    std::string text;
    std::string replacement;
    bool down = true;
    bool matchCase = false;
};

/// The modeless Find or Replace dialog of one view. It deletes itself when closed.
class FindDlg : public CTolmDlg
{
public:
    FindDlg(CEditorView& view, const FindRequest& proposal, bool findOnly);

    bool IsFindOnly() const { return m_findOnly; }
    std::string GetDialogName() const override { return m_findOnly ? "Find" : "Replace"; }
    int GetHelpContext() const override;

private:
    QLayout* BuildFields(const FindRequest& proposal);
    QLayout* BuildButtons(CEditorView& view);
    FindRequest GetRequest() const;

    bool m_findOnly;
    QLineEdit* m_text = nullptr;
    // Present but hidden when m_findOnly is set.
    QLineEdit* m_replacement = nullptr;
    QCheckBox* m_matchCase = nullptr;
    // Unchecked means a search upwards.
    QRadioButton* m_down = nullptr;
};

} // namespace pwk
