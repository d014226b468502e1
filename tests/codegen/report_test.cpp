/*
 * Writes the RTF report of a project with a class model and a state model, and checks it both as a
 * reader shows it and as raw text. The constructor builds the project, Shown converts report.rtf
 * into plain words, and ExpectWholeProject looks for the expected texts in their order. The other
 * tests give the report a base file, a failing target or a cancel, and check the messages and what
 * is left on disk.
 */
#include "codegen/generator_fixture.h"

namespace pwk {
namespace {

using namespace testing;

class ProjectReport : public GeneratorFixture
{
protected:
    ProjectReport()
    {
        // Braces, a backslash and an accented letter would break the markup or get lost if they
        // were written unescaped.
        m_project->SetDescription("a } {b} C:\\temp café");
        EnterNewSystem(m_static, "Geometry");
        CMMClass* shape = m_static->CreateClass("Shape");
        AddAttribute(shape, "corners", "short", "{4}");
        AddOperation(shape, "double", "Area", "(int unit)", "")->SetConst(true);
        shape->AddConstraint("convex");
        shape->CreateSubclass("Circle");
        CMMClass* pen = m_static->CreateClass("Pen");
        // A class without code generation appears in the report as External TRUE, with an unknown
        // ancestor.
        pen->SetGenerateCode(false);
        AddRole(shape, pen, "tools", Multiplicity::Many)->AddConstraint("ordered");

        EnterNewSystem(m_dynamic, "Life");
        CMMState* idle = m_dynamic->CreateState("Idle", CMMState::Kind::Simple);
        idle->SetEntry("reset");
        const CMMState* gone = m_dynamic->CreateState("Gone", CMMState::Kind::Final);
        m_dynamic->CreateEvent("Erase", CMMEvent::Kind::Single, idle, gone)->SetGuard("unlocked");
    }

    /// What a reader shows of the report, with one blank between any two words or cells.
    static std::string Shown()
    {
        // Line ends go first, so that sed sees the whole page as one line. The ends of cells,
        // blocks and lines turn into blanks and other tags vanish, which keeps a word whole when
        // its format changes midway. HTML entities stay, so expected texts contain forms such as
        // "&lt;". The file name is fixed, so a test must write its report to report.rtf.
        return RunCommand(
            "unrtf --html report.rtf | tr -d '\\n' | sed -E 's/<(\\/td|\\/?div|br)[^>]*>/ /g; s/<[^>]*>//g; s/ +/ /g'");
    }

    static void ExpectWholeProject(const std::string& shown)
    {
        // Each search starts where the last text was found, so the list checks the order as well
        // as the presence. Short words such as "Gone" occur several times, and a new entry has to
        // stand at its right place in the list.
        std::size_t at = 0;
        for (const char* text :
             {"Shapes project",
              "a } {b} C:\\temp caf&eacute;",
              "File generation One file",
              "Geometry",
              "Life",
              "Class name Shape Circle Pen",
              "State name Idle Gone",
              "Event name Erase",
              "Classes of Shapes",
              "Ancestor class CObject External FALSE",
              "corners",
              "Type short Default value {4} Access protected Static FALSE",
              "Return type double Argument list (int unit) Access public Properties virtual, constant",
              "Constraint {convex}",
              "Name Circle Linked class FALSE Ancestor class Shape",
              "Ancestor class &lt;&lt;unknown&gt;&gt; External TRUE",
              "Type _inherit_",
              "Type _n_link_",
              "Shape One Pen tools Many",
              "Object name tools Constraint {ordered}",
              "States of Shapes",
              "Name Idle Type Simple Entry reset",
              "Guard unlocked",
              "From state list of Erase",
              "To state list of Erase",
              "Gone",
              "System Name Life"})
        {
            at = shown.find(text, at);
            // The assertion leaves only this helper, and the calling test goes on.
            ASSERT_NE(at, std::string::npos) << text << " is missing or out of order in:\n" << shown;
        }
    }
};

TEST_F(ProjectReport, ShowsTheWholeProjectInAReader)
{
    m_project->SetRtfFileName("report.rtf");
    EXPECT_TRUE(m_project->GenerateReport());
    // The messages are taken here without the filter of Report, so those about saving the project
    // are among them and only the last is compared.
    EXPECT_EQ(TakeMessages().back(), Msg::ReportComplete);
    EXPECT_TRUE(FileExists("Shapes.omf"));
    ExpectWholeProject(Shown());
}

TEST_F(ProjectReport, FollowsTheBeginningOfABaseFile)
{
    // The report takes over the base file up to the first \plain outside any inner group. "Cover"
    // stands before it and "Dropped" after it.
    WriteFile("base.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f4 Arial;}}\n{\\stylesheet{\\s0\\snext0\\fs24 Normal;}\n"
                          "{\\s15\\sbasedon0 Heading;}\n}Cover\\par\n\\pard\\plain Dropped\\par }");
    EXPECT_THAT(Report("report.rtf", "base.rtf"), ElementsAre(Msg::ReportStart, Msg::ReportComplete));
    EXPECT_THAT(Shown(), AllOf(HasSubstr("Cover"), Not(HasSubstr("Dropped"))));
    ExpectWholeProject(Shown());
}

TEST_F(ProjectReport, FallsBackOnItsOwnHeaderOverABrokenStyleSheet)
{
    Report("plain.rtf");
    // The loose text "junk" between the styles makes the style sheet unreadable. That is reported,
    // but the run goes on as if no base file had been given, so the result must equal the plain
    // report byte for byte.
    WriteFile("base.rtf", "{\\rtf1{\\stylesheet{\\s0 Normal;}junk}\\plain }");
    EXPECT_THAT(Report("report.rtf", "base.rtf"),
                ElementsAre(Msg::ReportStart, Msg::ReportCannotRead, Msg::ReportComplete));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both reports in full.
    EXPECT_TRUE(ReadFile("report.rtf") == ReadFile("plain.rtf"));
}

TEST_F(ProjectReport, AnUnusableBaseFileLeavesTheLastReportAlone)
{
    const std::string last = "{\\rtf1 last}";
    WriteFile("report.rtf", last);
    WriteFile("text.rtf", "plain text");
    // The last base file is the report itself under another spelling, so comparing the two names
    // as text would not notice it. Opening the target first would destroy the text about to be
    // read.
    const std::pair<const char*, Msg> cases[] = {{"missing.rtf", Msg::ReportCannotFind},
                                                 {"text.rtf", Msg::ReportNotRtf},
                                                 {"./report.rtf", Msg::ReportCannotCreate}};
    for (const auto& [base, failure] : cases)
    {
        EXPECT_THAT(Report("report.rtf", base), ElementsAre(Msg::ReportStart, failure));
        EXPECT_EQ(ReadFile("report.rtf"), last);
    }
}

TEST_F(ProjectReport, AFileThatFailsIsNeverCalledComplete)
{
    EXPECT_THAT(Report("no/folder.rtf"), ElementsAre(Msg::ReportStart, Msg::FileBadPath, Msg::ReportCannotCreate));
    // This target can be opened, so the failure comes only with the writing, and no
    // ReportCannotCreate follows.
    MakeFullDisk("report.rtf");
    EXPECT_THAT(Report("report.rtf"), ElementsAre(Msg::ReportStart, Msg::FileDiskFull));
}

TEST_F(ProjectReport, ACancelSkipsTheLaterModelsAndStillEndsTheDocument)
{
    m_host.cancelAtStep = 3;
    EXPECT_THAT(Report("report.rtf"), ElementsAre(Msg::ReportStart, Msg::ReportAborted));
    // The state chapter is left out, but the closing brace of the outer group is still written, as
    // RTF needs its groups balanced.
    EXPECT_THAT(ReadFile("report.rtf"),
                AllOf(HasSubstr("Classes of"), Not(HasSubstr("States of")), EndsWith("\\par }")));
}

TEST_F(ProjectReport, HasNoChapterForWhatTheProjectLacks)
{
    CMMOMT* empty = NewProject();
    // Report would run m_project, so the new project is called directly and its messages are read
    // from it.
    EXPECT_TRUE(empty->GenerateReportFile(SandboxPath("report.rtf"), ""));
    EXPECT_THAT(MessageNumbers(empty), Not(Contains(Msg::SavingFirst)));
    EXPECT_THAT(Shown(), AllOf(HasSubstr("No description"), Not(ContainsRegex("Class|Association|State|Event"))));
}

TEST_F(ProjectReport, NamesTheColumnOfALinkedAttribute)
{
    CMMClassAttribut* corners = m_static->FindClassByName("Shape")->FindAttributeByName("corners");
    corners->LinkToColumn(1);
    corners->SetDatabaseName("cad");
    corners->SetTableName("shapes");
    corners->SetColumnName("n");
    Report("report.rtf");
    // The three column cells follow straight after the Static cell of the attribute.
    EXPECT_THAT(Shown(), HasSubstr("Static FALSE Database name cad Table name shapes Column name n"));
}

} // namespace
} // namespace pwk
