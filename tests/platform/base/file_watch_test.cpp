/*
 * Checks that the count which a FileWatch gives rises when its path gets new contents or comes to
 * name another file, and stays put when only a neighbour changes. A test takes the count with
 * Changes, alters files by relative paths in the working folder, then takes it again and compares.
 * The change comes from this thread, another thread or a forked child, since its source must not
 * matter. An empty result means that the watch can't tell, which leaves the caller to look at the
 * file itself. The last test follows the same signal through a Profile.
 */
#include "platform/base/file.h"
#include "platform/base/file_watch.h"
#include "platform/base/path.h"
#include "platform/base/profile.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fmt/core.h>
#include <functional>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace pwk {
namespace {

namespace fs = std::filesystem;

/// Runs a change in a process of its own, as another program would make it.
void InAnotherProcess(const std::function<void()>& change)
{
    const pid_t child = fork();
    // The ASSERT macros return from this helper alone, so a calling test goes on after a failure
    // recorded here.
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        change();
        // _Exit skips the exit handlers and leaves the stdio buffers inherited from the parent
        // unflushed, so nothing of the parent's is printed or torn down twice.
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(FileWatch, ReportsEachChangeOfTheFileOrOfWhatItsPathNamesAndNothingElse)
{
    const struct
    {
        const char* how;
        FileWatch::Kind kind;
        std::function<void()> change;
        bool reported;
    } cases[] = {
        {"written in place", FileWatch::Kind::Content, [] { WriteFile("conf/a.ini", "x=2\n"); }, true},
        {"its times set back", FileWatch::Kind::Content,
         [] {
             // Contents and size stay as they are and the times move backwards, so a test for
             // newer times alone would miss this change.
             const timespec past[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
             utimensat(AT_FDCWD, "conf/a.ini", past, 0);
         },
         true},
        {"renamed over", FileWatch::Kind::Content,
         [] {
             WriteFile("conf/b.ini", "x=2\n");
             fs::rename("conf/b.ini", "conf/a.ini");
         },
         true},
        {"removed", FileWatch::Kind::Content, [] { fs::remove("conf/a.ini"); }, true},
        {"its folder renamed and another made", FileWatch::Kind::Content,
         [] {
             // The folder that was watched lives on under another name while a new one takes its
             // path, so the watch has to go by the path and not by the folder that first had it.
             fs::rename("conf", "old");
             fs::create_directory("conf");
             WriteFile("conf/a.ini", "x=2\n");
         },
         true},
        {"a file beside it written and removed", FileWatch::Kind::Content,
         [] {
             WriteFile("conf/b.ini", "x=2\n");
             fs::remove("conf/b.ini");
         },
         false},
        {"written to, watched for its name", FileWatch::Kind::Name, [] { WriteFile("conf/a.ini", "x=2\n"); }, false},
        {"renamed over, watched for its name", FileWatch::Kind::Name,
         [] {
             WriteFile("conf/b.ini", "x=2\n");
             fs::rename("conf/b.ini", "conf/a.ini");
         },
         true},
    };
    for (const auto& change : cases)
    {
        // Each case starts from the same tree. The folder "old" has to go as well, because a
        // rename can't replace a folder that still holds files.
        fs::remove_all("conf");
        fs::remove_all("old");
        fs::create_directory("conf");
        WriteFile("conf/a.ini", "x=1\n");
        FileWatch watch("conf/a.ini", change.kind);
        const auto before = watch.Changes();
        ASSERT_TRUE(before) << change.how;
        // Asking is no change: a second call with nothing done in between gives the same count.
        EXPECT_EQ(watch.Changes(), before) << change.how;
        InAnotherProcess(change.change);
        const auto after = watch.Changes();
        ASSERT_TRUE(after) << change.how;
        EXPECT_EQ(*after != *before, change.reported) << change.how;
        // The watch follows the path to the file that it now names.
        WriteFile("conf/b.ini", "x=3\n");
        fs::rename("conf/b.ini", "conf/a.ini");
        // A rename over the path counts for both kinds, so the count must rise here even after a
        // case whose own change was not reported. After "removed" the path named nothing until
        // this rename.
        EXPECT_GT(watch.Changes(), after) << change.how;
    }
}

TEST(FileWatch, SeesAChangeWhicheverThreadMadeItOrAsks)
{
    fs::create_directory("conf");
    WriteFile("conf/a.ini", "x=1\n");
    FileWatch watch("conf/a.ini", FileWatch::Kind::Content);
    auto seen = watch.Changes();
    ASSERT_TRUE(seen);
    // Moves seen forward on each call, so a second call without a change gives false. An empty
    // optional compares less than any count, so a watch that stops answering reads as unchanged
    // and fails the checks for true. The threads below share seen without a lock, as each is
    // joined before the next use.
    const auto changedSinceSeen = [&] {
        const auto now = watch.Changes();
        const bool changed = now > seen;
        seen = now;
        return changed;
    };

    std::thread([] { WriteFile("conf/a.ini", "x=2\n"); }).join();
    EXPECT_TRUE(changedSinceSeen()) << "made by another thread";
    EXPECT_FALSE(changedSinceSeen());

    WriteFile("conf/a.ini", "x=3\n");
    std::thread([&] { EXPECT_TRUE(changedSinceSeen()) << "asked by another thread"; }).join();
    EXPECT_FALSE(changedSinceSeen());
    WriteFile("conf/a.ini", "x=4\n");
    EXPECT_TRUE(changedSinceSeen()) << "asked again by the first thread";

    std::thread([&] {
        sigset_t all;
        sigfillset(&all);
        // The signal mask belongs to this thread alone. The watch has to notice the write even
        // though no signal can be delivered to the thread that asks.
        pthread_sigmask(SIG_BLOCK, &all, nullptr);
        EXPECT_FALSE(changedSinceSeen());
        WriteFile("conf/a.ini", "x=5\n");
        EXPECT_TRUE(changedSinceSeen()) << "asked by a thread that blocks every signal";
    }).join();

    // A child made by fork shares the parent's reports: it leaves them to the parent and looks at the file itself.
    EXPECT_FALSE(changedSinceSeen());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The child must get an empty answer both before and after its own write. It tells the
        // result by its exit code, since a failure recorded in the child's memory would not reach
        // the parent.
        const bool looks = !watch.Changes();
        WriteFile("conf/a.ini", "x=6\n");
        std::_Exit(looks && !watch.Changes() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "asked in a child process";
    EXPECT_TRUE(changedSinceSeen()) << "made by a child process";
}

TEST(FileWatch, RingsOnceUntilItsReportsAreRead)
{
    fs::create_directory("busy");
    WriteFile("busy/a.ini", "x=1\n");
    FileWatch watch("busy/a.ini", FileWatch::Kind::Content);
    const auto seen = watch.Changes();
    ASSERT_TRUE(seen);
    // Another program makes and removes files beside it as fast as it can: this thread's waits are cut short once.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        for (int i = 0; i < 3000; ++i)
        {
            WriteFile("busy/b.ini", "x=2\n");
            fs::remove("busy/b.ini");
        }
        std::_Exit(0);
    }
    int interrupted = 0;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0)
    {
        // With no descriptors, poll is a sleep of 2 ms, which a signal handled by this thread ends
        // early with EINTR. The reports stay unread during the loop, so 3000 rounds of writing and
        // removing may interrupt it no more than once.
        if (poll(nullptr, 0, 2) < 0 && errno == EINTR)
            ++interrupted;
    }
    // At most one and not exactly one, since the signal may also arrive between two sleeps.
    EXPECT_LE(interrupted, 1);
    EXPECT_EQ(watch.Changes(), seen);
    WriteFile("busy/a.ini", "x=3\n");
    EXPECT_GT(watch.Changes(), seen);
}

TEST(FileWatch, SeesAFileAndItsFoldersMadeWhereNoneWere)
{
    FileWatch watch("new/folder/a.ini", FileWatch::Kind::Content);
    auto seen = watch.Changes();
    ASSERT_TRUE(seen);
    fs::create_directories("new/folder");
    // Making the folders counts already, though the file itself is still missing; writing and
    // rewriting the file then raise the count twice more.
    EXPECT_GT(watch.Changes(), seen);
    seen = watch.Changes();
    WriteFile("new/folder/a.ini", "x=1\n");
    EXPECT_GT(watch.Changes(), seen);
    seen = watch.Changes();
    WriteFile("new/folder/a.ini", "x=2\n");
    EXPECT_GT(watch.Changes(), seen);
}

TEST(FileWatch, LeavesAPathThatItCannotFollowToALookAtTheFile)
{
    fs::create_directory("real");
    WriteFile("real/a.ini", "x=1\n");
    fs::create_directory_symlink("real", "linked");
    fs::create_symlink("real/a.ini", "a.ini");
    // A link among the folders, a link as the file itself and a ".." in the path each lead to an
    // empty answer. The plain path to the same file at the end gets a count, so the form of the
    // path is what decides.
    EXPECT_FALSE(FileWatch("linked/a.ini", FileWatch::Kind::Content).Changes());
    EXPECT_FALSE(FileWatch("a.ini", FileWatch::Kind::Name).Changes());
    EXPECT_FALSE(FileWatch("real/../real/a.ini", FileWatch::Kind::Content).Changes());
    // The file that this names is "real\a.ini" in the working folder, not a.ini in "real".
    EXPECT_FALSE(FileWatch("real\\a.ini", FileWatch::Kind::Content).Changes());
    EXPECT_TRUE(FileWatch("real/a.ini", FileWatch::Kind::Content).Changes());
}

TEST(Profile, AChangeByAnotherProgramIsSeenAtTheNextRefreshThroughTheWatch)
{
    WriteFile("pwk.ini", "[Debug]\nDisplay SQL=0\n");
    Profile profile("pwk.ini");
    profile.Refresh();
    // The file starts with 0, so each of these values differs from the one before it.
    for (int value : {1, 0, 1})
    {
        InAnotherProcess([&] {
            // Renamed over, with the same size and times as the file it replaces.
            struct stat old = {};
            // The value is one digit, so the size stays equal, and the times are copied before the
            // rename. Comparing size and times could not tell the two files apart.
            stat("pwk.ini", &old);
            WriteFile("next.ini", fmt::format("[Debug]\nDisplay SQL={}\n", value));
            const timespec times[2] = {old.st_atim, old.st_mtim};
            utimensat(AT_FDCWD, "next.ini", times, 0);
            fs::rename("next.ini", "pwk.ini");
        });
        profile.Refresh();
        // The default of -1 differs from both values, so a key that was not found would show.
        EXPECT_EQ(profile.GetInt("Debug", "Display SQL", -1), value);
        profile.Refresh();
        EXPECT_EQ(profile.GetInt("Debug", "Display SQL", -1), value);
    }
}

} // namespace
} // namespace pwk
