#pragma once

#include <QDialog>

class QLabel;

namespace pwk {

class CAboutDlg : public QDialog
{
public:
    explicit CAboutDlg(QWidget* parent);
};

class CSplashDlg : public QDialog
{
public:
    explicit CSplashDlg(QWidget* parent);

    /// Returns when the time is up. Windows paint meanwhile, but take no input.
    void ShowFor(int milliseconds);
};

/// The product's icon at the size in which these dialogs show it.
QLabel* MakeBigIcon();

} // namespace pwk
