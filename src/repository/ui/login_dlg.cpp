/*
 * Shows the login fields, and on OK copies them into the caller's LoginRequest and calls its
 * connect function. The dialog closes with success once connect returns true; until then the user
 * can correct the fields and try again. The request is held by reference, so it must outlive the
 * dialog, and it keeps the values of the last attempt that passed the time-out check.
 */
#include "repository/ui/login_dlg.h"

#include "model/host.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/wait_cursor.h"
#include "workbench/workbench.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fmt/core.h>

namespace pwk {

namespace {

constexpr int kShortestTimeout = 1;
constexpr int kLongestTimeout = 120;

} // namespace

CDbLoginDlg::CDbLoginDlg(LoginRequest& request, QWidget* parent)
    : CTolmDlg(parent), m_request(request), m_server(new QComboBox), m_user(new QLineEdit(ToQt(request.user))),
      m_password(new QLineEdit(ToQt(request.password))),
      m_timeout(new QLineEdit(QString::number(request.timeoutSeconds)))
{
    setWindowTitle("SQL Server connection");
    for (const std::string& server : request.listServers())
        m_server->addItem(ToQt(server));
    // findText gives -1 for a server that is not in the list; max turns that into 0, the first
    // entry.
    m_server->setCurrentIndex(std::max(m_server->findText(ToQt(request.server)), 0));
    m_password->setEchoMode(QLineEdit::Password);
    LayOut();
    (request.user.empty() ? m_user : m_password)->setFocus();
}

void CDbLoginDlg::LayOut()
{
    m_user->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
    m_timeout->setFixedWidth(fontMetrics().averageCharWidth() * 8);
    auto* timeoutLabel = new QLabel("&Login time-out");
    // Set by hand because the field of this row is a layout, for which addRow makes no buddy;
    // without it Alt+L would not reach the time-out.
    timeoutLabel->setBuddy(m_timeout);
    auto* timeoutRow = new QHBoxLayout;
    timeoutRow->addWidget(m_timeout);
    timeoutRow->addWidget(new QLabel("sec."), 1);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    buttons->addButton("&Help", QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDbLoginDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { OnCommandHelp(); });
    connect(m_user, &QLineEdit::textChanged, ok, [ok](const QString& user) { ok->setEnabled(!user.isEmpty()); });

    auto* form = new QFormLayout(this);
    form->addRow("&Server", m_server);
    form->addRow("&User", m_user);
    form->addRow("&Password", m_password);
    form->addRow(timeoutLabel, timeoutRow);
    form->addRow(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);
    ok->setDefault(true);
    // The user name was filled in before textChanged was connected, so the first state of OK has
    // to be set here.
    ok->setEnabled(!m_user->text().isEmpty());
}

bool CDbLoginDlg::TakeFields()
{
    // toInt gives 0 for text that is not a number, so "abc" fails the range test just as 0 and 121
    // do, while 1 and 120 pass.
    const int seconds = m_timeout->text().toInt();
    if (seconds < kShortestTimeout || seconds > kLongestTimeout)
    {
        GetWorkbench().AppMessageBox(
            fmt::format("Please enter an integer between {} and {}.", kShortestTimeout, kLongestTimeout));
        m_timeout->setFocus();
        m_timeout->selectAll();
        return false;
    }
    // The request is written after the check, so a bad time-out leaves it unchanged.
    m_request.server = m_server->currentText().toStdString();
    m_request.user = m_user->text().toStdString();
    m_request.password = m_password->text().toStdString();
    m_request.timeoutSeconds = seconds;
    return true;
}

void CDbLoginDlg::accept()
{
    if (!TakeFields())
        return;
    const WaitCursor waitCursor;
    // On failure the dialog stays open with the password selected, ready to be typed over.
    if (m_request.connect(m_request))
        return CTolmDlg::accept();
    m_password->setFocus();
    m_password->selectAll();
}

} // namespace pwk
