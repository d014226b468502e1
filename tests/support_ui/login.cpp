/*
 * Finds the login fields through their labels, fills them in and confirms with Return, on an open
 * dialog or as a scripted answer.
 */
#include "support_ui/login.h"

#include <QComboBox>
#include <QTest>

namespace pwk {

void LogIn(QWidget& dialog, const ScriptedHost::Credentials& user, const char* timeout)
{
    FieldOf<QComboBox>(dialog, "&Server").setCurrentText(user.server.c_str());
    FieldOf(dialog, "&User").setText(user.user.c_str());
    FieldOf(dialog, "&Password").setText(user.password.c_str());
    FieldOf(dialog, "&Login time-out").setText(timeout);
    QTest::keyClick(&FieldOf(dialog, "&Password"), Qt::Key_Return);
}

void AnswerLogin(ModalScript& script, const ScriptedHost::Credentials& user, const char* timeout)
{
    // Of the time-out only the pointer is kept, so its text must live until the answer runs.
    script.OnWindow([user, timeout](QWidget& dialog) { LogIn(dialog, user, timeout); });
}

} // namespace pwk
