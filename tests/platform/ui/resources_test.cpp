/*
 * Checks the built-in command table, menus and help pages against rules that a new entry can
 * easily break: valid shortcut keys, icons that load, mnemonics that don't clash and help links
 * that lead somewhere. Most of it walks over the resources and needs no change when an entry is
 * added. The last test opens the help window and reads the text that it shows.
 */
#include "platform/ui/command_menu.h"
#include "platform/ui/help.h"
#include "platform/ui/qt_text.h"
#include "resources/command_table.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTextBrowser>
#include <gmock/gmock.h>

#include <set>

namespace pwk {
namespace {

TEST(CommandTable, EveryCommandHasAPromptAValidKeyAndAnIconThatDraws)
{
    for (const CommandInfo& info : GetCommandTable())
    {
        SCOPED_TRACE(info.text);
        EXPECT_FALSE(info.StatusPrompt().empty());
        // A key text that Qt doesn't understand, or writes in another way, fails to come back
        // unchanged.
        EXPECT_EQ(QKeySequence(ToQt(info.key)).toString(), ToQt(info.key));
        EXPECT_TRUE(info.icon.empty() || !LoadIcon(info.icon).pixmap(20).isNull());
    }
}

void CheckMnemonics(const MenuItems& items)
{
    // These texts are fixed, and share their letter with another fixed one. Pressing it again goes to the next.
    const std::set<Command> sharing = {Command::NewDynamicSystem, Command::NewUseCaseSystem};
    // The letters are collected for one menu. Each submenu gets a set of its own through the
    // recursion, so the same letter may occur at different levels.
    std::set<int> taken;
    for (const MenuItem& item : items)
    {
        // An item without a text of its own shows the text of its command.
        const QString text = ToQt(item.text.empty() ? GetCommandInfo(item.command).text : item.text);
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        const bool isFree = mnemonic.isEmpty() || taken.insert(mnemonic[0].key()).second;
        EXPECT_TRUE(isFree || sharing.contains(item.command)) << FromQt(text);
        // Only an item without a command may have an empty text.
        EXPECT_TRUE(item.command == Command::None || !text.isEmpty());
        CheckMnemonics(item.items);
    }
}

TEST(Menus, NoTwoItemsOfAMenuShareAMnemonic)
{
    using enum WindowKind;
    for (const WindowKind kind : {Main, Editor, Messages, ClassDiagram, StateDiagram})
        CheckMnemonics(GetMenuBar(kind));
}

QString ReadHelpPage(const QString& page)
{
    QFile file(":/help/" + page);
    // A missing page reads as empty text, so a link to it fails the search for its place below.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QString();
}

TEST(Help, EveryPageIsInTheIndexNoLinkIsBrokenAndNoContextHasTwoTopics)
{
    // The first group is the page and the second the place after "#". With "a.html#12" the page
    // a.html must hold name="12"; with "#12" the page itself must; with "a.html" a heading is
    // enough.
    const QRegularExpression link(R"re(href="([^"#]*)#?([^"]*)")re");
    const QRegularExpression anchor(R"re(name="(\d+)")re");
    const QString index = ReadHelpPage("index.html");
    std::set<QString> contexts;
    for (const QString& page : QDir(":/help").entryList({"*.html"}))
    {
        SCOPED_TRACE(FromQt(page));
        EXPECT_TRUE(page == "index.html" || index.contains('"' + page + '"'));
        const QString html = ReadHelpPage(page);
        for (const auto& match : link.globalMatch(html))
        {
            const QString target = match.captured(1).isEmpty() ? html : ReadHelpPage(match.captured(1));
            const QString place = match.captured(2).isEmpty() ? "<h1>" : "name=\"" + match.captured(2) + '"';
            EXPECT_TRUE(target.contains(place)) << FromQt(match.captured());
        }
        for (const auto& match : anchor.globalMatch(html))
            EXPECT_TRUE(contexts.insert(match.captured(1)).second) << FromQt(match.captured());
    }
    // Also shows that the pattern for anchors found something at all.
    EXPECT_TRUE(contexts.contains("102"));
}

TEST(Help, AContextShowsItsTopicAndAnUnknownOneTheIndexOfAllTopics)
{
    const auto shownText = [] {
        return FromQt(QApplication::topLevelWidgets().constFirst()->findChild<QTextBrowser*>()->toPlainText());
    };
    ShowHelp(109);
    EXPECT_THAT(shownText(), testing::StartsWith("Messages window"));
    ShowHelp(987654);
    EXPECT_THAT(shownText(), testing::AllOf(testing::StartsWith("Plenwick Help"), testing::HasSubstr("Using Help")));
    CloseHelp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace pwk
