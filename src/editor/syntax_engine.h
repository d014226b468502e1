#pragma once

#include "editor/edit_engine.h"
#include "editor/lexer.h"

#include <array>

namespace pwk {

/// Adds colouring, bookmarks and the completion of words.
class CSyntaxEditEngine : public CEditEngine
{
public:
    enum class CompletionCase
    {
        Lower,
        Upper,
        Capitalised,
        AsListed, ///< The others follow what was typed; this one stays until another is set.
    };

    /// Reads the colours of sv.ini.
    explicit CSyntaxEditEngine(EditSurface& surface);

    void SetSyntax(const Syntax& syntax);
    bool IsColouring() const { return m_syntax.colouring; }
    EditColour GetColour(ColourKind kind) const;
    void SetColour(ColourKind kind, EditColour colour);
    LexState GetLineState(int line);
    std::vector<ColourRun> SplitColourRuns(int line, std::u32string_view text) override;

    /// Stays off under word wrap.
    void EnableCompletion(bool enable) { m_completionEnabled = enable && !Has(Style::WordWrap); }
    bool IsCompletionEnabled() const { return m_completionEnabled; }
    void SetCompletionCase(CompletionCase style) { m_case = style; }
    /// Completes the word before the caret, or replaces the last completion by the next candidate.
    void CompleteWord();
    void CancelCompletion() { m_completion.reset(); }

    void ToggleBookmark();
    void NextBookmark();

    /// Escape completes a word, F2 goes to the next bookmark and Ctrl+F2 toggles one.
    void OnKeyDown(EditKey key, EditModifiers modifiers = {}) override;

protected:
    virtual void AddCompletionNames(const std::string& /*prefix*/, std::vector<std::string>& /*candidates*/) const {}

private:
    struct Completion
    {
        TextPosition start;
        int prefixLength = 0;
        std::vector<std::string> candidates{};
        std::size_t next = 0;
        bool isInserted = false;
    };

    void OnLinesChanged(int firstLine) override;
    /// Whatever else the user does ends a completion.
    void OnEdited() override { CancelCompletion(); }
    std::optional<Completion> StartCompletion() const;

    Syntax m_syntax;
    std::array<EditColour, kColourKindCount> m_syntaxColours{};
    /// The state at the start of each line, as far as lines have been painted since the last edit.
    std::vector<LexState> m_lineStates;

    bool m_completionEnabled = false;
    CompletionCase m_case = CompletionCase::Lower;
    std::optional<Completion> m_completion;
};

} // namespace pwk
