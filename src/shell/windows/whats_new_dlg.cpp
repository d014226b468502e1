/*
 * Shows the release notes in a modal dialog, prints them, and remembers a wish not to see them
 * again. Show reads the text file and runs the dialog, which keeps the text in m_news for
 * printing. OnBeginPrinting must run before OnPrint, which draws pages of the layout prepared
 * there. The preference that done writes is the one IsWantedAtStartUp reads.
 */
#include "shell/windows/whats_new_dlg.h"

#include "platform/base/encoding.h"
#include "platform/base/file.h"
#include "platform/base/profile.h"
#include "platform/ui/help.h"
#include "platform/ui/qt_text.h"
#include "shell/product.h"
#include "shell/profile_names.h"
#include "shell/windows/about_dlg.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>

namespace pwk {

namespace {

constexpr int kHelpContext = 105;
constexpr const char* kNewsFile = "pwk_news.txt";
// Renaming this key would bring the news back for users who have hidden it, as a missing key reads
// as false.
constexpr const char* kHideKey = "HideNews21";
constexpr const char* kTitle = "What's new ?";

QString Subtitle()
{
    return ToQt(std::string(kProductName) + " " + GetReleaseText());
}

QLabel* MakeHeading(const QString& text, int pixels)
{
    QFont font("Times New Roman");
    font.setPixelSize(pixels);
    font.setBold(true);
    auto* label = new QLabel(text);
    label->setFont(font);
    return label;
}

// Half an inch in printer dots, such as 300 at 600 dpi.
int FooterHeight(const QPrinter& printer)
{
    return printer.resolution() / 2;
}

} // namespace

void CWhatsNewDlg::Show(bool offer, QWidget* parent)
{
    std::string news;
    try
    {
        news = ReadFile(ShippedFilePath(kNewsFile));
    }
    catch (const FileError&)
    {
        return;
    }
    CWhatsNewDlg(ToQt(FromUnknownEncoding(news)), offer, parent).exec();
}

bool CWhatsNewDlg::IsWantedAtStartUp()
{
    return !Profile::Application().GetBool(kPreferenceSection, kHideKey, false);
}

CWhatsNewDlg::CWhatsNewDlg(const QString& news, bool offer, QWidget* parent)
    : QDialog(parent), m_news(news), m_neverAgain(new QCheckBox("&Never display again"))
{
    setWindowTitle("What's new");
    AddHelpKey(*this, kHelpContext);
    // While disabled, the box cannot be checked by the user, so done leaves the preference alone.
    m_neverAgain->setEnabled(offer);

    auto* text = new QPlainTextEdit(news);
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setTabChangesFocus(true);

    auto* print = new QPushButton("&Print");
    auto* close = new QPushButton("Close");
    connect(print, &QPushButton::clicked, this, [this] { Print(*this, this); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(MakeHeading(kTitle, 30), 0, 0, 1, 2, Qt::AlignBottom);
    layout->addWidget(MakeHeading(Subtitle(), 20), 1, 0, 1, 2, Qt::AlignTop);
    layout->addWidget(MakeBigIcon(), 0, 2, 2, 1, Qt::AlignRight);
    layout->addWidget(text, 2, 0, 1, 3);
    layout->addWidget(m_neverAgain, 3, 0);
    layout->addWidget(print, 3, 1);
    layout->addWidget(close, 3, 2);
    layout->setColumnStretch(0, 1);
    close->setDefault(true);
    text->setFocus();
    resize(600, 460);
}

// Close, Esc and the close box all end here, so the choice is saved whichever is used. An
// unchecked box writes nothing.
void CWhatsNewDlg::done(int result)
{
    if (m_neverAgain->isChecked())
        Profile::Application().SetInt(kPreferenceSection, kHideKey, 1);
    QDialog::done(result);
}

int CWhatsNewDlg::OnBeginPrinting(QPrinter& printer)
{
    // The device is set first so that the text is laid out in the printer's dots.
    m_printout.documentLayout()->setPaintDevice(&printer);
    m_printout.setDefaultFont(QFont("Arial", 12, QFont::Normal, true));
    // Escaping keeps a '<' in the news from being read as a tag, and pre-wrap keeps its line
    // breaks. The three-argument arg replaces in one pass, so a %1 in the news stays as it is.
    m_printout.setHtml(QString("<p align=center style='font: normal bold 20pt \"Times New Roman\"'>%1<br>%2<br></p>"
                               "<p style='white-space: pre-wrap'>%3</p>")
                           .arg(kTitle, Subtitle(), m_news.toHtmlEscaped()));
    // The page is shortened by the footer's height, so the news cannot run into it.
    m_printout.setPageSize(QSizeF(printer.width(), printer.height() - FooterHeight(printer)));
    return m_printout.pageCount();
}

void CWhatsNewDlg::OnPrint(QPainter& painter, QPrinter& printer, int page)
{
    painter.setFont(QFont("Arial", 8));
    painter.drawText(QRect(0, 0, printer.width(), printer.height()), Qt::AlignHCenter | Qt::AlignBottom,
                     ToQt(GetProductTitleLine()));

    // Pages count from 1. With pages 1000 high, page 3 starts at 2000, and moving the painter by
    // -2000 brings that part to the top of the sheet. The footer is drawn before this, as the clip
    // would cut it off.
    const QRectF body(QPointF(0, (page - 1) * m_printout.pageSize().height()), m_printout.pageSize());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = body;
    // The default palette follows the application's and may have light text.
    context.palette.setColor(QPalette::Text, Qt::black);
    painter.translate(0, -body.top());
    painter.setClipRect(body);
    m_printout.documentLayout()->draw(&painter, context);
}

} // namespace pwk
