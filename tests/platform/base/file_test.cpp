/*
 * Checks path splitting, the replacement of files and the reading and writing of ini profiles
 * against the real file system. The tests write under bare relative names, and one compares the
 * whole listing of the working folder, so each needs an empty folder to start in. Permissions,
 * links, processes and time stamps are set up by system calls, and the outcome is read back from
 * the disk.
 */
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/profile.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace pwk {
namespace {

namespace fs = std::filesystem;

TEST(Path, SplitsAtBothSlashesAndLeavesForeignPathsAlone)
{
    EXPECT_EQ(FolderOf("a/b\\c.d.h"), "a/b\\");
    EXPECT_EQ(StemOf("a/b\\c.d.h"), "c.d");
    // A dot in a folder's name does not begin an extension.
    EXPECT_EQ(ExtensionOf("a.b/c"), "");
    EXPECT_EQ(FileNameOf("C:x.h"), "x.h");
    EXPECT_EQ(AbsolutePath("..\\b.h", "/x/y/"), "/x/b.h");
    EXPECT_EQ(AbsolutePath("C:\\b.h", "/x"), "C:\\b.h");
    // Colons and backslashes are ordinary characters in a POSIX file name, so without the refusal
    // this would create an oddly named file in the working folder.
    EXPECT_THROW(WriteFile("C:\\b.h", ""), FileError);
    EXPECT_THROW(ReplaceFile("\\\\server\\b.h", ""), FileError);
}

TEST(ReplaceFile, FollowsALinkAndKeepsPermissions)
{
    MakeFolders("real");
    WriteFile("real/a", "old");
    const auto permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions("real/a", permissions);
    // Had the replacement been renamed over the link itself, the link would be gone and real/a
    // would still hold the old text.
    fs::create_symlink("real/a", "link");

    ReplaceFile("link", "new");

    EXPECT_TRUE(fs::is_symlink("link"));
    EXPECT_EQ(ReadFile("real/a"), "new");
    EXPECT_EQ(fs::status("real/a").permissions(), permissions);
    // Just the file itself is left, with no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator("real"), {}), 1);
}

TEST(ReplaceFile, RefusesAReadOnlyFileInAWritableFolder)
{
    WriteFile("a", "old");
    fs::permissions("a", fs::perms::owner_read);
    // Renaming over a file needs write permission on the folder alone, so it would succeed here.
    // The refusal has to come from a look at the file's own permissions.
    fs::permissions(".", fs::perms::all);
    const uid_t user = geteuid();
    constexpr uid_t nobody = 65534;
    // Root is not held back by permissions, so a run as root gives up its rights for the two
    // calls. For another user this changes nothing.
    ASSERT_EQ(seteuid(user == 0 ? nobody : user), 0);

    EXPECT_NO_THROW(ReplaceFile("b", "new"));
    EXPECT_THROW(ReplaceFile("a", "new"), FileError);

    // The rights come back before the file is read, since it is readable by its owner alone.
    ASSERT_EQ(seteuid(user), 0);
    EXPECT_EQ(ReadFile("a"), "old");
}

/// A process of the user's that has ended, whose number a temporary file may still carry.
pid_t EndedProcess()
{
    const pid_t child = fork();
    // The child leaves through _exit, so it runs none of the exit handlers it inherited from the
    // test program.
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child still holds its process number and would pass for a
    // living one.
    waitpid(child, nullptr, 0);
    return child;
}

std::string TemporaryOf(pid_t process, int serial = 1)
{
    return ".pwk-" + std::to_string(process) + "-" + std::to_string(serial) + ".tmp";
}

TEST(ReplaceFile, RemovesOnlyTheTemporaryFilesThatTheUsersEndedProcessesLeft)
{
    const pid_t ended = EndedProcess();
    const pid_t living = fork();
    // The child stays in this loop until it is killed, so its number belongs to a living process.
    // The parent gets a nonzero number and passes by.
    while (living == 0)
        pause();
    // Names that must survive: two of living processes, three that miss the pattern by a bad
    // number, no serial or a further ending, and the file to be replaced.
    std::vector<std::string> kept = {TemporaryOf(living),
                                     TemporaryOf(getppid()),
                                     ".pwk-x-1.tmp",
                                     ".pwk-" + std::to_string(ended) + ".tmp",
                                     TemporaryOf(ended) + ".keep",
                                     "a"};
    for (const std::string& name : kept)
        WriteFile(name, "");
    WriteFile(TemporaryOf(ended), "left when it was killed");
    WriteFile(TemporaryOf(ended, 7), "");
    // Only root can give a file to another user, so the case of a foreign owner is tested only
    // then.
    if (geteuid() == 0)
    {
        constexpr uid_t nobody = 65534;
        const std::string others = TemporaryOf(EndedProcess());
        WriteFile(others, "");
        ASSERT_EQ(chown(others.c_str(), nobody, nobody), 0);
        kept.push_back(others);
    }

    ReplaceFile("a", "new");
    kill(living, SIGKILL);
    waitpid(living, nullptr, 0);

    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator("."))
        left.push_back(entry.path().filename());
    EXPECT_THAT(left, testing::UnorderedElementsAreArray(kept));
    EXPECT_EQ(ReadFile("a"), "new");
}

TEST(Profile, AWriteKeepsEverythingElse)
{
    WriteFile("a.ini", "; note\r\n[Window size]\r\nAuto Save, n = 12x\r\nJunk=x\r\n\r\n[Other]\r\nk=v\r\n");
    Profile profile("a.ini");
    // Names match whatever their case, and a number is read up to the first character that is no
    // digit. Text without a number gives 0, and the default is for a missing key only.
    EXPECT_EQ(profile.GetInt("WINDOW SIZE", "auto save, N", 5), 12);
    EXPECT_EQ(profile.GetInt("Window size", "Junk", 5), 0);
    EXPECT_EQ(profile.GetInt("Window size", "k", 5), 5);

    // Written through another object after the first one has read the file. The later writes of
    // the first must not drop this section.
    Profile("a.ini").SetInt("New", "n", -1);
    // The line break becomes a space, as a value has one line, and the quotes preserve the spaces
    // at both ends.
    profile.SetText("window size", "Pad", " a\nb ");
    profile.SetText("Other", "k", "w");

    EXPECT_EQ(ReadFile("a.ini"),
              "; note\n[Window size]\nAuto Save, n = 12x\nJunk=x\nPad=\" a b \"\n\n[Other]\nk=w\n\n[New]\nn=-1\n");
    EXPECT_EQ(Profile("a.ini").GetText("Window size", "Pad"), " a b ");
    EXPECT_THAT(profile.Sections(), testing::ElementsAre("Window size", "Other", "New"));
}

TEST(Profile, TheFirstOfTwoSpellingsOfAKeyHolds)
{
    WriteFile("a.ini", "[S]\nk=first\n[s]\nK=second\nj=1\n");
    const Profile profile("a.ini");
    EXPECT_EQ(profile.GetText("s", "K"), "first");
    // Both spellings of the section count as one, so j is found although it stands under the
    // second heading.
    EXPECT_THAT(profile.Keys("S"), testing::ElementsAre("k", "j"));
    EXPECT_THAT(profile.Sections(), testing::ElementsAre("S"));
    EXPECT_FALSE(profile.Has("S", ""));
}

TEST(Profile, EachLineIsReadInItsOwnEncodingAndKeepsItsBytesUntilItIsWritten)
{
    const std::string head = "\xEF\xBB\xBF[Recent File List]\nFile1=/home/j\xC3\xBCrgen/M\xC3\xBCller/shop.omf\n"
                             "; f\xFCr sp\xE4ter\n[Other]\nCut=Caf\xC3\n";
    WriteFile("pwk.ini", head + "Name=Caf\xE9\n");
    Profile profile("pwk.ini");
    EXPECT_EQ(profile.GetText("Recent File List", "File1"), "/home/jürgen/Müller/shop.omf");
    // A lone C3 byte at the end of a line is not valid UTF-8, so this line is read as
    // Windows-1252.
    EXPECT_EQ(profile.GetText("Other", "Cut"), "CafÃ");
    EXPECT_EQ(profile.GetText("Other", "Name"), "Café");
    EXPECT_THAT(profile.Sections(), testing::ElementsAre("Recent File List", "Other"));

    EXPECT_TRUE(profile.SetInt("Window size", "Tool", 1));
    // The value is the same as before, so the line keeps its single E9 byte. The new value below
    // is written in UTF-8, while the lines around it keep their bytes.
    EXPECT_TRUE(profile.SetText("Other", "Name", "Café"));
    EXPECT_EQ(ReadFile("pwk.ini"), head + "Name=Caf\xE9\n\n[Window size]\nTool=1\n");
    EXPECT_TRUE(profile.SetText("Other", "Name", "Thé"));
    EXPECT_EQ(ReadFile("pwk.ini"), head + "Name=Th\xC3\xA9\n\n[Window size]\nTool=1\n");
}

TEST(Profile, AByteOrderMarkBeforeAFirstLineInWindows1252IsNoPartOfItsSection)
{
    WriteFile("pwk.ini", "\xEF\xBB\xBF[Sch\xF6n]\nKey=1\n");
    // The mark has to be taken off before the encoding of the line is judged, since the F6 byte
    // makes the line invalid as UTF-8.
    const Profile profile("pwk.ini");
    EXPECT_THAT(profile.Sections(), testing::ElementsAre("Schön"));
    EXPECT_EQ(profile.GetInt("Schön", "Key", 0), 1);
}

TEST(Profile, AChangeByAnotherProgramIsSeenAtTheNextRead)
{
    // Only a file that no write has touched for a while is kept unread, since a write within the same tick of the
    // file system's clock would leave its stamp as it was.
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
    const timespec past[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
    const auto backdate = [&](const char* path) { ASSERT_EQ(utimensat(AT_FDCWD, path, past, 0), 0); };
    // Each change writes content of the same length, and the last two also restore the old
    // modification time. What still differs is the time of the status change, which utimensat
    // cannot set, and for the rename the file itself.
    const struct
    {
        const char* how;
        bool settled;
        std::function<void(const std::string&)> write;
    } changes[] = {
        {"at once, in place", false, [](const std::string& content) { WriteFile("a.ini", content); }},
        {"in place", true, [](const std::string& content) { WriteFile("a.ini", content); }},
        {"in place, with the old time", true,
         [&](const std::string& content) {
             WriteFile("a.ini", content);
             backdate("a.ini");
         }},
        {"renamed over it, with the old time", true,
         [&](const std::string& content) {
             WriteFile("b.ini", content);
             backdate("b.ini");
             fs::rename("b.ini", "a.ini");
         }},
    };

    WriteFile("a.ini", "[Debug]\nDisplay SQL=0\n");
    Profile profile("a.ini");
    int value = 0;
    for (const auto& change : changes)
    {
        if (change.settled)
        {
            backdate("a.ini");
            settle();
        }
        // Reads the file before it changes, so that there is earlier content which the reads after
        // the change could wrongly return.
        EXPECT_EQ(Profile("a.ini").GetInt("Debug", "Display SQL", -1), value) << change.how;
        value = 1 - value;
        change.write(fmt::format("[Debug]\nDisplay SQL={}\n", value));
        profile.Refresh();
        EXPECT_EQ(profile.GetInt("Debug", "Display SQL", -1), value) << change.how;
        EXPECT_EQ(Profile("a.ini").GetInt("Debug", "Display SQL", -1), value) << change.how;
    }

    RemoveFile("a.ini");
    // A file that is gone reads as empty, and the values read earlier must not linger.
    profile.Refresh();
    EXPECT_FALSE(profile.Has("Debug", "Display SQL"));
}

} // namespace
} // namespace pwk
