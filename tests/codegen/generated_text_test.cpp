/*
 * Compares generated headers and sources with exact text, in two tests to the byte and otherwise
 * piece by piece. Most tests build classes in the fixture's model, call Generate and load the
 * files through Read, which swaps the changing date for a fixed word. Banner, kRule and kTrailer
 * supply the recurring parts of the expected text. NumbersNamesThatAreTaken calls the name map
 * directly instead.
 */
#include "codegen/generator_fixture.h"
#include "codegen/unique_name_map.h"
#include "platform/base/string_tool.h"

namespace pwk {
namespace {

using namespace testing;

// Starts and ends with a line feed, so two rules in a row leave an empty line between them.
const std::string kRule = "\n//" + std::string(75, '-') + "\n";
const std::string kTrailer = kRule + "// That's all folks.\n\n\n";

class GeneratedText : public GeneratorFixture
{
protected:
    /// The file with "now" for its date, which must have the full year.
    static std::string Read(const std::string& name)
    {
        constexpr std::string_view label = "Date          : ";
        std::string text = ReadFile(name);
        // The value runs from the end of the label to the end of its line; replacing it lets files
        // from different minutes compare equal.
        const auto start = text.find(label) + label.size();
        const auto size = text.find('\n', start) - start;
        EXPECT_THAT(text.substr(start, size), MatchesRegex("[0-9]{2}/[0-9]{2}/2[0-9]{3}   [0-9]{2}:[0-9]{2}"));
        return text.replace(start, size, "now");
    }

    static std::string Banner(const std::string& name)
    {
        return kRule + "\n" + kRule + "//   PWK R3.6" + kRule + "//   Date          : now\n// \n" + kRule +
               "//   File              : " + name + kRule + "//   Application       : Shapes\n" + kRule +
               "//   from PWK file   : " + SandboxPath("Shapes.omf") + kRule + "\n\n\n";
    }

    /// The members that the associations give a class.
    static std::string RoleMembers(const std::string& className)
    {
        constexpr std::string_view heading = "\t// Associations\n";
        const std::string text = ReadFile("Shapes.h");
        const auto start = text.find(heading, text.find("// ++class: " + className + '\n')) + heading.size();
        // A class without roles gives an empty string, as the blank lines before Attributes then
        // follow the heading directly.
        return text.substr(start, text.find("\n\n\t// Attributes", start) - start);
    }
};

TEST_F(GeneratedText, FramesTheFilesToTheByte)
{
    m_project->SetDescription("One\r\nTwo");
    m_project->SetHeaderPreText("<h");
    m_project->SetHeaderPostText("h>");
    m_project->SetSourcePreText("<s");
    m_project->SetSourcePostText("s>");
    // Generation raises the number by one, so this gives 4294967295, the largest 32-bit value, and
    // shows that it is written unsigned.
    m_project->SetExtraWord(4294967294);
    m_static->CreateClass("Ext")->SetGenerateCode(false);
    // The names to give the two files, header then source. The hyphen becomes an underscore in the
    // include guard but stays in the #include line.
    m_host.fileAnswers = {SandboxPath("my-app.h"), SandboxPath("my-app.cpp")};
    EXPECT_THAT(Generate(),
                ElementsAre(Msg::GenerationStartWithFiles, Msg::ClassNotGenerated, Msg::GenerationComplete));

    const std::string description = kRule + "\n// One\r\n// Two" + kRule;
    EXPECT_EQ(Read("my-app.h"),
              Banner("my-app.h") + description +
                  "#ifndef _my_app_h_\n#define _my_app_h_\n\n"
                  "#ifdef _TRACE_HEADER_\n#pragma message (\"Loading include file: my_app_h\")\n"
                  "#endif\t\t// _TRACE_HEADER_\n\n" +
                  kRule +
                  "// Schema number for \"Serialize\" functions.\n\n#define Shapes_SERIAL_SCHEMA\t4294967295\n" +
                  "<h\n\n\n" + kRule +
                  "// Forward references\n\n"
                  "class Ext;\t\t// No code was generate for this class according to the MetaData parameters.\n\n" +
                  kRule +
                  "// Type definition\n\ntypedef CObList      ExtList;\ntypedef CMapPtrToPtr ExtDict;\n\n"
                  "#ifdef _TRACE_HEADER_\n#pragma message (\"End of loading include file: my_app_h\")\n"
                  "#endif\t\t// _TRACE_HEADER_\n\n\n#endif \t // _my_app_h_\n\nh>\n\n" +
                  kTrailer);
    EXPECT_EQ(Read("my-app.cpp"), Banner("my-app.cpp") + description + kRule +
                                      "//MFC main header file\n#include \"stdafx.h\"\n" + kRule + "<s\n\n\n\n" + kRule +
                                      "// Header files.\n\n#include \"my-app.h\"\n\n" + kRule + "\n" + kRule +
                                      "#define new DEBUG_NEW\n\ns>\n\n" + kTrailer);
}

// Pairs such as <a and a> mark where each pre and post text lands, so a misplaced or missing one
// shows in the comparison.
TEST_F(GeneratedText, WritesAClassToTheByte)
{
    // The kind is None while the class is built, and the expected text has no operations besides
    // the three added here. The switch before Generate brings in the serial macros.
    m_project->SetGenerateType(Kind::None);
    CMMClass* cls = m_static->CreateClass("C");
    cls->SetDescription("About C");
    cls->SetClassPreText("<c");
    cls->SetClassPostText("c>");
    cls->SetAttributePreText("<as");
    cls->SetAttributePostText("as>");
    cls->SetOperationPreText("<os");
    cls->SetOperationPostText("os>");
    CMMClassAttribut* count = AddAttribute(cls, "count", "int", "");
    count->SetStatic(true);
    count->SetDescription("How many");
    count->SetPreText("<a");
    count->SetPostText("a>");
    // The %s marks the place of the name, so that the array size can follow it.
    AddAttribute(cls, "label", "char %s[20]", "")->SetAccess(Access::Private);
    // An abstract operation is declared with =0, and its body goes into the source inside a
    // comment, each line indented by a tab.
    CMMClassOperation* area = AddOperation(cls, "int", "Area", "(int n = 1)", " one;\ntwo;\n");
    area->SetAbstract(true);
    area->SetConst(true);
    area->SetDescription("Its area");
    area->SetPreText("<o");
    area->SetPostText("o>");
    // A macro is written in the class as its bare call and has no definition in the source.
    CMMClassOperation* macro = AddOperation(cls, "void", "MAP", "(C)", "");
    macro->SetVirtual(false);
    macro->SetMacro(true);
    macro->SetAccess(Access::Protected);
    // Both bodies are set; the source gets the inline one.
    CMMClassOperation* quick = AddOperation(cls, "void", "Quick", "( )", "slow;");
    quick->SetInline(true);
    quick->SetInlineCode("quick;");
    quick->SetAccess(Access::Private);
    m_project->SetGenerateType(Kind::VisualCppNoTemplate);
    Generate();

    const std::string banner = kRule + "// ++class: C\n// About C" + kRule;
    EXPECT_THAT(
        Read("Shapes.h"),
        HasSubstr(banner +
                  "\n<c\n\nclass C : public CObject\n{\n\tDECLARE_SERIAL(C)\n\n\t// Associations\n\n\n"
                  "\t// Attributes\n\t<as\n\n\tpublic:\n"
                  "\n\tprotected:\n\t<a\n\n\t\t// How many\n\t\tstatic int\t\tcount;\n\ta>\n"
                  "\n\tprivate:\n\t\t       char \t\tlabel [20];\n\n\n\tas>\n"
                  "\n\t// Operations\n\t<os\n"
                  "\n\tpublic:\n\t<o\n\n\t\t// Its area\n\t\tvirtual \tint\t\tArea(int n = 1) const  =0 ;\n\to>\n"
                  "\n\tprotected:\n\t\t\t\t// use \"MAP\" macro definition\n\t\t\tMAP(C)\n"
                  "\n\tprivate:\n\t\tvirtual \tvoid\t\tQuick( );\n\n\n\tos>\n\n};\nc>\n\n#ifdef _TRACE_HEADER_"));
    // IMPLEMENT_SERIAL creates an object of the class, which an abstract class does not allow, so
    // the line is commented out.
    EXPECT_THAT(Read("Shapes.cpp"),
                EndsWith("\n// IMPLEMENT_SERIAL(C, CObject, Shapes_SERIAL_SCHEMA)\t\t// Abstract class\n" + kRule +
                         "#define new DEBUG_NEW\n\n" + banner +
                         "\n// Static attributes definition.\n"
                         "<a\nint\t\tC::count\t = ;\t\t// TO DO: you must give a default value.\na>\n\n\n"
                         "\n<c\n\n\t<os\n\n\t// public:\n"
                         "/* \n--- Abstract operation ---\n\t<o\nint\t\tC::Area(int n = 1) const \n{\n\t// Its area\n"
                         "\n\tone;\n\ttwo;\n}\n\to>\n--- End abstract operation Area ---\n*/\n\n\n"
                         "\n\t// protected:\n\n\t// private:\ninline void\t\tC::Quick( )\n{\n\tquick;\n}\n\n\n"
                         "\n\n\tos>\n\nc>\n\n" +
                         kTrailer));
}

TEST_F(GeneratedText, DeclaresAConstructorWithTheBlanksBeforeItsInitialisers)
{
    CMMClass* shape = m_static->CreateClass("Shape");
    AddAttribute(shape, "id", "int", "0");
    AddOperation(shape, "", "Shape", "( int a ) : id(a)", "");
    Generate();

    // The declaration loses the initialiser list but keeps the blank in front of the colon; the
    // definition keeps both.
    EXPECT_THAT(Read("Shapes.h"), HasSubstr("\t\t\tShape( int a ) ;\n"));
    EXPECT_THAT(Read("Shapes.cpp"), HasSubstr("Shape::Shape( int a ) : id(a)\n"));
}

TEST_F(GeneratedText, DependsOnTheGeneratorKind)
{
    m_static->CreateClass("C");
    for (const Kind kind : {Kind::AnsiCppNoTemplate, Kind::VisualCpp, Kind::AnsiCpp})
    {
        m_project->SetGenerateType(kind);
        Generate();
        const std::string text = Read("Shapes.h") + Read("Shapes.cpp");
        // None of these three kinds writes the serial macros, the stdafx include or the DEBUG_NEW
        // define. They differ in the containers: the no-template kind aliases CObList, the other
        // two the CList and CMap templates. The alias is the class name plus List, so class C
        // gives CList again.
        EXPECT_THAT(text, Not(ContainsRegex("SERIAL|stdafx|DEBUG_NEW")));
        EXPECT_THAT(text, HasSubstr("#include \"Shapes.h\"\n\n" + kRule + kRule + "// ++class: C"));
        EXPECT_THAT(text,
                    HasSubstr(kind == Kind::AnsiCppNoTemplate
                                  ? "typedef CObList      CList;\n"
                                  : "typedef CList< C*, C* > CList;\ntypedef CMap< void*, void*, C*, C* > CDict;\n"));
    }
}

TEST_F(GeneratedText, IncludesTheDatabaseHeaderOnlyWithLinks)
{
    CMMClassAttribut* attribute = m_static->CreateClass("C")->CreateAttribute("a");
    Generate();
    EXPECT_THAT(Read("Shapes.h"), Not(HasSubstr("SVCDBCFILE")));
    // This link is the one change between the two runs, so the include must come from it.
    attribute->LinkToColumn(1);
    Generate();
    EXPECT_THAT(Read("Shapes.h"), HasSubstr("stdafx.h file\n#include SVCDBCFILE\n\n" + kRule + "// Type definition"));
}

TEST_F(GeneratedText, ListsBasesAndFriendsByTheAccessOfTheirRoles)
{
    CMMClass* a = m_static->CreateClass("A");
    CMMClass* b = m_static->CreateClass("B");
    CMMClass* c = m_static->CreateClass("C");
    Link(AssociationKind::Inheritance, a, c);
    // Both ends get the access, so the check does not hang on which role the generator reads. B
    // becomes a protected base and does not list C as a friend, while A, left as it was, does.
    for (CMMClassRole* role : Link(AssociationKind::Inheritance, b, c)->GetOwnRoles())
        role->SetAccess(Access::Protected);
    Generate();

    EXPECT_THAT(Read("Shapes.h"), AllOf(HasSubstr("class C : public A, protected B\n{\n"),
                                        HasSubstr("class A : public CObject\n{\n\t// Friends\n\tfriend class C;\n\n"),
                                        HasSubstr("class B : public CObject\n{\n\t// Friends\n\n")));
}

// A member is named mlp, the class, then the role, List or Dict. The second list collides with the
// first and gets _1. Specified without a qualifier yields no member; with one it yields a
// dictionary and a void* key, as no type was set.
TEST_F(GeneratedText, GivesEachRoleAMemberOfItsOwnName)
{
    CMMClass* c = m_static->CreateClass("C");
    CMMClass* d = m_static->CreateClass("D");
    AddRole(c, d, "owner", Multiplicity::One);
    AddRole(c, d, "", Multiplicity::Many);
    AddRole(c, d, "", Multiplicity::OneOrMore);
    AddRole(c, d, "none", Multiplicity::Specified);
    AddRole(c, d, "", Multiplicity::Specified)->CreateQualifier("key");
    Generate();

    EXPECT_EQ(RoleMembers("C"), "\t\tD*\t\tmlpDowner;\t\t// Association Role: owner\n"
                                "\t\tDList*\t\tmlpDList;\n"
                                "\t\tDList*\t\tmlpDList_1;\n"
                                "\n\t\tvoid*\t\tkey;\t\t// Qualifier\n\t\tDDict*\t\tmlpDDict;\n");
}

TEST_F(GeneratedText, GivesAPartAPointerToItsWholeOnRequest)
{
    CMMClass* part = m_static->CreateClass("Part");
    for (CMMClassRole* role : Link(AssociationKind::Aggregation, m_static->CreateClass("Whole"), part)->GetOwnRoles())
        role->SetMultiplicity(Multiplicity::One);

    for (const bool backPointer : {true, false})
    {
        // The pointer in Whole is there both times; the flag affects the member in Part alone, and
        // the second run shows that it goes away again.
        part->SetGenerateBackPointer(backPointer);
        Generate();
        EXPECT_EQ(RoleMembers("Whole"), "\t\tPart*\t\tmlpPart;\n");
        EXPECT_EQ(RoleMembers("Part"), backPointer ? "\t\tWhole*\t\tmlpWhole;\n" : "");
    }
}

TEST_F(GeneratedText, NumbersNamesThatAreTaken)
{
    CUniqueNameMap names(*m_static);
    std::vector<std::string> given;
    // Clears what was reported so far, so the check at the end sees the messages of Register
    // alone.
    TakeMessages();
    for (const char* name : {"a2", "a2", "a2", "", "", "", "x y", "x y"})
        given.push_back(names.Register(name));

    // A taken a2 drops its digit before it is numbered, hence a_1 and a_2. The first empty name is
    // kept and later ones become line_1 and line_2. A taken "x y" becomes x_y with no number, as
    // that name is still free.
    EXPECT_THAT(given, ElementsAre("a2", "a_1", "a_2", "", "line_1", "line_2", "x y", "x_y"));
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::NameChangedBySyntax));
}

TEST_F(GeneratedText, KeepsTheUsersCodeThroughChangesAReloadAndAnotherRun)
{
    CMMClass* cls = m_static->CreateClass("Old");
    AddAttribute(cls, "first", "int", "1");
    CMMClassOperation* dump = OwnOperation(cls, SelfGenerated::Dump);
    // Puts user lines before, between and after the generated blocks of Dump. The middle line goes
    // in where END and an empty line close a block.
    dump->SetBodyCode("before();\n" + CStringTool::ReplaceAll(dump->GetBodyCode(), "END\n\n", "END\nbetween();\n") +
                      "after();");
    Generate();
    AddAttribute(cls, "second", "int", "2");
    cls->SetName("New");
    Generate();
    const std::string header = Read("Shapes.h");
    const std::string source = Read("Shapes.cpp");
    EXPECT_THAT(source,
                ContainsRegex("New::Dump.*before\\(\\);.*CObject::Dump.*between\\(\\);.*<< second.*after\\(\\);"));

    // A fresh project loads the saved model, so the user's lines and the file names have to come
    // from disk, not from memory.
    CMMOMT* reloaded = NewProject();
    ASSERT_TRUE(reloaded->LoadMetaData(SandboxPath("Shapes.omf")));
    m_host.filePrompts.clear();
    ASSERT_TRUE(reloaded->GenerateCode());
    EXPECT_THAT(m_host.filePrompts, IsEmpty());
    EXPECT_EQ(Read("Shapes.cpp"), source);
    // The schema number rises by one with each run: 3 after the two above and 4 after this one.
    // Nothing else in the header may change.
    EXPECT_EQ(Read("Shapes.h"), CStringTool::ReplaceAll(header, "SCHEMA\t3\n", "SCHEMA\t4\n"));
    // Without this check, a ReplaceAll that found nothing would let the line above pass on an
    // unchanged header.
    EXPECT_NE(Read("Shapes.h"), header);
}

} // namespace
} // namespace pwk
