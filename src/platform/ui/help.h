#pragma once

#include <functional>

class QWidget;

namespace pwk {

/// Shows the topic of :/help/ that has the anchor <a name="context">, or the index when none has.
void ShowHelp(int context);
void ShowHelpIndex();
/// Has F1 in the window show that context.
void AddHelpKey(QWidget& window, int context);
/// Has F1 in the window call `show`, which picks the topic when the key is pressed.
void AddHelpKey(QWidget& window, std::function<void()> show);
bool HasHelpTopic(int context);

/// The context last asked for (0 for the index) while the help window is open, else -1.
int GetShownHelpContext();
void CloseHelp();

} // namespace pwk
