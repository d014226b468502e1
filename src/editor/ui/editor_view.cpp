/*
 * Connects the text engine to a document window: menu commands, find and replace, printing and
 * jumping to a marker. Commands that may edit run through RunEdit, whose Changed signal marks the
 * document as modified. The last search and the find dialog are shared by all views, so a search
 * begun in one window can be repeated in another. Replacing first makes sure that the selection is
 * a match, and searches for one if it is not.
 */
#include "editor/ui/editor_view.h"

#include "editor/ui/editor_doc.h"
#include "editor/ui/find_dlg.h"
#include "editor/ui/text_printout.h"
#include "platform/base/text.h"

#include <QApplication>
#include <QClipboard>
#include <QPointer>

namespace pwk {
namespace {

using UndoKind = CEditEngine::UndoKind;

constexpr std::size_t kLongestProposal = 1023;
constexpr int kLinesAboveMarker = 1;

FindRequest g_lastSearch;
/// Belongs to the view that opened it.
QPointer<FindDlg> g_findDialog;

} // namespace

CEditorView::CEditorView(CEditorDoc& document) : CEditor(Content::Code), View(document, *this)
{
    // SetText never sends Changed, so loading a file does not mark it as modified.
    connect(this, &CEditor::Changed, this, [this] { GetDocument().SetModifiedFlag(); });
    BindEditCommands();

    const CEditEngine& engine = GetEngine();
    Bind(Command::Find, [this] { OnEditFindReplace(true); }).EnabledWhen([&engine] { return !engine.IsEmpty(); });
    Bind(Command::Replace, [this] { OnEditFindReplace(false); }).EnabledWhen([&engine] {
        return !engine.IsEmpty() && !engine.GetReadOnly();
    });
    Bind(Command::FindNext, [this] { FindLast(); }).EnabledWhen([] { return !g_lastSearch.text.empty(); });

    for (const auto& [id, output] : {std::pair{Command::Print, &Print}, {Command::PrintPreview, &PrintPreview}})
    {
        // The printout refers to the live engine and is built anew for each command, so it shows
        // the text and title of that moment. The output function is copied because the list it
        // comes from is gone after the loop.
        Bind(id, [this, output = output] {
            TextPrintout printout(GetEngine(), GetDocument().GetTitle());
            output(printout, window());
        });
    }
}

void CEditorView::BindEditCommands()
{
    CEditEngine& engine = GetEngine();
    const auto bind = [&](Command id, void (CEditEngine::*command)(), std::function<bool()> isEnabled) {
        Bind(id, [this, command] { RunEdit([&] { (GetEngine().*command)(); }); }).EnabledWhen(std::move(isEnabled));
    };
    bind(Command::Cut, &CEditEngine::Cut, [&engine] { return engine.HasSelection(); });
    bind(Command::Copy, &CEditEngine::Copy, [&engine] { return engine.HasSelection(); });
    bind(Command::Paste, &CEditEngine::Paste,
         [&engine] { return !engine.GetReadOnly() && !QApplication::clipboard()->text().isEmpty(); });
    bind(Command::Undo, &CEditEngine::Undo, [&engine] { return engine.CanUndo() != UndoKind::None; });
    bind(Command::Redo, &CEditEngine::Redo, [&engine] { return engine.CanRedo() != UndoKind::None; });
}

void CEditorView::OnEditFindReplace(bool findOnly)
{
    // An open dialog is kept, with what was typed in it, only if it belongs to this view and is of
    // the same kind. Otherwise it is replaced, so there is at most one.
    if (!g_findDialog || g_findDialog->parent() != this || g_findDialog->IsFindOnly() != findOnly)
    {
        delete g_findDialog;
        FindRequest proposal = g_lastSearch;
        const std::string selected = GetEngine().GetSelText();
        // A longer selection is not proposed; the text of the last search stays instead.
        if (!selected.empty() && CountCharacters(selected) <= kLongestProposal)
            proposal.text = selected;
        g_findDialog = new FindDlg(*this, proposal, findOnly);
    }
    g_findDialog->show();
    g_findDialog->activateWindow();
}

bool CEditorView::FindLast()
{
    const bool found = GetEngine().FindText(g_lastSearch.text, g_lastSearch.down, g_lastSearch.matchCase);
    if (!found)
        QApplication::beep();
    return found;
}

// True when the selection is a match, either already or because FindLast has just selected one.
// False means that the beep has sounded and there is nothing to replace.
bool CEditorView::SameAsSelected()
{
    return GetEngine().SelectionEquals(g_lastSearch.text, g_lastSearch.matchCase) || FindLast();
}

void CEditorView::OnFindNext(const FindRequest& request)
{
    g_lastSearch = request;
    FindLast();
}

void CEditorView::OnReplaceSel(const FindRequest& request)
{
    g_lastSearch = request;
    // With no match selected, the next one is found and replaced in the same step. The search
    // after that only selects the following match, and ends without a beep if there is none.
    RunEdit([&] {
        if (SameAsSelected() && GetEngine().ReplaceSelection(request.replacement, UndoKind::Replace))
            GetEngine().FindText(request.text, request.down, request.matchCase);
    });
}

void CEditorView::OnReplaceAll(const FindRequest& request)
{
    g_lastSearch = request;
    // Set before SameAsSelected, whose search reads the shared request, and kept for later: Find
    // Next then goes down too, whatever the dialog said.
    g_lastSearch.down = true;
    if (SameAsSelected())
        RunEdit([&] { GetEngine().ReplaceAll(request.text, request.replacement, request.matchCase); });
}

void CEditorView::ShowMarker(const std::string& marker)
{
    CEditEngine& engine = GetEngine();
    // Starts from the top, so the result does not depend on where the caret was.
    engine.SetSelOffsets({});
    // With its line end, the marker of "Order" is not found in that of "OrderLine".
    if (!engine.FindText(marker + '\n', true, true))
        return;
    const TextPosition start = engine.GetSel().start;
    engine.SetSel(start, {start.line, engine.GetLine(start.line).Length()});
    engine.ScrollTo(start.line - kLinesAboveMarker, 0);
}

CMyEditorView::CMyEditorView(CEditorDoc& document) : CEditorView(document)
{
    SetReadOnly(true);
    CSyntaxEditEngine& engine = GetEngine();
    Bind(Command::BoxStreamMode, [&engine] { engine.ToggleSelMode(); });
    // Both commands test the same colouring state, so the check mark moves from one to the other
    // when either is chosen.
    for (const auto& [id, syntax] : {std::pair{Command::ColourCpp, kCppSyntax}, {Command::ColourNone, kPlainSyntax}})
    {
        Bind(id, [&engine, syntax = syntax] {
            engine.SetSyntax(syntax);
        }).CheckedWhen([&engine, colouring = syntax.colouring] { return engine.IsColouring() == colouring; });
    }
}

} // namespace pwk
