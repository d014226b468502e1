// The size, scroll bars and painting of the editor's window.

#include "editor/ui/editor.h"

#include "platform/ui/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace pwk {
namespace {

constexpr int kWrapMargin = 10;
constexpr int kCodePixelSize = 14;
constexpr CEditEngine::Colours kDisabledColours{.text = 0x808080, .background = 0xEFEFEF};

QColor ToQColor(EditColour colour)
{
    // Red is in the lowest byte, so 0xFF0000 is blue.
    return QColor(colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF);
}

void SetScrollBar(QScrollBar& bar, int position, int maximum, int visible)
{
    // The range comes first because setValue clamps to it. A page is one less than what is
    // visible, so paging keeps a line or column of the old view.
    bar.setRange(0, maximum);
    bar.setPageStep(std::max(visible - 1, 1));
    bar.setValue(position);
}

} // namespace

CEditor::CEditor(Content content, QWidget* parent) : QAbstractScrollArea(parent), m_font(font())
{
    const bool isCode = content == Content::Code;
    // The style must be set before EnableCompletion, which refuses under word wrap.
    m_engine.SetStyle(isCode ? kCodeStyle : kDescriptionStyle);
    m_engine.SetSyntax(isCode ? kCppSyntax : kPlainSyntax);
    m_engine.EnableCompletion(isCode);
    // Changing the font raises FontChange, and changeEvent then rebuilds m_font, which so far
    // holds the widget's default font.
    if (isCode)
        setFont(MakeFixedFont(kCodePixelSize));

    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(isCode ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt does not clear the viewport then, so paintEvent has to fill the exposed area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::IBeamCursor);
}

void CEditor::SetText(const std::string& text)
{
    m_changePending = false;
    m_engine.SetText(text);
}

void CEditor::SetReadOnly(bool readOnly)
{
    m_engine.SetReadOnly(readOnly);
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
}

QRect CEditor::GetTextRect() const
{
    QRect rect = viewport()->rect().adjusted(kInset, kInset, -kInset, -kInset);
    // Rounds down to whole lines, so painting, which is clipped to this rectangle, shows no
    // cut-off line: 100 pixels at a line height of 18 give 90. Even a tiny window keeps one line.
    rect.setHeight(std::max(rect.height() / GetLineHeight(), 1) * GetLineHeight());
    return rect;
}

QRect CEditor::GetCaretRect() const
{
    const EditPoint caret = m_engine.GetCaretPoint();
    return {kInset + qRound(caret.x), kInset + qRound(caret.y), 1, GetLineHeight()};
}

void CEditor::FitEngine()
{
    const QRect rect = GetTextRect();
    m_engine.SetRect(rect.width(), rect.height(), rect.width() - kWrapMargin);
}

void CEditor::resizeEvent(QResizeEvent*)
{
    FitEngine();
}

void CEditor::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        m_engine.SetColours(isEnabled() ? CEditEngine::Colours() : kDisabledColours);
    if (event->type() == QEvent::FontChange)
    {
        // The old object holds the widths of the old font. The line height may differ as well, so
        // the engine needs its size again.
        m_font = EditFont(font());
        FitEngine();
    }
}

void CEditor::Invalidate()
{
    UpdateScrollBars();
    RestartCaret();
    viewport()->update();
}

void CEditor::UpdateScrollBars()
{
    // Setting a bar calls scrollContentsBy. Without this flag, moving the vertical bar would send
    // the engine back to the column still shown by the horizontal bar, before that one is updated.
    const QScopedValueRollback setting(m_settingScrollBars, true);
    SetScrollBar(*verticalScrollBar(), m_engine.GetTopLine(), m_engine.GetMaxTopLine(), m_engine.GetVisibleLines());
    SetScrollBar(*horizontalScrollBar(), m_engine.GetLeftColumn(), m_engine.GetMaxLeftColumn(),
                 m_engine.GetVisibleColumns());
}

void CEditor::scrollContentsBy(int, int)
{
    if (!m_settingScrollBars)
        m_engine.ScrollTo(verticalScrollBar()->value(), horizontalScrollBar()->value());
}

void CEditor::RestartCaret()
{
    m_caretLit = hasFocus();
    // cursorFlashTime covers a full cycle of on and off, so 1000 gives a change each 500 ms. At
    // zero or below, the caret stays lit without a timer.
    const int blinkMs = QApplication::cursorFlashTime() / 2;
    if (m_caretLit && blinkMs > 0)
        m_blinkTimer.start(blinkMs, this);
    else
        m_blinkTimer.stop();
    if (m_caretLit)
        QApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void CEditor::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // The engine's Paint draws through FillStrip and DrawText, which need m_painter. It is set for
    // the length of this call only, and is restored before the painter is destroyed.
    const QScopedValueRollback painting(m_painter, &painter);
    // Filled before the clip is set, so the margins around the text get the background too.
    painter.fillRect(event->rect(), ToQColor(m_engine.GetColours().background));
    painter.setClipRect(GetTextRect());
    m_engine.Paint();
    if (!m_composition.empty())
        PaintComposition();
    else if (m_caretLit && !m_engine.HasSelection())
        painter.fillRect(GetCaretRect(), ToQColor(m_engine.GetColours().text));
}

void CEditor::PaintComposition()
{
    double width = 0;
    for (const char32_t character : m_composition)
        width += GetCharWidth(character);
    // The composition is not yet part of the engine's text and is drawn over it, so what lies
    // beneath must be covered first.
    FillStrip(m_engine.GetCaretPoint(), width, m_engine.GetColours().background);
    DrawText(m_engine.GetCaretPoint(), m_composition, m_engine.GetColours().text);
    const QPoint underline = GetCaretRect().bottomLeft();
    m_painter->drawLine(underline, underline + QPoint(qRound(width), 0));
}

void CEditor::FillStrip(EditPoint at, double width, EditColour colour)
{
    // Both edges are rounded, not the width, so neighbouring strips meet. A strip at 10.4 with
    // width 5.3 covers 10 to 16, and the next, at 15.7, starts at 16; a width rounded to 5 would
    // leave a gap.
    const int left = qRound(at.x);
    m_painter->fillRect(kInset + left, kInset + qRound(at.y), qRound(at.x + width) - left, GetLineHeight(),
                        ToQColor(colour));
}

void CEditor::DrawText(EditPoint at, std::u32string_view text, EditColour colour)
{
    m_painter->setPen(ToQColor(colour));
    m_font.Draw(*m_painter, {kInset + at.x, kInset + at.y}, text);
}

void CEditor::Beep()
{
    QApplication::beep();
}

std::string CEditor::GetClipboardText() const
{
    return FromQt(QApplication::clipboard()->text());
}

void CEditor::SetClipboardText(const std::string& text)
{
    QApplication::clipboard()->setText(ToQt(text));
}

} // namespace pwk
