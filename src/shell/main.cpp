#include "platform/base/memory.h"
#include "shell/application.h"
#include "shell/product_style.h"

#include <QApplication>

int main(int argc, char** argv)
{
    pwk::KeepFreedMemory();
    const QApplication toolkit(argc, argv);
    QApplication::setStyle(new pwk::ProductStyle);
    pwk::CPwkApp application;
    // The whole tail of the command line is one path, so a name with blanks needs no quotes.
    if (!application.InitInstance({.path = QApplication::arguments().sliced(1).join(' ').toStdString()}))
        return EXIT_FAILURE;
    return QApplication::exec();
}
