#pragma once

#include "platform/ui/document_frame.h"

namespace pwk {

/// The frame of the messages window. It starts minimised, and keeps its place as fractions of the area.
class CPwkFrmErr : public DocumentFrame
{
public:
    CPwkFrmErr();

    int GetDefaultHelpId() const override { return 109; }

protected:
    void ShowFirst() override;
    void OnClosing() override;

    bool eventFilter(QObject* receiver, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool IsRestored() const { return !isMinimized() && !isMaximized(); }
    void Place();
    void RememberPlace();

    double m_left = 0;
    double m_right = 1;
    double m_top = 0.75;
    double m_bottom = 1;
    /// Only the user's moves change the fractions, so that rounding cannot make the window wander.
    bool m_placing = true;
};

} // namespace pwk
