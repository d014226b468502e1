/*
 * Turns the program's own button, icon and answer values into Qt's and back around one modal
 * QMessageBox. RunMessageBox goes straight through: it tidies the text, picks a default button,
 * attaches F1 help, blocks in exec() and maps the pressed button to a BoxAnswer.
 */
#include "shell/windows/message_box.h"

#include "platform/ui/help.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_text.h"
#include "shell/product.h"

#include <QMessageBox>

namespace pwk {

namespace {

QMessageBox::Icon ToQt(BoxIcon icon)
{
    switch (icon)
    {
    case BoxIcon::Exclamation: return QMessageBox::Warning;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Error: break;
    }
    return QMessageBox::Critical;
}

QMessageBox::StandardButtons ToQt(BoxButtons buttons)
{
    switch (buttons)
    {
    case BoxButtons::Ok: return QMessageBox::Ok;
    case BoxButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::YesNoCancel: break;
    }
    return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
}

BoxAnswer ToAnswer(int button)
{
    switch (button)
    {
    case QMessageBox::Ok: return BoxAnswer::Ok;
    case QMessageBox::Yes: return BoxAnswer::Yes;
    case QMessageBox::No: return BoxAnswer::No;
    default: return BoxAnswer::Cancel;
    }
}

} // namespace

BoxAnswer RunMessageBox(const std::string& text, BoxButtons buttons, BoxIcon icon, std::uint32_t helpContext,
                        std::function<void()> otherHelp)
{
    // The pair goes first: in the reverse order, "a\r\nb" would end up with two line feeds.
    const QString lines = ToQt(text).replace("\r\n", "\n").replace('\r', '\n');
    QMessageBox box(ToQt(icon), kProductCaption, lines, ToQt(buttons), GetModalParent());
    // Without this Qt guesses the format, and a message containing tags could be drawn as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    // Yes for both button sets that have it, otherwise Ok, which the other two contain.
    box.setDefaultButton(ToQt(buttons).testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
    if (helpContext != 0)
        AddHelpKey(box, static_cast<int>(helpContext));
    else if (otherHelp)
        AddHelpKey(box, std::move(otherHelp));
    return ToAnswer(box.exec());
}

} // namespace pwk
