/*
 * Checks that a save either completes or leaves the old file as it was, and follows the life of
 * the backup beside it, whose name starts with ~_. Failures are real ones: a size limit cuts
 * writes short, and a forked copy of the program is killed at its work. A backup falls due after
 * two changes, is written by WriteDueBackup and goes with the next save. Many tests list the
 * directory at the end, so a stray file fails them too.
 */
#include "model/file/file_fixture.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pwk {
namespace {

using namespace testing;

/// Makes every write beyond this size of a file fail, as on a full disk.
class FileSizeLimit
{
public:
    // By default SIGXFSZ ends the process. Once ignored, it lets the write return an error that
    // the saving code can handle.
    explicit FileSizeLimit(std::size_t size) : m_handler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        // The hard limit stays as it is; a process without privileges could not raise it again in
        // the destructor.
        const rlimit limit{size, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    void (*m_handler)(int);
    rlimit m_before = {};
};

std::vector<std::string> FilesHere()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename());
    return names;
}

class Saving : public FileFixture
{
protected:
    Saving() { m_project->SetAutosaveInterval(2); }

    void ChangeTwice()
    {
        m_project->SetDescription("one");
        m_project->SetDescription("two");
    }
};

TEST_F(Saving, AFailureAtAnyPointKeepsTheOldFileAndPath)
{
    const std::string old = SavedBytes();
    ASSERT_TRUE(m_project->SaveMetaData("other.omf"));
    m_static->CreateClass("Unsaved");

    // The added class makes the new file longer than the old one, so even a limit of old.size()
    // bytes is too small and each step must fail.
    for (std::size_t size = 0; size <= old.size() && !HasFailure(); size += 7)
    {
        m_host.boxes.clear();
        // The temporary limit lives until the end of the statement, so it covers the save and is
        // lifted before the checks.
        const bool saved = (FileSizeLimit(size), m_project->SaveMetaData(m_path));
        EXPECT_FALSE(saved);
        EXPECT_THAT(m_host.boxes, ElementsAre("Failed to save Object Model", HasSubstr("no room on the disk")));
        EXPECT_EQ(ReadFile(m_path), old);
        EXPECT_TRUE(m_project->IsModified());
        EXPECT_EQ(m_project->GetFilePath(), SandboxPath("other.omf"));
        EXPECT_THAT(FilesHere(), UnorderedElementsAre("shop.omf", "other.omf"));
    }
}

TEST_F(Saving, AProgramKilledWhileItSavesLeavesWholeFilesAndTheNextSaveClearsItsLeftovers)
{
    for (int i = 0; i < 200; ++i)
        m_static->CreateClass("")->NewAttribute();
    SavedBytes();

    std::ptrdiff_t interrupted = 0;
    for (int round = 0; round < 40 && !HasFailure(); ++round)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop, so it ends by the kill alone and does not run the test
        // code below.
        while (child == 0)
        {
            ChangeTwice();
            m_project->WriteDueBackup();
            m_project->SaveMetaData(m_path);
        }
        // Waits from 0 to 39 * 1700 = 66300 microseconds, so the kills fall at different points of
        // the child's work.
        usleep(round * 1700);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        // The backup comes first and is removed after its load, since an existing backup would
        // block the load of shop.omf.
        for (const char* name : {"~_shop.omf", "shop.omf"})
        {
            if (name[0] == '~' && !FileExists(name))
                continue;
            CMMOMT* survivor = NewProject();
            EXPECT_TRUE(survivor->LoadMetaData(name));
            EXPECT_EQ(survivor->GetStaticModel()->GetClassList().size(), 200U) << name;
            m_root.RemoveProject(survivor);
            RemoveFile("~_shop.omf");
        }
        const auto isTemporary = [](const std::string& name) { return name.starts_with(".pwk-"); };
        interrupted += std::ranges::count_if(FilesHere(), isTemporary);
        ASSERT_TRUE(m_project->SaveMetaData(m_path));
        EXPECT_THAT(FilesHere(), UnorderedElementsAre("shop.omf"));
    }
    EXPECT_GT(interrupted, 0) << "no kill came in mid-save";
}

TEST_F(Saving, AFileThatCannotBeOpenedGivesOneBoxAndNoMessage)
{
    EXPECT_FALSE(m_project->SaveMetaData("missing/shop.omf"));
    EXPECT_FALSE(m_project->LoadMetaData("missing/shop.omf"));
    EXPECT_THAT(m_host.boxes, ElementsAre("Invalid filename. Cannot create the file and save Object Model",
                                          "Invalid filename. Cannot load Object Model"));
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(Saving, TheBackupIsWrittenOnlyWhenDueAndGoesWithTheNextSave)
{
    ASSERT_TRUE(m_project->SaveMetaData("shop.omf"));
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::Saving, Msg::SaveComplete));
    m_project->SetDescription("first");
    // With one change of the two needed, nothing is written yet.
    m_project->WriteDueBackup();
    m_project->SetDescription("second");
    EXPECT_THAT(FilesHere(), ElementsAre("shop.omf"));

    m_project->WriteDueBackup();
    EXPECT_TRUE(m_project->IsModified());
    EXPECT_THAT(TakeMessages(), IsEmpty());
    CMMOMT* recovered = NewProject();
    ASSERT_TRUE(recovered->LoadMetaData("~_shop.omf"));
    EXPECT_EQ(recovered->GetDescription(), "second");

    ChangeTwice();
    ASSERT_TRUE(m_project->SaveMetaData("shop.omf"));
    // The save has also cancelled the backup that ChangeTwice made due.
    m_project->WriteDueBackup();
    EXPECT_THAT(FilesHere(), ElementsAre("shop.omf"));
}

TEST_F(Saving, AFailedBackupIsSilentAndWaitsForTheNextChange)
{
    SavedBytes();
    ChangeTwice();
    FileSizeLimit(0), m_project->WriteDueBackup();
    // The limit is gone by now, but the failed attempt is not repeated before a further change;
    // then a single one is enough.
    m_project->WriteDueBackup();
    EXPECT_THAT(FilesHere(), ElementsAre("shop.omf"));
    EXPECT_THAT(m_host.boxes, IsEmpty());

    m_project->SetDescription("three");
    m_project->WriteDueBackup();
    EXPECT_TRUE(FileExists("~_shop.omf"));
}

TEST_F(Saving, ABackupFollowsARenameAndNeverTakesASavedFileWithIt)
{
    SavedBytes();
    ChangeTwice();
    m_project->WriteDueBackup();
    m_project->SetName("Store");
    ChangeTwice();
    m_project->WriteDueBackup();
    EXPECT_THAT(FilesHere(), UnorderedElementsAre("shop.omf", "~_Store"));

    // The project's own file now bears the name of its backup, and closing must not remove it as a
    // leftover.
    ASSERT_TRUE(m_project->SaveMetaData("~_Store"));
    m_root.CloseAllProjects();
    EXPECT_THAT(FilesHere(), UnorderedElementsAre("shop.omf", "~_Store"));
}

TEST_F(Saving, ABackupBlocksTheLoadAndLeavesAUsableEmptyProject)
{
    SavedBytes();
    WriteFile("~_shop.omf", "the work of a crashed run");
    m_project->ReInitialize();

    // Returns true although the file is not taken in; the BackupExists message and the empty path
    // tell the difference.
    EXPECT_TRUE(m_project->LoadMetaData("shop.omf"));

    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::ReInitializing, Msg::BackupExists));
    EXPECT_EQ(m_project->GetFilePath(), "");
    EXPECT_FALSE(m_project->IsModified());
    EXPECT_FALSE(IsDefaultSystem(m_dynamic->NewSystem("Life")));
    m_root.CloseAllProjects();
    EXPECT_TRUE(FileExists("~_shop.omf"));
}

} // namespace
} // namespace pwk
