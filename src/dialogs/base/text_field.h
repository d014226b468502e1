/*
 * A plain text edit that takes and gives std::string and reports edits through its own Changed
 * signal.
 */
#pragma once

#include "platform/ui/qt_text.h"

#include <QPlainTextEdit>

namespace pwk {

class CMMClass;

/// The multi-line field of the dialogs.
class TextField : public QPlainTextEdit
{
    Q_OBJECT

public:
    enum class Kind
    {
        Code,
        Description
    };

    explicit TextField(Kind kind)
    {
        setLineWrapMode(kind == Kind::Code ? NoWrap : WidgetWidth);
        // In a description Tab moves to the next field; in code it types a tab.
        setTabChangesFocus(kind == Kind::Description);
        connect(this, &QPlainTextEdit::textChanged, this, &TextField::Changed);
    }

    std::string GetText() const { return FromQt(toPlainText()); }
    void SetText(const std::string& text)
    {
        // Blocks textChanged as well, so text set from code never arrives as Changed.
        const QSignalBlocker quiet(this);
        setPlainText(ToQt(text));
    }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    QSize sizeHint() const override { return {200, 56}; }
    QSize minimumSizeHint() const override { return {100, 48}; }

signals:
    void Changed();
};

} // namespace pwk
