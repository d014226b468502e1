#pragma once

#include "editor/edit_line.h"
#include "editor/edit_surface.h"
#include "platform/base/flags.h"

#include <compare>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace pwk {

/// The line may be the one after the last, and in virtual space the column may lie past the line's end.
struct TextPosition
{
    int line = 0;
    int column = 0;

    auto operator<=>(const TextPosition&) const = default;
};

enum class EditKey
{
    Backspace,
    Delete,
    Tab,
    Enter,
    Escape,
    PageUp,
    PageDown,
    End,
    Home,
    Left,
    Right,
    Up,
    Down,
    F2,
    F8,
};

struct EditModifiers
{
    bool shift = false;
    bool control = false;
    bool alt = false;
};

/// From this index of a line up to the next run, the text has this colour.
struct ColourRun
{
    int start;
    EditColour colour;

    bool operator==(const ColourRun&) const = default;
};

/// The text, selection, undo and view of a multi-line editor. Every change of the text is one `Splice`, by
/// character offsets in which a hard line end counts one and a soft one nothing.
class CEditEngine
{
public:
    enum class Style : unsigned
    {
        AutoIndent = 0x01,
        WordWrap = 0x02,
        WrapAtBreaks = 0x04,
        FillSelection = 0x10, ///< A selected line end is filled to the right edge.
        VirtualSpace = 0x20,
    };
    enum class SelMode
    {
        Stream = 1,
        Box = 2,
    };
    /// Without Lf or CrLf, a line end is written as CR.
    enum class TextFormat : unsigned
    {
        Lf = 0x01,
        CrLf = 0x02,
        SoftEnds = 0x04,
        TrimLines = 0x08,
        IndentWithTabs = 0x10,
        NoFinalEnd = 0x20,
    };
    enum class UndoKind
    {
        None,
        Typing,
        Delete,
        Backspace,
        DeleteSelection,
        Cut,
        Paste,
        Replace,
        ReplaceAll,
        Indent,
        Outdent,
        Completion,
    };
    struct Colours
    {
        EditColour text = 0x000000;
        EditColour background = 0xFFFFFF;
        EditColour selectedText = 0xFFFFFF;
        EditColour selection = 0xD06F2F;
    };
    /// In a box that is more than a caret, the columns are box columns, and the ends are its corners.
    struct Range
    {
        TextPosition start;
        TextPosition end;

        bool operator==(const Range&) const = default;
    };
    struct Offsets
    {
        int start = 0;
        int end = 0;
    };

    static constexpr int kMaxLines = 64000;
    static constexpr int kMaxLineLength = 2048;
    static constexpr int kMaxWrappedLineLength = 16384;
    static constexpr std::size_t kUndoDepth = 100;

    /// The surface is not used before the first call.
    explicit CEditEngine(EditSurface& surface) : m_surface(surface) {}
    virtual ~CEditEngine() = default;

    // Settings
    Flags<Style> GetStyle() const { return m_style; }
    void SetStyle(Flags<Style> style);
    bool GetReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool GetModify() const { return m_modified; }
    void SetModify(bool modified) { m_modified = modified; }
    /// In characters; 0 for none.
    void SetLimitText(int limit) { m_limit = limit; }
    void SetNoAltBox(bool noAltBox) { m_noAltBox = noAltBox; }
    int GetTabStops() const { return m_tabSize; }
    /// In average character widths.
    void SetTabStops(int characters);
    const Colours& GetColours() const { return m_colours; }
    void SetColours(const Colours& colours);
    /// Call it also when the font has changed. A wrap width of 0 wraps nothing.
    void SetRect(int width, int height, int wrapWidth);

    // Text
    void SetText(std::string_view text);
    std::string GetText(Flags<TextFormat> format = TextFormat::CrLf) const;
    std::string GetSelText(Flags<TextFormat> format = TextFormat::CrLf) const;
    /// What the limit counts: a line end is one character, and a last line without one has it counted too.
    int GetTextLength() const;
    bool IsEmpty() const { return m_lines.empty(); }
    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    /// A missing line reads as empty.
    const CEditLine& GetLine(int line) const;
    /// A column past the line's end counts as that end.
    int OffsetOf(TextPosition position) const;
    TextPosition PositionOf(int offset) const;

    // Selection
    bool HasSelection() const { return m_anchor != m_caret; }
    Range GetSel() const;
    void SetSel(TextPosition anchor, TextPosition caret);
    Offsets GetSelOffsets() const;
    void SetSelOffsets(Offsets offsets);
    /// The moving end of the selection; its column is always a character index.
    TextPosition GetCaret() const;
    void CollapseSelection();
    SelMode GetSelMode() const { return m_mode; }
    /// Collapses the selection when the mode changes. Word wrap allows no box.
    void SetSelMode(SelMode mode);
    void ToggleSelMode() { SetSelMode(m_mode == SelMode::Box ? SelMode::Stream : SelMode::Box); }

    // Input
    virtual void OnKeyDown(EditKey key, EditModifiers modifiers = {});
    void OnChar(char32_t character);
    void OnLButtonDown(EditPoint point, EditModifiers modifiers);
    void OnLButtonDblClk(EditPoint point);
    void OnMouseMove(EditPoint point);
    /// One step of the scrolling that goes on while a drag rests outside the text rectangle.
    void OnAutoScroll(EditPoint point);
    void OnLButtonUp();
    bool IsDragging() const { return m_dragging; }

    // Commands
    void Cut();
    void Copy();
    void Paste();
    void Undo() { Replay(m_undo, m_redo); }
    void Redo() { Replay(m_redo, m_undo); }
    UndoKind CanUndo() const { return NewestKind(m_undo); }
    UndoKind CanRedo() const { return NewestKind(m_redo); }
    void EmptyUndoBuffer();
    /// Selects the next match within a line. Never wraps round.
    bool FindText(std::string_view text, bool forward, bool matchCase);
    bool SelectionEquals(std::string_view text, bool matchCase) const;
    /// Replaces the selection as one undo step. False when read-only or, with a beep, at the text limit.
    bool ReplaceSelection(std::string_view text, UndoKind kind);
    /// Replaces the selected match, and every one after it, as one undo step.
    void ReplaceAll(std::string_view text, std::string_view replacement, bool matchCase);

    // View. It scrolls by lines, and sideways by average character widths.
    int GetTopLine() const { return m_topLine; }
    int GetLeftColumn() const { return m_leftColumn; }
    int GetMaxTopLine() const { return std::max(GetLineCount() - 1, 0); }
    int GetMaxLeftColumn() const { return m_maxLeftColumn; }
    int GetVisibleLines() const;
    int GetVisibleColumns() const;
    void ScrollTo(int topLine, int leftColumn);
    EditPoint GetCaretPoint() const;
    /// Draws the text rectangle whole, without the caret.
    void Paint();

protected:
    /// Gathers the splices of its scope into one undo step, and shows the result. Opening one leaves nothing to redo,
    /// even when the step then changes nothing. A step that takes the text beyond its limit is taken back, with a
    /// beep. Scopes nest.
    class UndoGroup
    {
    public:
        UndoGroup(CEditEngine& engine, UndoKind kind);
        UndoGroup(const UndoGroup&) = delete;
        ~UndoGroup();

    private:
        CEditEngine& m_engine;
        bool m_outermost;
        // As they were before the step.
        int m_length;
        TextPosition m_anchor;
        TextPosition m_caret;
    };

    virtual void OnLinesChanged(int /*firstLine*/) {}
    /// The text or the selection has changed.
    virtual void OnEdited() {}
    /// The colours of a line, whose text may be given with its tabs expanded. None means the text colour.
    virtual std::vector<ColourRun> SplitColourRuns(int /*line*/, std::u32string_view /*text*/) { return {}; }

    bool Has(Style style) const { return m_style.Has(style); }
    bool FitsLimit(int added) const { return m_limit == 0 || GetTextLength() + added <= m_limit; }
    /// Scrolls the caret into view and repaints.
    void UpdateCaret();

    EditSurface& m_surface;
    std::vector<CEditLine> m_lines;

private:
    /// What takes a splice back: `length` characters at `offset` give way to `text`.
    struct UndoRecord
    {
        int offset;
        int length;
        std::u32string text;
    };
    struct UndoStep
    {
        UndoKind kind;
        std::vector<UndoRecord> records{};
        /// The box that the step inserted or deleted.
        std::optional<Range> box{};
    };
    using UndoList = std::deque<UndoStep>;

    // Text
    void Splice(int offset, int length, std::u32string_view text);
    std::vector<CEditLine> BreakIntoLines(std::u32string_view text) const;
    std::size_t FindWrap(std::u32string_view paragraph) const;
    void ReflowAll();
    std::u32string JoinLines(int first, int last) const;
    int Materialize(TextPosition position);
    void InsertText(std::u32string_view text);
    void InsertAtCaret(std::u32string_view text);
    std::u32string FitToLimits(std::u32string_view text, int column) const;
    void DeleteSelection();
    std::u32string GetSelected(bool softEnds = false) const;

    // Boxes
    bool IsBox() const { return m_mode == SelMode::Box && HasSelection(); }
    bool IsBar() const { return IsBox() && m_anchor.column == m_caret.column; }
    int CharToBoxCol(TextPosition position) const;
    TextPosition BoxColToChar(TextPosition position) const;
    void ReplaceBox(Range box, const std::vector<std::u32string>& pieces);
    void InsertBox(std::u32string_view text);
    void TypeOnBar(char32_t character);
    void DeleteBesideBar(bool leftwards);
    void MoveBar(int column);
    void IndentLines(bool outdent);
    void SelectWholeLines(Range lines);

    // Keys
    bool BeginEdit();
    void Type(char32_t character);
    void OnTab(bool shift);
    void OnEnter();
    void OnDelete(bool backwards);
    void MoveCaret(TextPosition to, bool extend);
    void ExtendBox(TextPosition corner);
    void MoveSideways(int step, EditModifiers modifiers);
    void MoveVertically(int lines, bool extend);
    int EndColumn(int line) const;
    TextPosition NextPosition(TextPosition from) const;
    TextPosition PreviousPosition(TextPosition from) const;
    TextPosition WordPosition(TextPosition from, bool forward) const;
    TextPosition HomePosition(bool ofText) const;
    TextPosition EndPosition(bool ofText) const;

    // Undo
    UndoKind NewestKind(const UndoList& list) const;
    void TakeBack(const UndoStep& step);
    void Replay(UndoList& from, UndoList& to);

    // View
    double GetAverageWidth() const;
    bool IsProportional() const;
    double Advance(double x, char32_t character) const;
    double GetTextWidth(std::u32string_view text, int count) const;
    double GetCaretX() const;
    int ColumnAt(std::u32string_view text, double x, bool virtualSpace) const;
    int CharacterAt(std::u32string_view text, double x) const;
    int LineFromPoint(EditPoint point) const;
    void SelectTo(EditPoint point, bool extend);
    void UpdateHScrollRange();
    void PaintLine(int line, double y);
    void PaintText(std::u32string_view text, int from, int to, EditPoint origin, EditColour colour);

    Flags<Style> m_style;
    Colours m_colours;
    int m_limit = 0;
    int m_tabSize = 4;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_noAltBox = false;

    int m_length = 0;
    SelMode m_mode = SelMode::Stream;
    TextPosition m_anchor;
    TextPosition m_caret;
    /// The x that a run of vertical moves keeps.
    std::optional<double> m_desiredX;
    bool m_dragging = false;

    UndoList m_undo;
    UndoList m_redo;
    std::optional<UndoStep> m_openStep;

    int m_width = 0;
    int m_height = 0;
    int m_wrapWidth = 0;
    int m_topLine = 0;
    int m_leftColumn = 0;
    int m_maxLeftColumn = 0;
};

/// The styles of code, and of prose.
inline constexpr auto kCodeStyle = Flags<CEditEngine::Style>::FromWord(0x31);
inline constexpr auto kDescriptionStyle = Flags<CEditEngine::Style>::FromWord(0x16);

/// The characters of a UTF-8 text, with each CR, LF or CR LF as one `kLineEnd`.
std::u32string ToEngineText(std::string_view text);

} // namespace pwk
