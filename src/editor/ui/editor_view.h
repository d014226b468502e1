#pragma once

#include "editor/ui/editor.h"
#include "platform/ui/view.h"

namespace pwk {

class CEditorDoc;
struct FindRequest;

/// A text in a document window, with the edit commands, find and replace, and printing.
class CEditorView : public CEditor, public View
{
public:
    explicit CEditorView(CEditorDoc& document);

    // Each keeps the request as the last search, which all views share, and beeps when nothing is found.
    void OnFindNext(const FindRequest& request);
    void OnReplaceSel(const FindRequest& request);
    void OnReplaceAll(const FindRequest& request);

    /// Selects the first place where a line ends with the text, and scrolls it near the top.
    void ShowMarker(const std::string& marker);

private:
    void BindEditCommands();
    void OnEditFindReplace(bool findOnly);
    bool FindLast();
    bool SameAsSelected();
};

/// The viewer of generated files, which never changes its text.
class CMyEditorView : public CEditorView
{
public:
    explicit CMyEditorView(CEditorDoc& document);
};

} // namespace pwk
