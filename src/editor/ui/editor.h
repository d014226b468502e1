#pragma once

#include "editor/dlg_edit_engine.h"
#include "editor/ui/edit_font.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

namespace pwk {

/// The window of a text engine, for the dialog fields and the file viewer alike.
class CEditor : public QAbstractScrollArea, private EditSurface
{
    Q_OBJECT

public:
    enum class Content
    {
        Code,        ///< Coloured C++ in a fixed font, with completion.
        Description, ///< Wrapped prose.
    };

    explicit CEditor(Content content, QWidget* parent = nullptr);

    CDlgEditEngine& GetEngine() { return m_engine; }
    const CDlgEditEngine& GetEngine() const { return m_engine; }

    /// With CR LF after every line, the last included.
    std::string GetText() const { return m_engine.GetText(); }
    /// Puts the caret at the start and forgets the undo steps.
    void SetText(const std::string& text);
    void SetReadOnly(bool readOnly);
    /// In the viewport.
    QRect GetCaretRect() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    /// The user has edited the text. Comes from the event loop, after the key, and never for `SetText`.
    void Changed();

protected:
    using Action = std::function<void()>;

    /// Between the edge of the viewport and the text.
    static constexpr int kInset = 3;

    /// What the key does here; empty for a key that is left to the window.
    virtual Action GetKeyAction(const QKeyEvent& key);
    /// Runs something that the user has asked for, and signals `Changed` when it was an edit.
    void RunEdit(const Action& action);

    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double GetCharWidth(char32_t character) const override { return m_font.GetCharWidth(character); }
    int GetLineHeight() const override { return m_font.GetLineHeight(); }
    void FillStrip(EditPoint at, double width, EditColour colour) override;
    void DrawText(EditPoint at, std::u32string_view text, EditColour colour) override;
    void Invalidate() override;
    void Beep() override;
    std::string GetClipboardText() const override;
    void SetClipboardText(const std::string& text) override;

    QRect GetTextRect() const;
    void FitEngine();
    void UpdateScrollBars();
    void RestartCaret();
    void PaintComposition();
    void TypeText(const QString& text);
    void SignalChange();
    void EndDrag();

    EditFont m_font;
    CDlgEditEngine m_engine{*this};
    /// Only within paintEvent.
    QPainter* m_painter = nullptr;
    /// What an input method is putting together, shown at the caret.
    std::u32string m_composition;
    QBasicTimer m_blinkTimer;
    QBasicTimer m_dragTimer;
    EditPoint m_dragPoint;
    bool m_caretLit = false;
    bool m_changePending = false;
    bool m_settingScrollBars = false;
};

} // namespace pwk
