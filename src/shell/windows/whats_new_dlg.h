#pragma once

#include "platform/ui/printing.h"

#include <QDialog>
#include <QTextDocument>

class QCheckBox;

namespace pwk {

class CWhatsNewDlg : public QDialog, public Printable
{
public:
    /// Shows the release notes, or nothing when their file cannot be read. `offer` enables "Never display again".
    static void Show(bool offer, QWidget* parent);
    static bool IsWantedAtStartUp();

    CWhatsNewDlg(const QString& news, bool offer, QWidget* parent);

    void done(int result) override;

    std::string GetPrintTitle() const override { return "What's new ?"; }
    int OnBeginPrinting(QPrinter& printer) override;
    void OnPrint(QPainter& painter, QPrinter& printer, int page) override;

private:
    QString m_news;
    QCheckBox* m_neverAgain;
    QTextDocument m_printout;
};

} // namespace pwk
