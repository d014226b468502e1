/*
 * Overrides two answers of the desktop's style, the pictures on dialog buttons and the four
 * message box icons, and passes every other request to QProxyStyle.
 */
#include "shell/product_style.h"

#include "platform/ui/command_menu.h"

namespace pwk {

int ProductStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* result) const
{
    return hint == SH_DialogButtonBox_ButtonsHaveIcons ? 0 : QProxyStyle::styleHint(hint, option, widget, result);
}

QIcon ProductStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    switch (icon)
    {
    case SP_MessageBoxInformation: return LoadIcon("info");
    case SP_MessageBoxQuestion: return LoadIcon("help");
    case SP_MessageBoxWarning: return LoadIcon("warning");
    case SP_MessageBoxCritical: return LoadIcon("error");
    // Icons not listed must go on to the base style, or file dialogs and other widgets would lose
    // theirs.
    default: return QProxyStyle::standardIcon(icon, option, widget);
    }
}

} // namespace pwk
