/*
 * Drives the association and constraint dialogs by simulated typing, clicks and key presses, then
 * checks both the controls and the model behind them. Two fixtures set the scene: one adds three
 * classes and builds a link on demand, the other opens a constraint dialog on a class before the
 * test body runs. Typed values stay in the dialog until an update, a key such as Return or a Yes
 * to a question stores them, so the order of input, update and expectation matters. Answers to
 * boxes and file prompts are queued in m_script before the action that raises them.
 */
#include "dialogs/relations/association_dlg.h"
#include "dialogs/relations/constraint_dlg.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "support_ui/dialog_test.h"

#include <QComboBox>

namespace pwk {
namespace {

using namespace testing;
using A = CAssociationDlg;
using C = CConstraintDlg;

class AssociationDialogTest : public DialogTest
{
protected:
    // The link is named "Link" and starts at First, so GetFirstRole() is the role of First; Car
    // comes second, and the further classes follow in the order given.
    CMMClassAssociation& Link(AssociationKind kind, std::initializer_list<CMMClass*> further = {})
    {
        CMMClassAssociation* association = StaticModel().CreateOrderedAssociation("Link", kind, &m_first, &m_car);
        for (CMMClass* end : further)
            association->AddClass(end);
        return *association;
    }

    // Members are initialised in declaration order after the DialogTest base, so the three classes
    // exist before a test body calls Link.
    CMMClass& m_first = AddClass("First");
    CMMClass& m_car = AddClass("Car");
    CMMClass& m_bus = AddClass("Bus");
};

TEST_F(AssociationDialogTest, AQualifierOutlivesEditsOfItsRoleAndASave)
{
    CMMClassAssociation& link = Link(AssociationKind::NLink);
    CPwkDlg& dialog = Open(DialogKey::Association, link);
    Fill(dialog, A::SourceRole, "owner");
    Choose(dialog, A::SourceMultiplicity, "0-*");
    Fill(dialog, A::SourceQualifier, "key");
    // Return alone must bring the qualifier into the model, because it is looked up there before
    // any Update.
    Press("Return", &dialog);
    CMMClassQualifier* key = link.GetFirstRole()->FindQualifierByName("key");
    ASSERT_NE(key, nullptr);
    // Neither the type nor the id is entered in the dialog, so together they show whether the
    // later edit of the role kept this qualifier or replaced it with a new one of the same name.
    key->SetType("long");
    const ObjectId id = key->GetId();

    Fill(dialog, A::SourceRole, "driver");
    Update(dialog);
    m_script.AnswerFile("p.omf");
    Run(Command::SaveProject);
    Restart("p.omf");

    // The association is looked up by name again because link and key were obtained before the
    // restart.
    const CMMClassRole& role = *StaticModel().FindAssociationByName("Link")->GetFirstRole();
    EXPECT_EQ(role.GetName(), "driver");
    EXPECT_EQ(role.GetMultiplicity(), Multiplicity::Many);
    ASSERT_EQ(role.GetQualifierList().size(), 1u);
    EXPECT_EQ(role.GetQualifierList().First()->GetId(), id);
    EXPECT_EQ(role.GetQualifierList().First()->GetType(), "long");
}

TEST_F(AssociationDialogTest, TypingAddsAQualifierAndErasingRemovesOne)
{
    CMMClassAssociation& link = Link(AssociationKind::Aggregation);
    CPwkDlg& dialog = Open(DialogKey::Association, link);
    for (const char* name : {"b", "a", "b", "c"})
    {
        Fill(dialog, A::SourceQualifier, name);
        Press("Tab", &dialog);
    }
    // Four names were entered but "b" came twice, and the repeat must not add a second entry.
    EXPECT_EQ(dialog.GetControls().Get<QComboBox>(A::SourceQualifier).count(), 3);
    Update(dialog);
    // Choosing an existing qualifier only moves to it and is no edit. Erasing the chosen name and
    // updating then removes that qualifier, which leaves two of the three.
    Choose(dialog, A::SourceQualifier, "b");
    EXPECT_FALSE(dialog.IsModified());
    Fill(dialog, A::SourceQualifier, "");
    Update(dialog);
    EXPECT_EQ(link.GetFirstRole()->GetQualifierList().size(), 2u);
    EXPECT_EQ(link.GetFirstRole()->FindQualifierByName("b"), nullptr);
}

TEST_F(AssociationDialogTest, EditsSurviveRefreshesAndStayWithTheirRole)
{
    CMMClassAssociation& link = Link(AssociationKind::Aggregation, {&m_bus});
    CPwkDlg& dialog = Open(DialogKey::Association, link);
    ClickRow(dialog, A::Targets, "Car");
    Fill(dialog, A::TargetRole, "cars");
    // The model changes while "cars" is still unsaved. After the idle pass the untouched source
    // field follows the model, while the edited target field keeps its text.
    link.GetFirstRole()->SetName("whole");
    m_car.SetName("Van");
    Idle();
    EXPECT_EQ(TextOf(dialog, A::SourceRole), "whole");
    // Leaving a row with unsaved edits raises a question, which already uses the new class name.
    // Cancel must leave both the selection and the typed text alone.
    m_script.AnswerBox("target class \"Van\" connection", BoxAnswer::Cancel);
    ClickRow(dialog, A::Targets, "Bus");
    EXPECT_THAT(SelectionOf(dialog, A::Targets), ElementsAre("Van"));
    EXPECT_EQ(TextOf(dialog, A::TargetRole), "cars");

    // Reversing swaps the sides, so the unsaved "cars" now belongs to the source and the next
    // question says "source class".
    Click(dialog, A::Reverse);
    EXPECT_EQ(TextOf(dialog, A::Type), "part of aggregation");
    m_script.AnswerBox("source class \"Van\" connection", BoxAnswer::Yes);
    ClickRow(dialog, A::Sources, "Bus");
    // Yes stores the text in the role of the former Car before the selection moves on. The first
    // role still reads "whole", so the edit did not land on the wrong end.
    EXPECT_EQ(m_car.GetRoleList().First()->GetName(), "cars");
    EXPECT_EQ(link.GetFirstRole()->GetName(), "whole");
    EXPECT_THAT(SelectionOf(dialog, A::Sources), ElementsAre("Bus"));

    Fill(dialog, A::SourceRole, "buses");
    // Deleting the class whose role is being edited discards "buses". The dialog falls back to the
    // remaining role and counts as unmodified.
    StaticModel().DeleteClass(&m_bus);
    Idle();
    EXPECT_EQ(TextOf(dialog, A::SourceRole), "cars");
    EXPECT_FALSE(dialog.IsModified());
}

TEST_F(AssociationDialogTest, TheRoleListsAreSortedAndTheMultiplicitiesComeInTheirOwnOrder)
{
    CMMClassAssociation& link = Link(AssociationKind::NLink, {&m_bus, &AddClass("art")});
    CPwkDlg& dialog = Open(DialogKey::Association, link);
    // Sorting ignores case: by character code "First" would precede "art". The first row of each
    // sorted list starts out selected, whatever the order of the roles in the model.
    EXPECT_THAT(RowsOf(dialog, A::Sources), ElementsAre("art", "First"));
    EXPECT_THAT(RowsOf(dialog, A::Targets), ElementsAre("Bus", "Car"));
    EXPECT_THAT(SelectionOf(dialog, A::Sources), ElementsAre("art"));
    EXPECT_THAT(SelectionOf(dialog, A::Targets), ElementsAre("Bus"));

    ClickRow(dialog, A::Targets, "Car");
    Choose(dialog, A::TargetMultiplicity, "1-*");
    Update(dialog);
    EXPECT_EQ(m_car.GetRoleList().First()->GetMultiplicity(), Multiplicity::OneOrMore);

    const auto& multiplicities = dialog.GetControls().Get<QComboBox>(A::SourceMultiplicity);
    std::vector<std::string> items;
    for (int item = 0; item < multiplicities.count(); ++item)
        items.push_back(multiplicities.itemText(item).toStdString());
    // This order is not alphabetical, since sorting by character code would put "0-*" before
    // "0-1".
    EXPECT_THAT(items, ElementsAre("0-1", "1-1", "0-*", "1-*", "constraint"));
}

TEST_F(AssociationDialogTest, AnInheritanceOfManyBecomesVirtual)
{
    CMMClassAssociation& link = Link(AssociationKind::Inheritance, {&m_bus});
    CPwkDlg& dialog = Open(DialogKey::Association, link);
    EXPECT_EQ(TextOf(dialog, A::Type), "generalization");
    EXPECT_FALSE(IsEnabled(dialog, A::Type));
    // Setting up the classes and the link comes before this reset, so a modified project
    // afterwards can be credited to the dialog.
    Project().ClearModified();
    Click(dialog, A::VirtualInheritance);
    Update(dialog);
    EXPECT_TRUE(link.IsVirtualInheritance());
    EXPECT_TRUE(Project().IsModified());

    EXPECT_THAT(SelectionOf(dialog, A::Targets), ElementsAre("Bus"));
    Choose(dialog, A::TargetAccess, "protected");
    Update(dialog);
    EXPECT_EQ(m_bus.GetRoleList().First()->GetAccess(), Access::Protected);
}

TEST_F(AssociationDialogTest, TheAssociationClassIsChosenChangedAndDropped)
{
    CMMClassAssociation& link = Link(AssociationKind::NLink);
    const CMMClass& trip = AddClass("Trip");
    CPwkDlg& dialog = Open(DialogKey::Association, link);
    Click(dialog, A::AsClass);
    Update(dialog);
    // Bus is taken before any row is clicked; First and Car are already the ends of the link.
    EXPECT_EQ(link.GetAssociationClass(), &m_bus);
    ClickRow(dialog, A::Classes, "Trip");
    Update(dialog);
    EXPECT_EQ(link.GetAssociationClass(), &trip);
    EXPECT_THAT(RowsOf(dialog, A::Targets), ElementsAre("Car"));
    Click(dialog, A::AsNothing);
    Update(dialog);
    // Dropping the class must leave just the two ends, with no role for Trip behind.
    EXPECT_EQ(link.CountRoles(), 2u);
}

TEST_F(AssociationDialogTest, TheOpenersRolesAreCopiedAndEveryLockIsPaired)
{
    // The list is made long so that the early locking messages are still there when they are
    // counted at the end.
    Project().SetMessageListLength(1000);
    CMMClassAssociation& link = Link(AssociationKind::Inheritance, {&m_bus});
    // The argument built in the braces ends with this statement, yet the refresh caused by the
    // next class still needs the roles. With Bus as source and First as target the type reads
    // "inheritance", not "generalization".
    CPwkDlg& dialog = *Dialogs().OpenAssociationDialog(
        &link, 0, 0, {.sources = {m_bus.GetRoleList().First()}, .targets = {link.GetFirstRole()}});
    AddClass("Refreshes");
    EXPECT_THAT(RowsOf(dialog, A::Sources), ElementsAre("Bus", "Car"));
    EXPECT_EQ(TextOf(dialog, A::Type), "inheritance");

    Fill(dialog, A::Name, "Kinds");
    // With Shift held, the update button also closes the dialog.
    Click(dialog, A::UpdateButton, Qt::ShiftModifier);
    EXPECT_THAT(DialogTitles(), IsEmpty());
    const auto count = [texts = MessageTexts()](const char* start) {
        return std::ranges::count_if(texts, [start](const auto& text) { return text.starts_with(start); });
    };
    // Without this check the comparison below would also pass with no messages at all, as 0 equals
    // 0. The prefix test keeps "UnLocking" out of the count for "Locking".
    EXPECT_GT(count("Locking"), 0);
    EXPECT_EQ(count("Locking"), count("UnLocking"));
}

class ConstraintDialogTest : public DialogTest
{
protected:
    // The dialog lists a constraint in braces, so adding "a" gives the row "{a}".
    void Add(const std::string& text)
    {
        Fill(m_dialog, C::ConstraintText, text);
        Click(m_dialog, C::Add);
    }

    CMMClass& m_car = AddClass("Car");
    // Must stay below m_car, which has to be initialised before the dialog is opened on it.
    CPwkDlg& m_dialog = Open(DialogKey::Constraint, m_car);
};

TEST_F(ConstraintDialogTest, AnUpdateAfterARemovalLeavesTheNeighbourItsText)
{
    for (const char* text : {"a", "b", "c"})
        Add(text);
    ClickRow(m_dialog, C::Constraints, "{a}");
    Click(m_dialog, C::Remove);
    // With {a} gone, {b} is the current constraint. The description must go to it and not to {c},
    // which follows it.
    Fill(m_dialog, C::Description, "second");
    Update(m_dialog);
    EXPECT_THAT(RowsOf(m_dialog, C::Constraints), ElementsAre("{b}", "{c}"));
    EXPECT_THAT(m_car.FindConstraintByText("{b}")->GetDescription(), StartsWith("second"));
    EXPECT_EQ(m_car.FindConstraintByText("{c}")->GetDescription(), "");

    Fill(m_dialog, C::ConstraintText, "bb");
    // Yes turns {b} into {bb} before the selection moves. Removing the last row {c} then selects
    // the row above, and removing that one too leaves the text field empty.
    m_script.AnswerBox("Update this constraint before ?", BoxAnswer::Yes);
    ClickRow(m_dialog, C::Constraints, "{c}");
    Click(m_dialog, C::Remove);
    EXPECT_THAT(SelectionOf(m_dialog, C::Constraints), ElementsAre("{bb}"));
    Click(m_dialog, C::Remove);
    EXPECT_EQ(TextOf(m_dialog, C::ConstraintText), "");
}

TEST_F(ConstraintDialogTest, ARefusedAddKeepsTheEdits)
{
    m_car.AddConstraint("a");
    // A blank text and a duplicate are both refused. The star in the title shows that the typed
    // text is still unsaved, even after an Update.
    for (const char* refused : {" ", "a"})
    {
        Add(refused);
        Update(m_dialog);
        EXPECT_EQ(TitleOf(m_dialog), "Constraint [Class Car]*");
        EXPECT_THAT(RowsOf(m_dialog, C::Constraints), ElementsAre("{a}"));
    }
}

TEST_F(AssociationDialogTest, ARolesConstraintsLeadBackToTheAssociation)
{
    CMMClassAssociation& link = Link(AssociationKind::NLink);
    link.GetFirstRole()->SetName("owner");
    CPwkDlg& dialog = Open(DialogKey::Association, link);
    Click(dialog, A::SourceConstraints);
    // The association dialog is closed first, so the parent button has to open it again rather
    // than just find it.
    Click(dialog, A::CloseButton);
    Click(Newest(DialogKey::Constraint), C::ParentButton);
    EXPECT_THAT(DialogTitles(), ElementsAre("Constraint [Connection owner]", "Association Link"));
}

} // namespace
} // namespace pwk
