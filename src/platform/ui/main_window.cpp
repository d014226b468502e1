/*
 * Remembers the main window without owning it; the QPointer turns null by itself when that window
 * is destroyed.
 */
#include "platform/ui/main_window.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace pwk {

namespace {

QPointer<QWidget> g_mainWindow;

} // namespace

QWidget* GetMainWindow()
{
    return g_mainWindow;
}

void SetMainWindow(QWidget* window)
{
    g_mainWindow = window;
}

QWidget* GetModalParent()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : GetMainWindow();
}

} // namespace pwk
