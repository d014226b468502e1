/*
 * Checks two scheduling entries in system.ini and, when either falls short, shows a modal box that
 * explains how to set them. CheckConfiguration returns false only after that box has been closed.
 */
#include "shell/windows/configuration_check.h"

#include "platform/base/path.h"
#include "platform/base/profile.h"
#include "shell/product.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace pwk {

namespace {

// Serves both as the limit and as the value assumed for a missing entry. The advice text below
// names the same number and has to change with it.
constexpr int kLeastTimeslice = 100;

QWidget* MakeAdvice(const char* title, const char* text)
{
    // The layout hands the label to the box, and the caller's layout hands the box to the dialog,
    // so nothing here needs deleting.
    auto* box = new QGroupBox(title);
    (new QVBoxLayout(box))->addWidget(new QLabel(text));
    return box;
}

void ExplainConfiguration()
{
    // Lives on the stack without a parent, and takes its child widgets with it when the function
    // ends.
    QDialog dialog;
    dialog.setWindowTitle(kProductCaption);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("SV-PLENWICK CANNOT RUN WITH YOUR CURRENT CONFIGURATION"), 0, Qt::AlignCenter);
    layout->addWidget(MakeAdvice("If you are using Windows 3.1 or Windows for Workgroup 3.11:",
                                 "From the Windows program manager:\n"
                                 "-Launch 'Control Panel',\n"
                                 "-Double click on the '386 Enhanced' icon,\n"
                                 "-In the 'Scheduling' section: uncheck 'Exclusive in foreground',\n"
                                 "-Ensure that 'Minimum Timeslice' is at least 100."));
    layout->addWidget(MakeAdvice("If you are using Windows 95 or Windows NT:",
                                 "You must modify manually your system.ini file (in directory c:\\windows).\n"
                                 "In section [386Enh], modify entries to match the following values:\n\n"
                                 "      MinTimeslice=100\n"
                                 "      WinExclusive=0"));
    layout->addWidget(buttons);
    dialog.exec();
}

} // namespace

bool CheckConfiguration()
{
    const Profile system(JoinPath(SettingsFolder(), "system.ini"));
    // Both entries have defaults that pass, so an absent file or section counts as good.
    // MinTimeslice=50 fails, and so does WinExclusive=1 even with a timeslice of 100.
    if (system.GetInt("386Enh", "WinExclusive", 0) == 0 &&
        system.GetInt("386Enh", "MinTimeslice", kLeastTimeslice) >= kLeastTimeslice)
        return true;
    ExplainConfiguration();
    return false;
}

} // namespace pwk
