#pragma once

#include "editor/ui/editor.h"

namespace pwk {

/// The multi-line field of the dialogs. It keeps Tab, Enter and its Ctrl keys, and leaves Esc to the dialog.
class CEditorEx : public CEditor
{
public:
    static constexpr int kTextLimit = 32000;

    explicit CEditorEx(Content content, QWidget* parent = nullptr);

    void SetLimitText(int limit) { GetEngine().SetLimitText(limit); }
    /// Ctrl+Space offers these names too, and from now on inserts every word as it is listed.
    void SetCompletionSource(CompletionSource source);

    QSize sizeHint() const override { return SizeFor(200, 3); }
    QSize minimumSizeHint() const override { return SizeFor(100, 2); }

private:
    Action GetKeyAction(const QKeyEvent& event) override;
    QSize SizeFor(int width, int lines) const;
};

} // namespace pwk
