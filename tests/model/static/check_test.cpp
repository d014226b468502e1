/*
 * Checks what the model checks report about classes, attributes, operations, links and states.
 * CheckFlags choose both the kinds of object to visit and the rules to apply, so a finding needs a
 * flag of each sort. Most tests run a check on one object, correct or spoil something, and run it
 * again to see the findings change. The results depend on project settings as well, such as
 * whether a generator is enabled.
 */
#include "static_fixture.h"

namespace pwk {
namespace {

using StaticCheckTest = StaticFixture;

TEST_F(StaticCheckTest, AnUndescribedLoneClassIsReportedBetweenStartAndEnd)
{
    EnableGenerator();
    EnterNewSystem(m_static, "Main");
    const CMMClass* lone = Class("Lone");
    Settle();

    m_project->CheckWithOptions();
    std::vector<Msg> aboutClass;
    for (const CMMMessage& message : m_project->GetMessageList())
    {
        // The check of the whole project also reports on other objects, so the messages are
        // narrowed down to those about this class.
        if (message.GetObject1() == lone)
            aboutClass.push_back(message.GetNumber());
    }
    EXPECT_THAT(aboutClass, ElementsAre(Msg::EmptyDescription, Msg::Orphan));
    EXPECT_EQ(MessageNumbers(m_project).front(), Msg::CheckStart);
    EXPECT_EQ(MessageNumbers(m_project).back(), Msg::CheckComplete);
    EXPECT_TRUE(m_project->HasErrors());
    EXPECT_FALSE(m_project->IsModified());
}

TEST_F(StaticCheckTest, EachGroupRunsOnlyWithItsFlag)
{
    CMMClass* order = Class("Order");
    order->AddConstraint("paid");
    // A constraint doesn't fill a class: without attributes and operations it still counts as
    // empty.
    EXPECT_THAT(Findings(order, checkClasses | checkEmptyObject), ElementsAre(Msg::EmptyObject));
    // Two findings with the same number: one for the class and one for its constraint, which has
    // no description either.
    EXPECT_THAT(Findings(order, checkClasses | checkEmptyDescription | checkConstraints),
                ElementsAre(Msg::EmptyDescription, Msg::EmptyDescription));

    order->NewOperation();
    order->NewAttribute();
    // The new attribute lacks a description too, but attributes aren't asked for, and the orphan
    // rule does nothing without checkClasses. That leaves the operation.
    EXPECT_THAT(Findings(order, checkOperations | checkEmptyDescription | checkOrphanClass),
                ElementsAre(Msg::EmptyDescription));
    // Without its own flag the static model is skipped entirely, with no message even for the
    // start.
    m_static->Check(checkEverything.Without(checkStaticModel));
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(StaticCheckTest, OnlyLeavesAnswerForAbstractOperations)
{
    CMMClass* shape = Class("Shape");
    for (const char* name : {"Area", "Draw", "Move"})
        shape->CreateOperation(name)->SetAbstract(true);
    CMMClass* square = shape->CreateSubclass("Square");
    square->CreateOperation("Area");
    // The signature is compared as text. The inherited Draw has the default "( )" with a blank, so
    // "()" doesn't implement it and Draw is still listed below. Area keeps the default and does.
    square->CreateOperation("Draw")->SetSignature("()");

    // Shape has a subclass, so its abstract operations are left for Square to answer for.
    EXPECT_THAT(Findings(shape, checkClasses | checkAbstractLeft), IsEmpty());
    square->Check(checkClasses | checkAbstractLeft);
    EXPECT_THAT(TakeMessageTexts(), ElementsAre("Class 'Square' still content following abstract operation(s): ",
                                                "...operation: 'Draw', is defined abstract within class 'Shape'...",
                                                "...operation: 'Move', is defined abstract within class 'Shape'..."));
}

TEST_F(StaticCheckTest, StateNamesAreComparedAcrossTheDiagramsThatAClassHasNow)
{
    CMMClass* door = Class("Door");
    const auto addDiagram = [&] {
        // The new diagram has to become the current one first, because the state is created in the
        // current system.
        m_dynamic->SetCurrentSystem(m_dynamic->LinkSystemToObject(door, ""));
        m_dynamic->CreateState("Open", CMMState::Kind::Simple);
    };
    addDiagram();
    EXPECT_THAT(Findings(door, checkClasses | checkStates), IsEmpty());
    addDiagram();
    EXPECT_THAT(Findings(door, checkClasses | checkStates), ElementsAre(Msg::DuplicateStateName));
    // The current system is the second diagram. With it goes the second "Open", and the next check
    // must not remember the name from the previous one.
    m_dynamic->DeleteSystem(m_dynamic->GetCurrentSystem());
    EXPECT_THAT(Findings(door, checkClasses | checkStates), IsEmpty());
}

TEST_F(StaticCheckTest, AttributesNeedTheDefaultTheyUseAndANameOfTheirOwn)
{
    const CheckFlags flags = checkAttributes | checkCodeRules | checkRedefinedAttribute;
    CMMClass* base = Class("Base");
    CMMClassAttribut* total = base->CreateSubclass("Heir")->CreateAttribute("total");
    base->CreateAttribute("total");
    // The heir's attribute has no default value and repeats a name of its base class, which gives
    // one finding for each rule.
    EXPECT_THAT(Findings(total, flags), ElementsAre(Msg::NoDefaultValue, Msg::AttributeRedefined));

    m_project->SetAllowInheritShadowing(true);
    total->SetDefaultValue("0");
    EXPECT_THAT(Findings(total, flags), IsEmpty());
    // The default value that was missing before is now a finding itself, since no initialisation
    // would use it.
    total->SetGenerateInitialisation(false);
    EXPECT_THAT(Findings(total, flags), ElementsAre(Msg::DefaultValueUnused));
}

TEST_F(StaticCheckTest, OnlyAMissingBodyThatWouldBeGeneratedIsAnError)
{
    const CheckFlags flags = checkOperations | checkCodeRules | checkOverload;
    CMMClassOperation* ship = Class("Order")->CreateOperation("Ship");
    // With no generator enabled, nobody would write the body out, so its absence isn't reported.
    EXPECT_THAT(Findings(ship, flags), IsEmpty());
    EnableGenerator();
    EXPECT_THAT(Findings(ship, flags), ElementsAre(Msg::EmptyBody));
    EXPECT_TRUE(m_project->HasErrors());

    ship->SetBodyCode("go();");
    ship->SetAbstract(true);
    // The copy has the same name and signature, which makes it a duplicate overload.
    ship->Duplicate();
    EXPECT_THAT(Findings(ship, flags), ElementsAre(Msg::AbstractHasCode, Msg::DuplicateOverload));
    // Both findings are reported without counting as errors, and the error of the previous check
    // is not carried over.
    EXPECT_FALSE(m_project->HasErrors());
}

TEST_F(StaticCheckTest, AConstraintLinkIsDescribedByItsConstraints)
{
    const CheckFlags flags = checkAssociations | checkEmptyDescription | checkConstraints | checkQualifiers;
    CMMClassAssociation* plain = Link(Class("A"), Class("B"));
    plain->AddConstraint("ordered");
    plain->GetFirstRole()->CreateQualifier("key");
    // The constraint and the qualifier lack descriptions as well, but an ordinary link with all
    // these flags yields a single finding.
    EXPECT_THAT(Findings(plain, flags), ElementsAre(Msg::EmptyDescription));

    CMMClassAssociation* link = Link(Class("C"), Class("D"), AssociationKind::ConstraintLink);
    // A constraint link isn't asked for a description of its own but for constraints. Once it has
    // one, the missing description is that of the constraint, as the text below shows.
    EXPECT_THAT(Findings(link, flags), ElementsAre(Msg::EmptyConstraintList));
    link->AddConstraint("subset");
    link->Check(flags);
    EXPECT_THAT(TakeMessageTexts(), ElementsAre("Empty description: '{subset}'"));
}

} // namespace
} // namespace pwk
