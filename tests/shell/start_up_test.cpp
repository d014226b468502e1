/*
 * Checks what the program does as it starts and exits: the news window, the entries that stop it,
 * the stored window place and options, and the texts of the about and splash windows. A test puts
 * profile entries or files in place first and then calls Restart, so that the new start reads
 * them. What should happen in an expected window is given to m_script before the step that opens
 * it.
 */
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/profile.h"
#include "platform/ui/qt_text.h"
#include "shell/product.h"
#include "shell/shell_test.h"
#include "shell/windows/about_dlg.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <tuple>

namespace pwk {
namespace {

using namespace testing;
using StartUp = ShellTest;

constexpr int kFrameWidth = 2;

// Joins the text of each label at any depth below the window and ends each with a newline. A test
// that adds the newline to its own text therefore also checks that the label ends there.
std::string LabelsOf(const QWidget& window)
{
    std::string texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts += FromQt(label->text()) + "\n";
    return texts;
}

TEST_F(StartUp, WhatsNewComesUntilItIsTickedAwayAndStaysInTheHelpMenu)
{
    SetProfile("Preference Setting", "HideNews21", "0");
    // The first start only cancels the window and leaves the box unticked, so the window has to
    // come again at the next one.
    m_script.CancelDialog();
    Restart();
    m_script.OnWindow([](QWidget& news) {
        EXPECT_THAT(FromQt(news.findChild<QPlainTextEdit*>()->toPlainText()), StartsWith("Plenwick"));
        news.findChild<QCheckBox*>()->click();
        QTest::keyClick(&news, Qt::Key_Escape);
    });
    Restart();
    // Nothing is scripted for this start, as the box was ticked in the one before and the window
    // should stay away.
    Restart();

    m_script.OnWindow([](QWidget& news) {
        EXPECT_FALSE(news.findChild<QCheckBox*>()->isEnabled());
        // The button is picked by its place among the children. A check box is a QAbstractButton
        // too and counts, so adding or moving a button can shift the index.
        news.findChildren<QAbstractButton*>().at(1)->click();
    });
    m_script.PrintTo("news.pdf");
    m_script.CancelDialog();
    Press("Alt+H,W");
    EXPECT_THAT(ReadFile("news.pdf"), StartsWith("%PDF"));
}

TEST_F(StartUp, TheSchedulingEntriesOfSystemIniCanStopIt)
{
    const std::string path = JoinPath(SettingsFolder(), "system.ini");
    EXPECT_FALSE(FileExists(path));
    // 100 still lets the program start and 99 below does not, which pins the limit from both
    // sides.
    WriteFile(path, "[386Enh]\nMinTimeslice=100\n");
    Restart();
    for (const char* entry : {"MinTimeslice=99", "WinExclusive=1"})
    {
        WriteFile(path, std::string("[386Enh]\n") + entry);
        m_script.OnWindow([](QWidget& dialog) {
            EXPECT_THAT(LabelsOf(dialog), HasSubstr("SV-PLENWICK CANNOT RUN"));
            dialog.close();
        });
        EXPECT_THROW(Restart(), std::runtime_error);
    }
}

// The tests' screens lie side by side, each 1920 by 1200, the main one on the right.
TEST_F(StartUp, ReadsTheWindowPlaceWhateverTheWidthOfItsNumbersAndKeepsItOnAScreen)
{
    // The text holds left, top, right and bottom: -1920 to -1000 is 920 wide, and 40 to 640 is 600
    // high. Empty, incomplete or reversed numbers give the default place. A window beyond the
    // screen keeps its size and is moved in: 1920 - 700 = 1220 and 1200 - 400 = 800.
    const std::tuple<const char*, QRect, int> cases[] = {
        {"-1920 0040 -1000 0640", {-1920, 40, 920, 600}, kFrameWidth},
        {"", {100, 100, 700, 400}, kFrameWidth},
        {"0010 junk", {100, 100, 700, 400}, kFrameWidth},
        {"0500 0500 0010 0010", {100, 100, 700, 400}, kFrameWidth},
        // Stored at half the scale: a frame that reaches past the screen's corner pushes the window in.
        {"0000 0000 3160 1920", {0, 0, 1920, 1200}, 2 * kFrameWidth},
        {"1500 1000 2200 1400", {1220, 800, 700, 400}, kFrameWidth},
        {"9000 9000 9700 9400", {1220, 800, 700, 400}, kFrameWidth}};
    for (const auto& [text, place, tolerance] : cases)
    {
        SetProfile("Window size", "WindowGeometry", text);
        Restart();
        EXPECT_EQ(MainWindow().size(), place.size()) << text;
        // The size has to match exactly, but the corner may be off by the tolerance, counted as
        // the horizontal and vertical distances added together.
        EXPECT_LE((MainWindow().geometry().topLeft() - place.topLeft()).manhattanLength(), tolerance) << text;
    }
}

TEST_F(StartUp, ExitKeepsThePlaceAndTheOptionsOnlyWhenAskedTo)
{
    MainWindow().setGeometry(30, 40, 900, 600);
    Run(Command::QuickCreate);
    Run(Command::Exit);
    EXPECT_EQ(Profile::Application().GetText("Window size", "WindowGeometry"), "0030 0040 0930 0640");
    Restart();
    EXPECT_TRUE(StateOf(Command::QuickCreate).checked);

    // This run switches SaveOnExit off before it exits, so the new size, the second toggle of
    // QuickCreate and the switch itself are all absent after the restart.
    MainWindow().resize(500, 500);
    Run(Command::QuickCreate);
    Run(Command::SaveOnExit);
    Run(Command::Exit);
    Restart();
    EXPECT_EQ(MainWindow().geometry(), QRect(30, 40, 900, 600));
    EXPECT_TRUE(StateOf(Command::QuickCreate).checked);
    EXPECT_TRUE(StateOf(Command::SaveOnExit).checked);

    MainWindow().showMaximized();
    Idle();
    Run(Command::Exit);
    Restart();
    EXPECT_TRUE(MainWindow().isMaximized());
    // The maximised state is kept apart from the place: the text still holds the normal geometry,
    // 30 + 900 = 930 and 40 + 600 = 640.
    EXPECT_EQ(Profile::Application().GetText("Window size", "WindowGeometry"), "0030 0040 0930 0640");
}

TEST_F(StartUp, AboutShowsTheReleaseAndTheMakersAndLoadsNoDatabaseLibrary)
{
    Profile::Shared().SetText("Global", "hostname", "orion");
    m_script.OnWindow([](QWidget& about) {
        EXPECT_EQ(about.windowTitle(), "About Plenwick");
        EXPECT_THAT(LabelsOf(about),
                    AllOf(HasSubstr("SV® Plenwick®  Release "), HasSubstr("orion"),
                          HasSubstr("No database connectivity layer loaded"), HasSubstr(GetCopyrightText() + "\n"),
                          HasSubstr("Contact: " + GetContactText() + "\n")));
        about.close();
    });
    Run(Command::About);
}

TEST_F(StartUp, TheSplashShowsTheReleaseAndTheMakers)
{
    // The window is never shown; its labels are already filled once it is constructed.
    const CSplashDlg splash(&MainWindow());
    EXPECT_THAT(LabelsOf(splash), AllOf(HasSubstr("SV® Plenwick®  Release "), HasSubstr(GetCopyrightText() + "\n"),
                                        HasSubstr("Contact: " + GetContactText() + "\n")));
}

} // namespace
} // namespace pwk
