/*
 * Compiles and runs what the generator writes, so these tests check behaviour instead of text. A
 * test builds a small model, and BuildAndRun generates its code and returns what the given
 * statements print. Link takes the base first and the derived class second.
 */
#include "codegen/generator_fixture.h"

namespace pwk {
namespace {

using namespace testing;

class CompiledCode : public GeneratorFixture
{
protected:
    /// Generates, builds all the sources with a main() of these statements, and answers what the program prints.
    std::string BuildAndRun(const std::vector<std::string>& headers, std::string_view statements)
    {
        EXPECT_THAT(Generate(), Contains(Msg::GenerationComplete));
        return RunGeneratedCode(headers, statements);
    }
};

// Circle is created before its base Shape, yet the header must declare Shape first to compile. The
// output covers the defaults (7 and 0.5), the schema number (2 after one generation) and a store
// and load: 9 and 2.25 pass through the archive, and Dump prints the base's id before r.
TEST_F(CompiledCode, InitialisesSerialisesAndDumpsThroughABaseMadeLater)
{
    m_project->SetGenerateAttributeSerialize(true);
    CMMClass* circle = m_static->CreateClass("Circle");
    AddAttribute(circle, "r", "double", ".5")->SetAccess(Access::Public);
    CMMClass* shape = m_static->CreateClass("Shape");
    shape->CreateAccessors(AddAttribute(shape, "id", "int", "7"), kBothAccessors);
    Link(AssociationKind::Inheritance, shape, circle);

    EXPECT_EQ(BuildAndRun({"Shapes.h"}, R"(
        Circle stored, loaded;
        int id = 0;
        stored.Getid(id);
        std::cout << id << ' ' << stored.r << ' ' << Circle::Schema() << '\n';
        stored.Setid(9);
        stored.r = 2.25;
        std::stringstream bytes;
        CArchive out(bytes, CArchive::store), in(bytes, CArchive::load);
        stored.Serialize(out);
        loaded.Serialize(in);
        loaded.Dump(std::cout);)"),
              "7 0.5 2\n\tid: 9\n\tr: 2.25\n");
}

// Root points to Leaf while Leaf derives from Root through Node, so the separate headers depend on
// one another in a circle. Dump reaches depth two levels up.
TEST_F(CompiledCode, SeparateFilesLinkWhenABaseIsAssociatedWithItsSubclass)
{
    m_project->SetGenerateFile(FileMode::SeparateFiles);
    CMMClass* leaf = m_static->CreateClass("Leaf");
    CMMClass* node = m_static->CreateClass("Node");
    CMMClass* root = m_static->CreateClass("Root");
    Link(AssociationKind::Inheritance, node, leaf);
    Link(AssociationKind::Inheritance, root, node);
    AddRole(root, leaf, "first", Multiplicity::One);
    AddAttribute(root, "depth", "int", "3");

    EXPECT_EQ(BuildAndRun({"Shapes.h", "Root.h", "Node.h", "Leaf.h"}, R"(
        Leaf leaf;
        leaf.mlpLeaffirst = &leaf;
        Leaf::CreateObject()->Dump(std::cout);)"),
              "\tdepth: 3\n");
}

TEST_F(CompiledCode, TemplateKindHoldsListAndQualifiedRoles)
{
    m_project->SetGenerateType(Kind::VisualCpp);
    m_project->SetGenerateFile(FileMode::SeparateFiles);
    CMMClass* bank = m_static->CreateClass("Bank");
    CMMClass* account = m_static->CreateClass("Account");
    AddRole(bank, account, "", Multiplicity::Many);
    // The role without a qualifier becomes a list; this one becomes a dictionary plus a member for
    // the key. Open uses all three, so a missing one fails the build.
    AddRole(bank, account, "", Multiplicity::One)->CreateQualifier("number")->SetType("long");
    AddAttribute(bank, "code", "int", "12");
    AddOperation(bank, "void", "Open", "( )",
                 "mlpAccountList = new AccountList; mlpAccountDict = new AccountDict; number = 1;");

    EXPECT_EQ(BuildAndRun({"Shapes.h", "Bank.h"}, "Bank bank; bank.Open(); bank.Dump(std::cout);"), "\tcode: 12\n");
}

TEST_F(CompiledCode, AcceptsFriendsDefaultsArraysAndAwkwardComments)
{
    CMMClass* base = m_static->CreateClass("Base");
    CMMClassOperation* abstract = AddOperation(base, "int", "Add", "(int a, int b = 2)", "/* nothing */ return 0;");
    abstract->SetAbstract(true);
    abstract->SetDescription("matches */*");

    CMMClass* cls = base->CreateSubclass("Sum");
    // A backslash at the end of a // comment would join the next line of code to it.
    AddOperation(cls, "int", "Add", "(int a, int b = 2)", "return a + b;")->SetDescription("see C:\\temp\\");
    CMMClassOperation* peek =
        AddOperation(cls, "double", "Peek", "(const Sum& sum, int times = 2)", "return sum.half * times;");
    peek->SetFriend(true);
    // A friend is not a member and cannot be const in C++, so the generated code must leave the
    // word out.
    peek->SetConst(true);
    CMMClassAttribut* half = AddAttribute(cls, "half", "double", ".5");
    half->SetStatic(true);
    half->SetDescription("ends in \\");
    CMMClassAttribut* label = AddAttribute(cls, "label", "char %s[20]", "\"sum\"");
    label->SetStatic(true);
    label->SetAccess(Access::Public);

    // Add(1) uses the default b and gives 3, Peek gives 0.5 * 4 = 2, and the label follows.
    EXPECT_EQ(BuildAndRun({"Shapes.h"}, "Sum sum; std::cout << sum.Add(1) << Peek(sum, 4) << Sum::label;"), "32sum");
}

} // namespace
} // namespace pwk
