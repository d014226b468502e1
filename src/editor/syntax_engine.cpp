/*
 * Colours lines, completes keywords and moves between bookmarks on top of the plain edit engine.
 * Painting asks SplitColourRuns for a line's colours, which needs the lexer state at its start;
 * GetLineState keeps these states in a list that grows downwards on demand and is cut back by
 * OnLinesChanged. Escape leads to CompleteWord, which gathers candidates once and then steps
 * through them on each further press, until an edit or another key drops them.
 */
#include "editor/syntax_engine.h"

#include "platform/base/encoding.h"
#include "platform/base/profile.h"
#include "platform/base/text.h"

#include <algorithm>

namespace pwk {
namespace {

using CompletionCase = CSyntaxEditEngine::CompletionCase;

constexpr int kLongestPrefix = 40;

constexpr struct
{
    ColourKind kind;
    const char* key;
    EditColour fallback;
} kColourSettings[] = {
    {ColourKind::Comment, "Comment", 0x008000},   {ColourKind::String, "String", 0xFF00FF},
    {ColourKind::Variable, "Variable", 0x0000FF}, {ColourKind::KeyWord1, "KeyWord1", 0xFF0000},
    {ColourKind::KeyWord2, "KeyWord2", 0x808000}, {ColourKind::KeyWord3, "KeyWord3", 0x800000},
    {ColourKind::KeyWord4, "KeyWord4", 0x000080}, {ColourKind::KeyWord5, "KeyWord5", 0xFF0000},
    {ColourKind::KeyWord6, "KeyWord6", 0xFF0000},
};

/// "red, green, blue".
std::optional<EditColour> ParseColour(std::string_view text)
{
    // The first part goes into the lowest byte: "0,128,0" gives 0x008000. Fewer than three numbers
    // give no colour, and the constructor then takes the fallback. Only the low eight bits of a
    // number count, so 258 acts as 2.
    const std::vector<std::string_view> parts = Split(text, ',');
    EditColour colour = 0;
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto value = i < parts.size() ? ParseInteger(parts[i]) : std::nullopt;
        if (!value)
            return std::nullopt;
        colour |= static_cast<EditColour>(*value & 0xFF) << 8 * i;
    }
    return colour;
}

// Needs a prefix that is not empty. "S" and "SE" give Upper, "Se" gives Capitalised, "sE" gives
// Lower.
CompletionCase CaseOf(std::string_view prefix)
{
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (!isUpper(prefix[0]))
        return CompletionCase::Lower;
    return prefix.size() == 1 || isUpper(prefix[1]) ? CompletionCase::Upper : CompletionCase::Capitalised;
}

std::string InCase(const std::string& word, CompletionCase style)
{
    switch (style)
    {
    case CompletionCase::Lower: return ToLower(word);
    case CompletionCase::Upper: return ToUpper(word);
    case CompletionCase::Capitalised: return ToLower(word).replace(0, 1, ToUpper(word.substr(0, 1)));
    default: return word;
    }
}

} // namespace

CSyntaxEditEngine::CSyntaxEditEngine(EditSurface& surface) : CEditEngine(surface)
{
    const Profile settings = Profile::Shared();
    for (const auto& [kind, key, fallback] : kColourSettings)
        SetColour(kind, ParseColour(settings.GetText("Colors", key)).value_or(fallback));
}

void CSyntaxEditEngine::SetSyntax(const Syntax& syntax)
{
    m_syntax = syntax;
    // The kept states were worked out under the old rules.
    m_lineStates.clear();
    m_surface.Invalidate();
}

EditColour CSyntaxEditEngine::GetColour(ColourKind kind) const
{
    return kind == ColourKind::Text ? GetColours().text : m_syntaxColours[static_cast<std::size_t>(kind)];
}

void CSyntaxEditEngine::SetColour(ColourKind kind, EditColour colour)
{
    m_syntaxColours[static_cast<std::size_t>(kind)] = colour;
}

void CSyntaxEditEngine::OnLinesChanged(int firstLine)
{
    m_lineStates.resize(std::min<std::size_t>(m_lineStates.size(), firstLine));
}

LexState CSyntaxEditEngine::GetLineState(int line)
{
    if (line <= 0 || line >= GetLineCount())
        return LexState::Code;
    if (m_lineStates.empty())
        m_lineStates.push_back(LexState::Code);
    while (std::ssize(m_lineStates) <= line)
        m_lineStates.push_back(ScanLine(m_syntax, m_lines[m_lineStates.size() - 1].text, m_lineStates.back()));
    return m_lineStates[line];
}

std::vector<ColourRun> CSyntaxEditEngine::SplitColourRuns(int line, std::u32string_view text)
{
    std::vector<Token> tokens;
    if (IsColouring())
        ScanLine(m_syntax, text, GetLineState(line), &tokens);

    std::vector<ColourRun> runs = {{0, GetColour(ColourKind::Text)}};
    for (const Token& token : tokens)
    {
        // A run lasts until the next one starts, so two must not share a start. In "int main" the
        // first token replaces the opening Text run at 0, a Text run is added at 4, and the token
        // for "main" replaces that one in turn.
        if (runs.back().start == token.start)
            runs.pop_back();
        runs.push_back({token.start, GetColour(token.kind)});
        if (const std::size_t next = text.find_first_not_of(U" \t", token.end); next != text.npos)
            runs.push_back({static_cast<int>(next), GetColour(ColourKind::Text)});
    }
    return runs;
}

void CSyntaxEditEngine::OnKeyDown(EditKey key, EditModifiers modifiers)
{
    if (key == EditKey::F2)
        return modifiers.control ? ToggleBookmark() : NextBookmark();
    if (key == EditKey::Escape && !HasSelection())
    {
        SetSelMode(SelMode::Stream);
        return CompleteWord();
    }
    m_completion.reset();
    CEditEngine::OnKeyDown(key, modifiers);
}

std::optional<CSyntaxEditEngine::Completion> CSyntaxEditEngine::StartCompletion() const
{
    const auto [line, column] = GetCaret();
    const std::u32string& text = GetLine(line).text;
    // Completes only at the end of a word: the caret must stand at the end of the line or before a
    // blank, and not beyond the text.
    if (column > std::ssize(text) || (column < std::ssize(text) && !IsBlank(text[column])))
        return std::nullopt;
    int start = column;
    while (start > 0 && IsWordCharacter(text[start - 1]))
        --start;
    if (start == column || column - start > kLongestPrefix)
        return std::nullopt;

    const std::string prefix = FromUtf32(text.substr(start, column - start));
    CompletionCase style = CaseOf(prefix);
    std::vector<std::string> candidates;
    for (const KeywordTable& table : GetKeywordTables(m_syntax))
    {
        const std::string wanted = table.ignoresCase ? ToLower(prefix) : prefix;
        for (const std::string_view word : table.words)
        {
            if (word == wanted || !word.starts_with(wanted))
                continue;
            candidates.emplace_back(word);
            // One match from a table with exact case turns the whole list to lower case, as its
            // words would not be recognised in capitals.
            style = table.ignoresCase ? style : CompletionCase::Lower;
        }
    }
    AddCompletionNames(prefix, candidates);
    if (candidates.empty())
        return std::nullopt;

    // unique drops only neighbours that are equal, so the sort must come first. The same word can
    // come from two tables.
    std::ranges::sort(candidates);
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (std::string& candidate : candidates)
        candidate = InCase(candidate, m_case == CompletionCase::AsListed ? m_case : style) + ' ';
    return Completion{{line, start}, column - start, std::move(candidates)};
}

void CSyntaxEditEngine::CompleteWord()
{
    if (HasSelection() || GetReadOnly() || !m_completionEnabled || !IsColouring())
        return;
    // The edits below can clear m_completion through OnEdited, so the list is held in a local and
    // put back at the end.
    std::optional<Completion> completion = m_completion ? std::move(m_completion) : StartCompletion();
    if (!completion)
        return;

    const auto [line, column] = completion->start;
    // What now stands between the start and the caret: the typed prefix or the last candidate.
    // Going from "se" to "select " adds 5 characters, and from there to "set " takes away 3.
    const int shownLength = GetCaret().column - column;
    // Wraps round after the last candidate. The index moves on even when the candidate is too
    // long, so the next press tries another.
    const std::string& candidate = completion->candidates[completion->next++ % completion->candidates.size()];
    if (!FitsLimit(static_cast<int>(CountCharacters(candidate)) - shownLength))
        m_surface.Beep();
    else
    {
        // Takes back the previous candidate, which restores the typed prefix that the selection
        // below is measured by.
        if (std::exchange(completion->isInserted, true))
            Undo();
        SetSel({line, column}, {line, column + completion->prefixLength});
        ReplaceSelection(candidate, UndoKind::Completion);
    }
    m_completion = std::move(completion);
}

void CSyntaxEditEngine::ToggleBookmark()
{
    const int line = GetCaret().line;
    // The caret can stand one line past the stored ones, where there is no entry to mark.
    if (line >= GetLineCount())
        return m_surface.Beep();
    m_lines[line].bookmark = !m_lines[line].bookmark;
    UpdateCaret();
}

void CSyntaxEditEngine::NextBookmark()
{
    const TextPosition caret = GetCaret();
    for (int step = 1; step <= GetLineCount() + 1; ++step)
    {
        const int line = (caret.line + step) % (GetLineCount() + 1);
        if (GetLine(line).bookmark)
            return SetSel({line, caret.column}, {line, caret.column});
    }
    m_surface.Beep();
}

} // namespace pwk
