#pragma once

#include "support/scripted_host.h"
#include "support_ui/modal_script.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace pwk {

/// The field of a dialog that has this label.
template <class Widget = QLineEdit>
Widget& FieldOf(QWidget& dialog, const QString& caption)
{
    const auto labels = dialog.findChildren<QLabel*>();
    return dynamic_cast<Widget&>(*(*std::ranges::find(labels, caption, &QLabel::text))->buddy());
}

/// Fills the login dialog in and confirms it.
void LogIn(QWidget& dialog, const ScriptedHost::Credentials& user, const char* timeout = "30");
/// The same for the next one that comes.
void AnswerLogin(ModalScript& script, const ScriptedHost::Credentials& user, const char* timeout = "30");

} // namespace pwk
