/*
 * Runs the code generator on a project with two classes, A and B, and compares its messages,
 * prompts, progress and files. The first fixture keeps the project's file mode, and SeparateFiles
 * switches to files for each class. Tests script the user through m_host: fileAnswers are given to
 * the prompts in order, boxAnswers to the message boxes, and cancelAtStep ends a run midway. The
 * order of the answers therefore has to match the order in which a run asks.
 */
#include "codegen/generator_fixture.h"

namespace pwk {
namespace {

using namespace testing;

class GeneratorRun : public GeneratorFixture
{
protected:
    // These initialisers run after the base constructor, so m_static is ready. A is declared first
    // and so created first, and the progress steps name the classes in that order.
    CMMClass* const m_a = m_static->CreateClass("A");
    CMMClass* const m_b = m_static->CreateClass("B");
};

class SeparateFiles : public GeneratorRun
{
protected:
    SeparateFiles() { m_project->SetGenerateFile(FileMode::SeparateFiles); }
};

TEST_F(GeneratorRun, RefusesWhatCannotGiveCode)
{
    const std::pair<Kind, Msg> cases[] = {{Kind::None, Msg::NoGenerationOption},
                                          {Kind::PowerBuilder, Msg::GeneratorNotImplemented},
                                          {Kind{6}, Msg::UnknownGenerator}};
    for (const auto& [kind, refusal] : cases)
    {
        m_project->SetGenerateType(kind);
        EXPECT_THAT(Generate(), ElementsAre(refusal));
    }

    m_project->SetGenerateType(Kind::AnsiCpp);
    m_project->SetCheckBeforeGenerate(true);
    m_project->SetNoGenerationWhenCheckFail(true);
    // Only the last message is compared, as the check may put messages of its own before it.
    EXPECT_EQ(Generate().back(), Msg::GenerationStoppedByCheck);
    {
        // The guard makes the project look as if a run were under way. GenerateCode is called
        // directly here, because Generate would end in TakeRunMessages, which expects this flag to
        // be clear.
        const StateGuard running(m_project, kGeneratingCode);
        EXPECT_FALSE(m_project->GenerateCode());
    }
    // The check is still switched on, yet EmptyMetaData has to be the only message, so an empty
    // model must be refused before the check reports anything.
    m_static->DeleteClass(m_a);
    m_static->DeleteClass(m_b);
    EXPECT_THAT(Generate(), ElementsAre(Msg::EmptyMetaData));

    EXPECT_EQ(m_project->GetExtraWord(), 1u);
    EXPECT_THAT(m_host.filePrompts, IsEmpty());
}

TEST_F(GeneratorRun, OtherFileModesOnlyRaiseTheSchemaNumber)
{
    for (const FileMode mode : {FileMode::AskUser, FileMode::BySystems})
    {
        m_project->SetGenerateFile(mode);
        // Clearing comes after the setter, so that a change marked by the setter is not put down
        // to the run.
        m_project->ClearModified();
        EXPECT_THAT(Generate(), IsEmpty());
        EXPECT_FALSE(m_project->IsModified());
    }
    // Two runs lead to 3 here, while the refused runs of the test above leave the word at 1.
    EXPECT_EQ(m_project->GetExtraWord(), 3u);
}

TEST_F(GeneratorRun, SavesFirstShowsItsProgressAndRemembersTheFiles)
{
    EXPECT_THAT(Generate(), ElementsAre(Msg::GenerationStartWithFiles, Msg::GenerationComplete));
    const std::string header = SandboxPath("Shapes.h");
    const std::string source = SandboxPath("Shapes.cpp");
    EXPECT_TRUE(FileExists("Shapes.omf"));
    EXPECT_THAT(m_project->GetSourceFileList(), ElementsAre(header, source));
    // Each file is one pass and each pass steps through both classes, which makes four steps in a
    // run.
    EXPECT_THAT(m_host.progress,
                ElementsAre("phase Visual C++ - No template One file Generation 2", "pass " + header + " 2", "step A",
                            "step B", "pass " + source + " 2", "step A", "step B"));

    m_host.canShowProgress = false;
    EXPECT_THAT(Generate(), Contains(Msg::GenerationComplete));
    // The list still holds the header and source prompts of the first run, so a size of 2 means
    // that the second run asked for nothing.
    EXPECT_THAT(m_host.filePrompts, SizeIs(2));
}

TEST_F(GeneratorRun, FindsARelativePathBesideTheProjectAndAsksForAForeignOne)
{
    MakeFolders("project");
    // near.h lies beside the project file, so the relative name is found there. The other path
    // leads to the only prompt, which proposes the bare name "far.cpp" without the old folders.
    WriteFile("project/near.h", "");
    m_project->SetFilePath(SandboxPath("project/Shapes.omf"));
    m_project->SetHeaderFilePath("near.h");
    m_project->SetSourceFilePath("C:\\old\\far.cpp");
    Generate();

    EXPECT_THAT(m_host.filePrompts, ElementsAre(Field(&FilePrompt::initialName, "far.cpp")));
    EXPECT_THAT(ReadFile("project/near.h"), HasSubstr("class A"));
    EXPECT_THAT(ReadFile("far.cpp"), HasSubstr("#include \"near.h\""));
    EXPECT_EQ(m_project->GetHeaderFilePath(), "near.h");
}

TEST_F(GeneratorRun, ACancelledPromptOrAFileThatCannotBeMadeAborts)
{
    // std::nullopt stands for a cancelled prompt. The first prompt is the header's, and after its
    // cancel the source file must not be asked for.
    m_host.fileAnswers = {std::nullopt};
    EXPECT_THAT(Generate(), ElementsAre(Msg::GenerationAborted));
    EXPECT_THAT(m_host.filePrompts, SizeIs(1));

    m_host.fileAnswers = {SandboxPath("no/folder.h")};
    EXPECT_THAT(Generate(), ElementsAre(Msg::FileBadPath, Msg::GenerationAborted));
}

TEST_F(GeneratorRun, ReplacesALongerFileWhollyButOnlyOnceAllNamesAreSettled)
{
    const std::string old(200000, '@');
    WriteFile("Shapes.h", old);
    // The header gets its name and the source prompt is cancelled, so Shapes.h must still have its
    // 200000 characters. Opening it for writing before the second answer would already have
    // emptied it.
    m_host.fileAnswers = {SandboxPath("Shapes.h"), std::nullopt};
    EXPECT_THAT(Generate(), ElementsAre(Msg::GenerationAborted));
    EXPECT_EQ(ReadFile("Shapes.h").size(), old.size());

    Generate();
    // The new text is shorter than the old one, so any '@' left over from the old file would stand
    // at the end and fail this match.
    EXPECT_THAT(ReadFile("Shapes.h"), EndsWith("folks.\n\n\n"));
}

TEST_F(GeneratorRun, ACancelAtAnyClassAborts)
{
    for (const FileMode mode : {FileMode::OneFile, FileMode::SeparateFiles})
    {
        m_project->SetGenerateFile(mode);
        // Two classes in two passes give the steps 1 to 4. The messages before the abort differ
        // with step and mode, so the test counts the abort instead of comparing the whole list.
        for (int step = 1; step <= 4; ++step)
        {
            m_host.cancelAtStep = step;
            EXPECT_THAT(Generate(),
                        AllOf(Contains(Msg::GenerationAborted).Times(1), Not(Contains(Msg::GenerationComplete))));
        }
    }
}

TEST_F(GeneratorRun, AFullDiskUnderAnyFileIsReportedAndNeverCalledComplete)
{
    const std::pair<FileMode, const char*> cases[] = {
        {FileMode::OneFile, "Shapes.h"},  {FileMode::OneFile, "Shapes.cpp"},  {FileMode::SeparateFiles, "Shapes.h"},
        {FileMode::SeparateFiles, "A.h"}, {FileMode::SeparateFiles, "B.cpp"},
    };
    for (const auto& [mode, name] : cases)
    {
        m_project->SetGenerateFile(mode);
        // The first run settles the names, so the second writes to the same paths and meets the
        // link put in place of one of them. The link is removed afterwards, or the first run of
        // the next case could not complete.
        ASSERT_THAT(Generate(), Contains(Msg::GenerationComplete));
        MakeFullDisk(name);
        EXPECT_THAT(Generate(), AllOf(Contains(Msg::FileDiskFull), Not(Contains(Msg::GenerationComplete)))) << name;
        RemoveFile(name);
    }
}

TEST_F(SeparateFiles, AFileThatCannotBeMadeDoesNotStopTheOthers)
{
    // A folder takes the name A.h, so the file cannot be opened for writing.
    MakeFolders("A.h");
    m_a->SetHeaderFilePath(SandboxPath("A.h"));

    // After the two messages about A.h come the header of B and the sources of A and B.
    // GenerationComplete is absent because one file could not be written.
    EXPECT_THAT(Generate(), ElementsAre(Msg::GenerationStart, Msg::WritingCommonHeader, Msg::FileAccessDenied,
                                        Msg::CannotWriteClass, Msg::WritingClassHeader, Msg::WritingClassSource,
                                        Msg::WritingClassSource));
    EXPECT_THAT(ReadFile("B.cpp"), HasSubstr("B::~B"));
}

TEST_F(SeparateFiles, TheFilesOfAClassThatIsNotGeneratedAreLeftAlone)
{
    WriteFile("A.h", "by hand");
    WriteFile("A.cpp", "by hand");
    m_a->SetGenerateCode(false);
    m_a->SetSourceFilePath(SandboxPath("A.cpp"));
    // A is the base of B, so B.cpp needs A.h although A itself is not generated.
    Link(AssociationKind::Inheritance, m_a, m_b);

    EXPECT_THAT(Generate(), Contains(Msg::GenerationComplete));
    // The prompts begin with the common header. The second one is for A.h, which is only included,
    // so it asks for a file to open and not for one to save.
    EXPECT_EQ(m_host.filePrompts[1].purpose, FilePrompt::Purpose::Open);
    EXPECT_EQ(ReadFile("A.h") + ReadFile("A.cpp"), "by handby hand");
    EXPECT_THAT(m_project->GetHeaderFileList(), ElementsAre(SandboxPath("B.h")));
    EXPECT_THAT(m_project->GetSourceFileList(), ElementsAre(SandboxPath("B.cpp")));
    EXPECT_THAT(ReadFile("B.cpp"), HasSubstr("#include \"Shapes.h\"\n#include \"A.h\"\n#include \"B.h\"\n"));
}

TEST_F(SeparateFiles, AsksBeforeReplacingAFileButNotBeforeSharingOne)
{
    WriteFile("mine.h", "by hand");
    // The answers go to the common header, to A's header, to A's header again after the No to
    // replacing mine.h, to A's source, and to the header and source of B. B names the same files
    // as A, and this must not raise a second box.
    m_host.boxAnswers = {BoxAnswer::No};
    for (const char* name : {"Shapes.h", "mine.h", "both.h", "both.cpp", "both.h", "both.cpp"})
        m_host.fileAnswers.push_back(SandboxPath(name));

    EXPECT_THAT(Generate(), Contains(Msg::WritingClassHeader).Times(2));
    EXPECT_THAT(m_host.boxes, ElementsAre(HasSubstr("mine.h")));
    EXPECT_EQ(ReadFile("mine.h"), "by hand");
    EXPECT_THAT(ReadFile("both.h"), ContainsRegex("class A :.*class B :"));
    EXPECT_THAT(m_project->GetHeaderFileList(), ElementsAre(SandboxPath("both.h")));
    EXPECT_THAT(m_project->GetSourceFileList(), ElementsAre(SandboxPath("both.cpp")));
    EXPECT_EQ(m_b->GetHeaderFileName(), "both");
}

TEST_F(SeparateFiles, ADeletedClassFileComesBackUnasked)
{
    Generate();
    RemoveFile("A.h");
    // Without this the prompts of the first run would still be in the list.
    m_host.filePrompts.clear();

    EXPECT_THAT(Generate(), Contains(Msg::GenerationComplete));
    EXPECT_THAT(m_host.filePrompts, IsEmpty());
    EXPECT_THAT(ReadFile("A.h"), HasSubstr("class A :"));
}

TEST_F(SeparateFiles, AClassWithRelativePathsIsWrittenThoughTheRunFirstSavesTheProjectElsewhere)
{
    MakeFolders("project");
    m_project->SetFilePath("");
    m_a->SetHeaderFilePath("A.h");
    m_a->SetSourceFilePath("A.cpp");
    // The first three answers name the files that have no path yet, and the last goes to saving
    // the project. A.h and A.cpp are then read from the sandbox itself and not from "project".
    for (const char* name : {"Shapes.h", "B.h", "B.cpp", "project/Shapes.omf"})
        m_host.fileAnswers.push_back(SandboxPath(name));

    EXPECT_THAT(Generate(), Contains(Msg::GenerationComplete));
    EXPECT_EQ(m_project->GetFilePath(), SandboxPath("project/Shapes.omf"));
    EXPECT_THAT(ReadFile("A.h"), HasSubstr("class A :"));
    EXPECT_THAT(ReadFile("A.cpp"), HasSubstr("A::~A"));
}

TEST_F(SeparateFiles, CancellingThePromptOfAClassAborts)
{
    m_a->SetHeaderFilePath(SandboxPath("no/folder.h"));
    // A's unusable path is reported first and then asked for anew, so the cancel is the second
    // answer, after the one for the common header.
    m_host.fileAnswers = {SandboxPath("Shapes.h"), std::nullopt};
    EXPECT_THAT(Generate(), ElementsAre(Msg::GenerationStart, Msg::FileBadPath, Msg::GenerationAborted));
}

} // namespace
} // namespace pwk
