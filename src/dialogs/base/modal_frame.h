#pragma once

class QDialog;
class QDialogButtonBox;
class QLayout;

namespace pwk {

/// Lays the content out above OK and Cancel, and answers the box of those two.
QDialogButtonBox& BuildModalFrame(QDialog& dialog, QLayout* content);
/// Runs the dialog while every other window is disabled. True on OK.
bool RunModal(QDialog& dialog);

} // namespace pwk
