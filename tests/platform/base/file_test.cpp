#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/profile.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace pwk {
namespace {

namespace fs = std::filesystem;

TEST(Path, SplitsAtBothSlashesAndLeavesForeignPathsAlone)
{
    EXPECT_EQ(FolderOf("a/b\\c.d.h"), "a/b\\");
    EXPECT_EQ(StemOf("a/b\\c.d.h"), "c.d");
    EXPECT_EQ(ExtensionOf("a.b/c"), "");
    EXPECT_EQ(FileNameOf("C:x.h"), "x.h");
    EXPECT_EQ(AbsolutePath("..\\b.h", "/x/y/"), "/x/b.h");
    EXPECT_EQ(AbsolutePath("C:\\b.h", "/x"), "C:\\b.h");
    EXPECT_THROW(WriteFile("C:\\b.h", ""), FileError);
    EXPECT_THROW(ReplaceFile("\\\\server\\b.h", ""), FileError);
}

TEST(ReplaceFile, FollowsALinkAndKeepsPermissions)
{
    MakeFolders("real");
    WriteFile("real/a", "old");
    const auto permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions("real/a", permissions);
    fs::create_symlink("real/a", "link");

    ReplaceFile("link", "new");

    EXPECT_TRUE(fs::is_symlink("link"));
    EXPECT_EQ(ReadFile("real/a"), "new");
    EXPECT_EQ(fs::status("real/a").permissions(), permissions);
    EXPECT_EQ(std::distance(fs::directory_iterator("real"), {}), 1);
}

TEST(ReplaceFile, RefusesAReadOnlyFileInAWritableFolder)
{
    WriteFile("a", "old");
    fs::permissions("a", fs::perms::owner_read);
    fs::permissions(".", fs::perms::all);
    const uid_t user = geteuid();
    constexpr uid_t nobody = 65534;
    ASSERT_EQ(seteuid(user == 0 ? nobody : user), 0);

    EXPECT_NO_THROW(ReplaceFile("b", "new"));
    EXPECT_THROW(ReplaceFile("a", "new"), FileError);

    ASSERT_EQ(seteuid(user), 0);
    EXPECT_EQ(ReadFile("a"), "old");
}

/// A process of the user's that has ended, whose number a temporary file may still carry.
pid_t EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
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
    while (living == 0)
        pause();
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
    EXPECT_EQ(profile.GetInt("WINDOW SIZE", "auto save, N", 5), 12);
    EXPECT_EQ(profile.GetInt("Window size", "Junk", 5), 0);
    EXPECT_EQ(profile.GetInt("Window size", "k", 5), 5);

    Profile("a.ini").SetInt("New", "n", -1);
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
    EXPECT_THAT(profile.Keys("S"), testing::ElementsAre("k", "j"));
    EXPECT_THAT(profile.Sections(), testing::ElementsAre("S"));
    EXPECT_FALSE(profile.Has("S", ""));
}

} // namespace
} // namespace pwk
