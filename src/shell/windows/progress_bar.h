#pragma once

#include <QWidget>

namespace pwk {

/// A percent bar over a number of equal passes, each of its own number of units.
class CProgressBar : public QWidget
{
public:
    CProgressBar();

    void SetPasses(int passes);
    void StartPass(int total);
    /// Repaints nothing: the dialog decides how often that is worth it.
    void Advance(int units) { m_done += units; }
    int GetPercent() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_pass = -1;
    int m_passes = 1;
    int m_total = 100;
    long long m_done = 0;
};

} // namespace pwk
