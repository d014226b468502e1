#include "shell/application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication toolkit(argc, argv);
    pwk::CPwkApp application;
    // The whole tail of the command line is one path, so a name with blanks needs no quotes.
    if (!application.InitInstance({.path = QApplication::arguments().sliced(1).join(' ').toStdString()}))
        return EXIT_FAILURE;
    return QApplication::exec();
}
