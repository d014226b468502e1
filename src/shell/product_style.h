#pragma once

#include <QProxyStyle>

namespace pwk {

/// The desktop's style, with the stock dialogs brought in line with our own: their buttons have no pictures, and the
/// icons of message boxes are drawn like those of the toolbars, sharp at any scale.
class ProductStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

} // namespace pwk
