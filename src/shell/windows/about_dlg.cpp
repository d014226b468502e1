/*
 * Builds the About box and the splash window from shared pieces: a heading with icon and title,
 * and the lines about the maker. The About box adds a spinning cube and facts about the system,
 * gathered once when it is built. The splash is shown by ShowFor, which runs an event loop of its
 * own until the time is up.
 */
#include "shell/windows/about_dlg.h"

#include "platform/base/profile.h"
#include "platform/base/text.h"
#include "platform/ui/command_menu.h"
#include "platform/ui/help.h"
#include "platform/ui/qt_text.h"
#include "repository/db_library.h"
#include "shell/product.h"
#include "shell/windows/spinning_cube.h"

#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QIcon>
#include <QLabel>
#include <QTimer>
#include <fmt/format.h>

#include <unistd.h>

namespace pwk {

namespace {

constexpr int kHelpContext = 105;
constexpr int kBigIconSize = 72;
constexpr std::size_t kLongestHostName = 79;
constexpr const char* kPurpose = "Object modelling in the OMT notation";
constexpr const char* kNoWarranty = "Plenwick comes with no warranty of any kind.";

QLabel* MakeLabel(std::string_view text)
{
    auto* label = new QLabel(ToQt(text));
    // QLabel would otherwise guess the format, and a host name or library path that looks like
    // markup would be rendered as such.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLayout* MakeProductHeading()
{
    QLabel* title = MakeLabel(GetProductTitleLine());
    QFont font = title->font();
    // Scales the desktop's own font, so 10 points become 15 and the title keeps its proportion to
    // the other text.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    title->setFont(font);

    auto* heading = new QGridLayout;
    heading->setHorizontalSpacing(18);
    // The icon spans both rows, with the title and the purpose line meeting at the middle beside
    // it.
    heading->addWidget(MakeBigIcon(), 0, 0, 2, 1);
    heading->addWidget(title, 0, 1, Qt::AlignBottom);
    heading->addWidget(MakeLabel(kPurpose), 1, 1, Qt::AlignTop);
    heading->setColumnStretch(1, 1);
    return heading;
}

/// Who makes the program, how to reach them, and the notice of the package.
QLayout* MakeMakerLines()
{
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    for (const std::string& line : {GetCopyrightText(), "Contact: " + GetContactText(), std::string(kNoWarranty)})
    {
        QLabel* label = MakeLabel(line);
        // Lets the user copy the contact line.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lines->addWidget(label);
    }
    return lines;
}

std::string DescribeMemory()
{
    // The argument is the sysconf name of a page count, not a count. With 4096-byte pages,
    // 2,000,000 pages give 8,000,000 KB.
    const auto kilobytes = [](int pages) { return sysconf(pages) * sysconf(_SC_PAGESIZE) / 1024; };
    return fmt::format("Total memory: {} KB.      {} KB Free", kilobytes(_SC_PHYS_PAGES), kilobytes(_SC_AVPHYS_PAGES));
}

QLayout* MakeSystemFacts()
{
    auto* facts = new QFormLayout;
    facts->addRow(MakeLabel(DescribeMemory()));
    // Empty when there is no library to describe; the row then says so, and the path row is left
    // out.
    const auto library = DescribeDbLibrary();
    facts->addRow(MakeLabel(library ? library->description : "No database connectivity layer loaded"));
    if (library)
        facts->addRow(MakeLabel(library->path));
    const std::string host = Profile::Shared().GetText("Global", "hostname");
    facts->addRow("Host name:", MakeLabel(FirstCharacters(host, kLongestHostName)));
    return facts;
}

} // namespace

QLabel* MakeBigIcon()
{
    // Has no parent yet: the layout that takes it hands it to its dialog, which then deletes it.
    auto* label = new QLabel;
    label->setPixmap(LoadIcon(kProductIcon).pixmap(kBigIconSize));
    return label;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString("About ") + kProductName);
    AddHelpKey(*this, kHelpContext);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setSpacing(14);
    layout->addWidget(new SpinningCube, 0, 0, 2, 1);
    layout->addLayout(MakeProductHeading(), 0, 1);
    layout->addLayout(MakeSystemFacts(), 1, 1);
    layout->addLayout(MakeMakerLines(), 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    // Ties the dialog to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

CSplashDlg::CSplashDlg(QWidget* parent) : QDialog(parent, Qt::SplashScreen)
{
    auto* panel = new QFrame;
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setBackgroundRole(QPalette::Base);
    // Without this the frame would not paint the background role set above.
    panel->setAutoFillBackground(true);
    auto* lines = new QVBoxLayout(panel);
    lines->setContentsMargins(40, 44, 40, 28);
    lines->setSpacing(30);
    lines->addLayout(MakeProductHeading());
    lines->addLayout(MakeMakerLines());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(panel);
    adjustSize();
    // Follows adjustSize, since the centre depends on the final size. A parent centred on (500,
    // 400) puts a splash of 300 by 200 at (351, 301). The parent must not be null.
    move(parent->geometry().center() - rect().center());
}

void CSplashDlg::ShowFor(int milliseconds)
{
    show();
    QEventLoop loop;
    // The timer is tied to the local loop, so it cannot fire into one that is gone.
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    // Blocks the caller while painting and timers go on. Qt holds input back rather than dropping
    // it, so it is delivered afterwards.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    hide();
}

} // namespace pwk
