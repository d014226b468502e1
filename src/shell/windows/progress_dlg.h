#pragma once

#include "model/host.h"
#include "platform/ui/idle_blocker.h"

#include <QDialog>
#include <QElapsedTimer>

class QLineEdit;

namespace pwk {

class CProgressBar;

/// Shown from its construction on. While it lives, every other window is disabled and the idle pass held back.
class CProgressDlg : public QDialog, public ProgressWindow
{
public:
    /// Each object step lasts at least `slowMs`.
    CProgressDlg(ProgressKind kind, int slowMs);
    ~CProgressDlg() override;

    void StartPhase(const std::string& text, int passes) override;
    void StartPass(const std::string& text, int units) override;
    bool Advance(const std::string& text) override;
    bool Step(const std::string& text) override;

    /// Cancel, Esc and the close box: asks first.
    void reject() override;

private:
    void ShowStateWhenDue();
    void ShowState();

    IdleBlocker m_idleBlocker;
    int m_slowMs;
    bool m_cancelled = false;
    QElapsedTimer m_sinceShown;

    std::string m_type;
    std::string m_file;
    std::string m_object;
    QLineEdit* m_typeField;
    QLineEdit* m_fileField;
    QLineEdit* m_objectField;
    CProgressBar* m_bar;
};

} // namespace pwk
