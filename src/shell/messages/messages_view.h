#pragma once

#include "platform/ui/printing.h"
#include "shell/messages/row_view.h"

namespace pwk {

class CPwkDocErr;

/// One row for each visible message: a mark, the severity, the number and the text.
/// The mark is "*" when the message's objects can be opened, and "-" when they are gone.
class CMMViewMsg : public CMMRowView, public Printable
{
public:
    explicit CMMViewMsg(CPwkDocErr& document);

    QStringList GetRows() const override;

    std::string GetPrintTitle() const override;
    int OnBeginPrinting(QPrinter& printer) override;
    void OnPrint(QPainter& painter, QPrinter& printer, int page) override;

protected:
    int GetCurrentRow() const override;
    void SelectRow(int row) override;
    void ActivateRow() override;
    void ShowRowHelp() override;

    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnEraseMessages();

    CPwkDocErr& m_messages;
};

} // namespace pwk
