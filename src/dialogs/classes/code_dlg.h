#pragma once

#include "dialogs/pwk_dlg.h"

namespace pwk {

/// The code dialog: the body and the inline code of an operation.
class CInline : public CPwkDlg
{
public:
    enum Id : ControlId
    {
        GenerateInline = 1047,
        Signature = 1139,
        InlineCode = 1146,
        Body = 1212,
        ReturnType = 1214,
    };

    CInline();

    /// The page with the code that is generated.
    static int GetPageFor(bool isInline) { return isInline ? 1 : 0; }
    std::string GetDialogName() const override { return "Inline"; }

private:
    /// However small the user makes the dialog, the type, the argument list and some lines of code stay readable.
    void KeepFieldsReadable();
    std::string GetTitle() const override;
    void UpdateControls() override;
    bool Store() override;
};

} // namespace pwk
