/*
 * Shows the document's visible messages as rows of text and prints them in pages. Selection,
 * activation and help are handed to the document, which owns the current row, so the view holds no
 * row state here. Screen and paper share the same formatted rows, and printing cuts them at a
 * fixed column. The page count and the drawing of each page both rest on PageLayout, so they agree
 * as long as both use it.
 */
#include "shell/messages/messages_view.h"

#include "model/project.h"
#include "platform/base/clock.h"
#include "platform/ui/qt_text.h"
#include "shell/messages/messages_doc.h"
#include "workbench/workbench.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QPrinter>
#include <fmt/format.h>

namespace pwk {

namespace {

constexpr int kTextColumn = 13;
constexpr int kPrintedLinesPerRow = 3;
constexpr int kHeaderLines = 3;
constexpr int kFooterLines = 3;

// The labels are all eight characters wide, which keeps the numbers after them in one column.
const char* GetSeverityLabel(Severity severity)
{
    switch (severity)
    {
    case Severity::Debug: return "Debug   ";
    case Severity::Comment: return "Comment ";
    case Severity::Info: return "Info    ";
    case Severity::Warning: return "Warning ";
    case Severity::Error: return "Error   ";
    case Severity::Internal: return "Internal";
    case Severity::AskUser: return "Ask user";
    default: return "Fatal   ";
    }
}

// An object that still exists outweighs one that is gone: '*' says that there is something to
// open, '-' that there only was.
char MarkOf(const CMMMessage& message)
{
    if (message.GetObject1() || message.GetObject2())
        return '*';
    return message.IsObject1Gone() || message.IsObject2Gone() ? '-' : ' ';
}

QString FormatRow(const CMMMessage& message)
{
    const std::string head = fmt::format("{}{}-{}", MarkOf(message), GetSeverityLabel(message.GetSeverity()),
                                         static_cast<unsigned>(message.GetNumber()));
    // The head is padded to 13 characters, which a mark, a label, a hyphen and three digits fill
    // exactly. Number 42 gives "*Error   -42 :" and then the text, whose line breaks become spaces
    // so that a message stays one row.
    return ToQt(fmt::format("{:{}}:{}", head, kTextColumn, message.GetText())).remove('\r').replace('\n', ' ');
}

bool HasMessages()
{
    const CMMOMT* project = GetWorkbench().GetCurrentProject();
    return project && !project->GetMessageList().empty();
}

struct PageLayout
{
    explicit PageLayout(const QPrinter& printer) : font("Courier New")
    {
        font.setStyleHint(QFont::TypeWriter);
        // Scales with the printer's resolution, so the printed size stays about the same: 600 dots
        // per inch give 91 pixels.
        font.setPixelSize(16 * printer.resolution() / 105);
        line = QFontMetrics(font, &printer).height();
        // Paper 66 lines high leaves 60 after header and footer, which is 20 rows of three lines.
        // The minimum of 1 keeps the page count from dividing by zero on very short paper.
        rowsPerPage = std::max(1, (printer.height() / line - kHeaderLines - kFooterLines) / kPrintedLinesPerRow);
    }

    QFont font;
    int line;
    int rowsPerPage;
};

} // namespace

CMMViewMsg::CMMViewMsg(CPwkDocErr& document) : CMMRowView(document), m_messages(document)
{
    Bind(Command::EraseMessages, [this] { OnEraseMessages(); }).EnabledWhen(HasMessages);
    Bind(Command::Print, [this] { Print(*this, window()); }).EnabledWhen(HasMessages);
    BindToggle(Command::EraseMessagesOnVerify, GetWorkbench().m_bEraseMessagesOnVerify);
    Bind(Command::Copy, [] {});
}

QStringList CMMViewMsg::GetRows() const
{
    QStringList rows;
    for (const CMMMessage* message : m_messages.GetVisibleMessages())
        rows << FormatRow(*message);
    return rows;
}

int CMMViewMsg::GetCurrentRow() const
{
    return m_messages.GetCurrentIndex();
}

void CMMViewMsg::SelectRow(int row)
{
    m_messages.SelectIndex(row);
}

void CMMViewMsg::ActivateRow()
{
    m_messages.ShowMessageObjects();
}

void CMMViewMsg::ShowRowHelp()
{
    m_messages.ShowMessageHelp();
}

void CMMViewMsg::contextMenuEvent(QContextMenuEvent* event)
{
    ShowPopupMenu(Popup::Messages, event->globalPos());
}

void CMMViewMsg::OnEraseMessages()
{
    GetWorkbench().GetCurrentProject()->ClearMessages();
    // The list is empty now, so this changes no index, but it makes the views drop the erased
    // rows.
    m_messages.SelectLastMessage();
}

std::string CMMViewMsg::GetPrintTitle() const
{
    return m_messages.GetTitle();
}

int CMMViewMsg::OnBeginPrinting(QPrinter& printer)
{
    const int rowsPerPage = PageLayout(printer).rowsPerPage;
    // Rounds up, so 41 messages at 20 a page take 3 pages. Messages hidden by the filter are not
    // counted, and the result is 0 when all are hidden.
    return (m_messages.GetVisibleCount() + rowsPerPage - 1) / rowsPerPage;
}

void CMMViewMsg::OnPrint(QPainter& painter, QPrinter& printer, int page)
{
    const PageLayout layout(printer);
    const int line = layout.line;
    const int width = printer.width();
    painter.setFont(layout.font);

    // A text too wide for the paper goes on in the lines between two rows.
    const int textX = painter.fontMetrics().horizontalAdvance(QString(kTextColumn + 1, ' '));
    QRect place(0, kHeaderLines * line, width, kPrintedLinesPerRow * line);
    // Pages count from 1. With 20 rows a page, page 2 starts at row 20, and mid returns fewer rows
    // on the last page.
    for (const QString& row : GetRows().mid((page - 1) * layout.rowsPerPage, layout.rowsPerPage))
    {
        painter.drawText(place, Qt::AlignTop, row.left(kTextColumn + 1));
        // The QTextOption overload wraps at words, unlike the call above, and the text starts to
        // the right of the head, so continued lines stay clear of the first column.
        painter.drawText(place.adjusted(textX, 0, 0, 0), row.mid(kTextColumn + 1), QTextOption(Qt::AlignTop));
        place.translate(0, place.height());
    }

    const std::string footer =
        fmt::format("- Page {} - printed on {}", page, FormatTime(Now(), "%A, %B %d, %Y at %I:%M %p -"));
    const int footerY = printer.height() - line;
    painter.drawText(QRect(0, 0, width, line), Qt::AlignTop, ToQt(GetPrintTitle()));
    painter.drawText(QRect(0, footerY, width, line), Qt::AlignTop, ToQt(footer));
    painter.setPen(QPen(Qt::black, printer.resolution() / 150.0));
    for (const int y : {2 * line + line / 4, footerY - line / 4})
        painter.drawLine(0, y, width, y);
}

} // namespace pwk
