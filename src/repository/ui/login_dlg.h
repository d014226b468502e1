#pragma once

#include "platform/ui/tolm_dlg.h"

class QComboBox;
class QLineEdit;

namespace pwk {

struct LoginRequest;

/// Asks for a server, a user and a password, and stays open until they connect or the user gives up.
class CDbLoginDlg final : public CTolmDlg
{
public:
    CDbLoginDlg(LoginRequest& request, QWidget* parent);

    std::string GetDialogName() const override { return "DbLogin"; }
    int GetHelpContext() const override { return 136073; }

    void accept() override;

private:
    void LayOut();
    bool TakeFields();

    LoginRequest& m_request;
    QComboBox* m_server;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLineEdit* m_timeout;
};

} // namespace pwk
