/*
 * Checks how the members of a class react to edits: which names, signatures and flags are taken,
 * altered or refused, and which messages report it. Several tests share one pattern: build members
 * on the class Order, call Settle to drop the messages and changes of that set-up, make the edit,
 * then compare the messages with an exact list. Two tests also require that refused edits leave
 * the project unmodified. Operations are not generated unless a test calls EnableGenerator.
 */
#include "static_fixture.h"

#include "model/link/sql_reference.h"

namespace pwk {
namespace {

class MemberTest : public StaticFixture
{
protected:
    CMMClass* const m_order = Class("Order");
};

TEST_F(MemberTest, NewMembersTakeTheDefaultsOfTheirClass)
{
    m_order->SetDefaultAttributeType("long");
    m_order->SetDefaultAttributeAccess(Access::Private);
    m_order->SetDefaultArgumentList("(int x)");
    m_order->SetDefaultGenerateAccessors(true);

    const CMMClassOperation* operation = m_order->NewOperation();
    const CMMClassAttribut* attribute = m_order->NewAttribute();
    EXPECT_EQ(attribute->GetType(), "long");
    EXPECT_EQ(attribute->GetAccess(), Access::Private);
    EXPECT_EQ(operation->GetSignature(), "(int x)");
    EXPECT_TRUE(operation->IsVirtual());
    // The operation was made first, so it leads the list. The accessors follow from the attribute,
    // whose default name is Attribute_1.
    EXPECT_THAT(NamesOf(m_order->GetOperationList()), ElementsAre("Operation_1", "GetAttribute_1", "SetAttribute_1"));
}

TEST_F(MemberTest, AttributeNamesAvoidTheirSiblingsAndUnlessAllowedTheirAncestors)
{
    m_order->CreateAttribute("total");
    CMMClassAttribut* other = m_order->CreateAttribute("tax");
    Settle();
    other->SetName("total");
    EXPECT_THAT(TakeMessageTexts(),
                ElementsAre("Name of attribute 'Order::tax' was changed by conflict solver to 'Order::total_1'"));

    CMMClass* rush = m_order->CreateSubclass("Rush");
    // The parent already has total and total_1, so the subclass gets total_2. With shadowing
    // allowed just the siblings count, and Rush has no total of its own yet, so the name is then
    // taken as typed.
    EXPECT_EQ(rush->CreateAttribute("total")->GetName(), "total_2");
    m_project->SetAllowInheritShadowing(true);
    EXPECT_EQ(rush->CreateAttribute("total")->GetName(), "total");
}

TEST_F(MemberTest, AreCopiedOrMovedToAnotherClassOnly)
{
    CMMClass* item = Class("Item");
    CMMClassAttribut* total = m_order->CreateAttribute("total", "double");
    CMMClassOperation* ship = m_order->CreateOperation("Ship");
    ship->SetConst(true);

    // A move to the class that already holds the attribute is refused with a null result, and
    // Order keeps it, as the size check below shows.
    EXPECT_EQ(CopyAttributeToClass(total, m_order, TransferMode::Move), nullptr);
    EXPECT_EQ(CopyAttributeToClass(total, item, TransferMode::Copy)->GetType(), "double");
    EXPECT_TRUE(CopyOperationToClass(ship, item, TransferMode::Move)->IsConst());
    EXPECT_EQ(m_order->GetAttributeList().size(), 1u);
    EXPECT_TRUE(m_order->GetOperationList().empty());
    EXPECT_EQ(item->FindOperationByName("Ship")->GetClass(), item);
}

TEST_F(MemberTest, OperationNamesAreOperatorsOrSilentlyIdentifiers)
{
    CMMClassOperation* operation = m_order->NewOperation();
    Settle();
    // Operator symbols and new are kept as typed. In the other cases a character that an
    // identifier cannot hold becomes an underscore: in "operator =" the space and the sign give
    // one each, hence operator__.
    const std::pair<const char*, const char*> cases[] = {
        {"operator==", "operator=="}, {"operator new", "operator new"}, {"operator->*", "operator->*"},
        {"operator =", "operator__"}, {"operator int", "operator_int"}, {"ship it", "ship_it"}};
    for (const auto& [typed, stored] : cases)
    {
        operation->SetName(typed);
        EXPECT_EQ(operation->GetName(), stored);
    }
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(MemberTest, BadSignaturesAndReturnTypesChangeNothing)
{
    m_order->CreateOperation("Ship")->SetSignature("  (int days)\n");
    CMMClassOperation* overload = m_order->CreateOperation("Ship");
    Settle();

    // The first text is blank, the second has no parentheses, and the third equals what the first
    // Ship holds once the white space around its signature is trimmed. Each attempt yields one
    // message, and the overload keeps its initial void( ).
    for (const char* signature : {" ", "int days", "(int days)"})
        overload->SetSignature(signature);
    overload->SetReturnType("%s");
    EXPECT_THAT(TakeMessages(),
                ElementsAre(Msg::EmptySignature, Msg::BadSignature, Msg::DuplicateOverload, Msg::BadSignature));
    EXPECT_EQ(overload->GetReturnType() + overload->GetSignature(), "void( )");
    EXPECT_FALSE(m_project->IsModified());
}

TEST_F(MemberTest, ARenameOntoAnOverloadIsAcceptedAndReported)
{
    m_order->CreateOperation("Ship");
    CMMClassOperation* other = m_order->CreateOperation("Send");
    Settle();
    // Both operations still have the initial signature ( ), so the new name makes them equal.
    // Unlike the duplicate signature in the test above, which is refused, the rename stands.
    other->SetName("Ship");
    EXPECT_EQ(other->GetName(), "Ship");
    EXPECT_THAT(TakeMessageTexts(), ElementsAre("Multiple overload with the same type and signature exists for the "
                                                "operation 'void Order::Ship( )'"));
}

TEST_F(MemberTest, TheDeclarationLosesOnlyTheInitialisers)
{
    EnableGenerator();
    CMMClassOperation* operation = m_order->NewOperation();
    // A colon after the parameter list starts the part that is cut. The cases hold characters that
    // could mislead the search: a ?: inside the parentheses, :: in a name or return type, a
    // parenthesis or an escaped quote in a literal, and the digit separator in 1'000, which opens
    // no character literal.
    const std::pair<const char*, const char*> cases[] = {
        {"(const std::string& s)", "(const std::string& s)"},
        {"(int a) : Base(a)", "(int a)"},
        {"(int a):ns::Base(a)", "(int a)"},
        {"(int a = b ? 1 : 2)", "(int a = b ? 1 : 2)"},
        {"(char c = ')', const char* s = \"\\\"):\") : m_c(c)", "(char c = ')', const char* s = \"\\\"):\")"},
        {"(int a = 1'000) : m_c('x')", "(int a = 1'000)"},
        {"(int a) -> std::function<void()> noexcept(true)", "(int a) -> std::function<void()> noexcept(true)"}};
    for (const auto& [signature, declared] : cases)
    {
        operation->SetSignature(signature);
        EXPECT_EQ(operation->GetDeclarationSignature(), declared);
    }

    // Without a generator the signature is kept whole, initialisers included.
    m_project->SetGenerateType(CMMOMT::CodeGenerationKind::None);
    operation->SetSignature("(int a) : Base(a)");
    EXPECT_EQ(operation->GetDeclarationSignature(), "(int a) : Base(a)");
}

TEST_F(MemberTest, ImpossibleFlagCombinationsAreRefused)
{
    using O = CMMClassOperation;
    const struct
    {
        bool (O::*given)(bool);
        bool (O::*tried)(bool);
        // Passed to tried. The rows with false show that switching a flag off can be refused too:
        // SetFriend(false) on a static operation gives FriendOnStatic.
        bool value;
        Msg refusal;
    } cases[] = {{&O::SetVirtual, &O::SetStatic, true, Msg::StaticNotAllowed},
                 {&O::SetFriend, &O::SetStatic, true, Msg::StaticNotAllowed},
                 {&O::SetMacro, &O::SetStatic, true, Msg::StaticOnMacro},
                 {&O::SetStatic, &O::SetFriend, false, Msg::FriendOnStatic},
                 {&O::SetMacro, &O::SetFriend, true, Msg::FriendOnMacro},
                 {&O::SetAbstract, &O::SetVirtual, false, Msg::AbstractMustBeVirtual},
                 {&O::SetMacro, &O::SetVirtual, true, Msg::VirtualOnMacro},
                 {&O::SetStatic, &O::SetVirtual, true, Msg::VirtualOnStatic},
                 {&O::SetStatic, &O::SetAbstract, false, Msg::AbstractOnStatic},
                 {&O::SetMacro, &O::SetAbstract, true, Msg::AbstractOnMacro},
                 {&O::SetMacro, &O::SetConst, true, Msg::ConstOnMacro},
                 {&O::SetConst, &O::SetMacro, true, Msg::MacroNotAllowed}};
    for (const auto& [given, tried, value, refusal] : cases)
    {
        O* operation = m_order->NewOperation();
        // A new operation is virtual, and a virtual one refuses SetStatic, so without this line
        // the rows that begin with SetStatic would not get their starting flag.
        operation->SetVirtual(false);
        (operation->*given)(true);
        Settle();
        (operation->*tried)(value);
        EXPECT_THAT(TakeMessages(), ElementsAre(refusal));
        EXPECT_FALSE(m_project->IsModified());
    }
}

TEST_F(MemberTest, CodeThatWillNotBeGeneratedIsAnnounced)
{
    CMMClassOperation* operation = m_order->NewOperation();
    operation->SetInlineCode("go();");
    Settle();
    operation->SetAbstract(true);
    // Abstract has to go before virtual, as an abstract operation refuses SetVirtual(false).
    // Neither step adds a message, so the list holds just the two announcements.
    operation->SetAbstract(false);
    operation->SetVirtual(false);
    operation->SetMacro(true);
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::AbstractCodeNotGenerated, Msg::MacroCodeNotGenerated));
}

TEST_F(MemberTest, GeneratedOperationsAreRecognisedRebuiltOnReadingAndNeverLinked)
{
    EnableGenerator();
    // Set before the attribute is made, because a new attribute takes its defaults from the class;
    // total is then expected in the body of Serialize.
    m_order->SetDefaultAttributeSerialize(true);
    m_order->CreateAttribute("total");
    CMMClassOperation* serialize = m_order->FindOperationByName("Serialize");
    EXPECT_TRUE(serialize->IsSerialize());
    EXPECT_TRUE(m_order->FindOperationByName("Dump")->IsDump());
    EXPECT_TRUE(m_order->FindOperationByName("Order")->IsConstructor());
    EXPECT_FALSE(m_order->FindOperationByName("~Order")->IsDestructor()) << "its signature is not empty";
    EXPECT_THAT(serialize->GetBodyCode(), testing::HasSubstr("total"));

    Settle();
    EXPECT_EQ(serialize->LinkToStoredProcedure(3), nullptr);
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::CannotLinkOperation));
}

TEST_F(MemberTest, TheFirstLinkOfAClassBringsItsConnectionOperation)
{
    CMMClassAttribut* total = m_order->CreateAttribute("total");
    // Without a link the table id cannot be set, so the setter and the getter both give 0.
    EXPECT_EQ(total->SetTableId(5), 0);
    EXPECT_EQ(total->GetTableId(), 0);
    Settle();

    total->LinkToColumn(4);
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::LinkingAttribute, Msg::CreatingOperation, Msg::VerifyColumnType));
    EXPECT_THAT(NamesOf(m_order->GetOperationList()), ElementsAre("OpenDbConnect"));
    total->SetTableName("Orders");
    CMMClassAttribut* copy = total->Duplicate();
    EXPECT_EQ(copy->GetTableName(), "Orders");
    EXPECT_EQ(copy->GetColumnLink()->GetOwner(), copy);

    EXPECT_TRUE(total->Unlink());
    // The copy has a link of its own, so the project still counts as linked until that copy is
    // deleted as well.
    EXPECT_TRUE(m_project->HasRepositoryLinks());
    m_order->DeleteAttribute(copy);
    EXPECT_FALSE(m_project->HasRepositoryLinks());
}

TEST_F(MemberTest, AFailedRepositoryCheckKeepsTheParametersOfTheLink)
{
    CMMClassOperation* ship = m_order->CreateOperation("Ship");
    ship->LinkToStoredProcedure(3)->GetParameterList().emplace_back().SetName("@Id");

    // The check does not find the target procedure. The parameter entered by hand has to survive
    // that, which the next comparison shows.
    EXPECT_THAT(Findings(ship, checkOperations | checkRepository), ElementsAre(Msg::TargetNotFound));
    EXPECT_EQ(ship->GetProcedureLink()->GetParameterNames(), " @Id");
}

TEST_F(MemberTest, UnlinkingWarnsOfTheCallThatStaysInTheBody)
{
    CMMClassOperation* ship = m_order->CreateOperation("Ship");
    ship->LinkToStoredProcedure(3);
    ship->SetBodyCode("call();\n// ++]] SECTION END\n");
    Settle();
    EXPECT_TRUE(ship->Unlink());
    // The second call finds no link and returns false without a message; both messages below come
    // from the first call.
    EXPECT_FALSE(ship->Unlink());
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::UnlinkingOperation, Msg::RepositoryCodeRemains));
}

} // namespace
} // namespace pwk
