/*
 * Tests what the property dialogs have in common, on a class dialog opened for Car: loading,
 * editing, storing, locking, closing and reuse. An unedited dialog follows its object at the next
 * idle pass; the first edit takes an exclusive lock and keeps the user's text until it is stored
 * or dropped. Answers to message boxes are queued in the order in which the boxes will appear.
 */
#include "dialogs/classes/attribute_dlg.h"
#include "dialogs/classes/class_dlg.h"
#include "dialogs/classes/code_dlg.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "support_ui/dialog_test.h"

#include <QPointer>

#include <algorithm>

namespace pwk {
namespace {

using namespace testing;

class PropertyDialogTest : public DialogTest
{
protected:
    // Works out the open locks from the message list, as the lines starting with Locking less
    // those starting with UnLocking. The count is right only while the list is long enough to hold
    // both lines of each pair.
    int CountHeldLocks() const
    {
        const auto count = [texts = MessageTexts()](const char* start) {
            return int(std::ranges::count_if(texts, [start](const auto& text) { return text.starts_with(start); }));
        };
        return count("Locking") - count("UnLocking");
    }

    CMMClass& m_car = AddClass("Car");
    // Declared after m_car because the dialog is opened on it during initialisation.
    CPwkDlg& m_dialog = Open(DialogKey::Class, m_car);
};

TEST_F(PropertyDialogTest, OnlyTheUsersEditsAreStored)
{
    m_car.SetDescription("from elsewhere");
    m_car.SetDefaultAttributeType("long");
    Idle();
    EXPECT_THAT(TextOf(m_dialog, CClass::Description), StartsWith("from elsewhere"));
    EXPECT_EQ(TitleOf(m_dialog), "Class Car");
    EXPECT_FALSE(IsEnabled(m_dialog, CPwkDlg::UpdateButton));

    // The name is selected, so typing replaces it; a change of the model leaves the edit alone.
    Type("Bus", &m_dialog);
    // Only the name was edited. Update must store that alone and not write the older description
    // in the dialog over this one.
    m_car.SetDescription("changed meanwhile");
    Idle();
    EXPECT_EQ(TitleOf(m_dialog), "Class Car*");
    Press("Return", &m_dialog);
    EXPECT_EQ(TitleOf(m_dialog), "Class Bus");
    EXPECT_EQ(m_car.GetDescription(), "changed meanwhile");
    EXPECT_THAT(TextOf(m_dialog, CClass::Description), StartsWith("changed meanwhile"));
}

TEST_F(PropertyDialogTest, EscapeAndTheCloseBoxAskAboutEdits)
{
    // A QPointer turns null when the dialog is destroyed, which lets the test ask about it at the
    // end; m_dialog must not be used after that.
    const QPointer<CPwkDlg> dialog = &m_dialog;
    Fill(m_dialog, CClass::Description, "four wheels");
    m_script.AnswerBox("Save modified values before quit?", BoxAnswer::Cancel);
    Press("Esc", dialog);
    ASSERT_TRUE(dialog && dialog->isVisible());

    m_script.AnswerBox("before quit?", BoxAnswer::No);
    // The close box asks the same question as Escape. No drops the edit, and the dialog is
    // destroyed in the idle pass.
    dialog->close();
    Idle();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(m_car.GetDescription(), "");
}

TEST_F(PropertyDialogTest, UpdateWithShiftCloses)
{
    Fill(m_dialog, CClass::Name, "Bus");
    Click(m_dialog, CPwkDlg::UpdateButton, Qt::ShiftModifier);
    EXPECT_THAT(DialogTitles(), IsEmpty());
    EXPECT_EQ(m_car.GetName(), "Bus");
}

TEST_F(PropertyDialogTest, ARefusedNameStoresNothingAndKeepsTheDialogOpen)
{
    Fill(m_dialog, CClass::Description, "text");
    Fill(m_dialog, CClass::Name, "my car");
    // Yes starts the storing, which then asks about the blank in the name. Cancel there has to
    // stop both the storing and the closing, and the valid description must not be stored alone.
    m_script.AnswerBox("before quit?", BoxAnswer::Yes);
    m_script.AnswerBox("Replace my car with my_car ?", BoxAnswer::Cancel);
    Click(m_dialog, CPwkDlg::CloseButton);
    EXPECT_THAT(DialogTitles(), ElementsAre("Class Car*"));
    EXPECT_EQ(m_car.GetDescription(), "");
}

TEST_F(PropertyDialogTest, ATypeIsTakenAsTypedAndOfferedToTheList)
{
    ShowPage(m_dialog, "Attribute");
    // The start of a longer type name must stay as typed and not be completed.
    Fill(m_dialog, CClass::AttributeType, "lon");
    ShowPage(m_dialog, "Operation");
    Fill(m_dialog, CClass::ReturnType, "ulong");
    // The question about the return type comes first, although the attribute type was filled in
    // first.
    m_script.AnswerBox("Save the type ulong in return type list ?", BoxAnswer::Yes);
    // No keeps the type out of the project's list, but the class still takes it as its default.
    m_script.AnswerBox("Save the type lon in return type list ?", BoxAnswer::No);
    Update(m_dialog);
    EXPECT_EQ(m_car.GetDefaultAttributeType(), "lon");
    EXPECT_EQ(m_car.GetDefaultReturnType(), "ulong");
    EXPECT_FALSE(Project().GetTypeList().Contains("lon"));
    EXPECT_TRUE(Project().GetTypeList().Contains("ulong"));

    ShowPage(m_dialog, "Attribute");
    // Typed in capitals, the name must be kept that way and be offered to the list as a type of
    // its own.
    Fill(m_dialog, CClass::AttributeType, "INT");
    m_script.AnswerBox("Save the type INT", BoxAnswer::Yes);
    Press("Return", &m_dialog);
    EXPECT_EQ(m_car.GetDefaultAttributeType(), "INT");
    EXPECT_TRUE(Project().GetTypeList().Contains("INT"));
}

TEST_F(PropertyDialogTest, TheExclusiveLockLastsAsLongAsTheEdits)
{
    // Leaves room for the whole run, since CountHeldLocks needs the early messages too.
    Project().SetMessageListLength(1000);
    Fill(m_dialog, CClass::Name, "Bus");
    // The second edit falls under the lock taken by the first, so one lock is held and not two.
    Fill(m_dialog, CClass::Description, "long");
    EXPECT_EQ(CountHeldLocks(), 1);
    Update(m_dialog);
    EXPECT_EQ(CountHeldLocks(), 0);

    Fill(m_dialog, CClass::Name, "Van");
    // Closes the dialogs and drops the edit, so the name stays Bus, but the lock has to be
    // released all the same.
    Dialogs().CloseDialogs(nullptr, false, false);
    EXPECT_EQ(CountHeldLocks(), 0);
    EXPECT_EQ(m_car.GetName(), "Bus");
}

TEST_F(PropertyDialogTest, AnEditSurvivesARefusedLockAndIsStoredOnceItIsGranted)
{
    // An element of the repository gets no lock while the login is cancelled.
    m_script.CancelWhateverComes();
    m_car.SetRepositoryKey(7);
    Fill(m_dialog, CClass::Name, "B");
    EXPECT_THAT(MessageTexts(), Contains("Can't set an exclusive lock on class Car"));

    // The refused edit still counts as one: a dialog reloading here would lose the B, and the next
    // Update would have nothing to store.
    m_car.SetDescription("reloads an unedited dialog");
    Idle();
    Update(m_dialog);
    EXPECT_EQ(m_car.GetName(), "Car");
    EXPECT_EQ(TextOf(m_dialog, CClass::Name), "B");

    // With key 0 the class no longer belongs to the repository, so the lock is granted and the
    // text typed earlier is stored at last.
    m_car.SetRepositoryKey(0);
    Update(m_dialog);
    EXPECT_EQ(m_car.GetName(), "B");
}

TEST_F(PropertyDialogTest, AnUnreadableObjectLeavesTheFreeDialogAsItWas)
{
    m_script.CancelWhateverComes();
    CMMClass& locked = AddClass("Locked");
    locked.SetRepositoryKey(7);
    // The refusal shows as a null result. The dialog already open must keep showing Car and not
    // take on the unreadable class.
    EXPECT_EQ(Dialogs().OpenDialog(DialogKey::Class, &locked), nullptr);
    EXPECT_THAT(MessageTexts(), Contains("Can't read class Locked"));
    EXPECT_THAT(DialogTitles(), ElementsAre("Class Car"));
}

TEST_F(PropertyDialogTest, ADialogWhoseObjectIsGoneCanBeReused)
{
    CPwkDlg& member = Open(DialogKey::Attribute, *m_car.CreateAttribute("speed"));
    Fill(m_dialog, CClass::Name, "Lost");
    // The attribute goes with its class, so both open dialogs lose their object at once.
    StaticModel().DeleteClass(&m_car);
    // Before the idle pass has seen it.
    EXPECT_TRUE(m_dialog.DoUpdate());
    Idle();
    AddClass("Other");
    EXPECT_THAT(DialogTitles(), ElementsAre("Class Car <D>", "Attribute speed [Class Car] <D>"));
    EXPECT_FALSE(IsEnabled(m_dialog, CClass::AddAttribute));
    EXPECT_FALSE(IsEnabled(member, CPwkDlg::ParentButton));

    // With no object behind it, the dialog takes no edits, so nothing is left to save or ask
    // about.
    Fill(m_dialog, CClass::Name, "Ignored");
    EXPECT_FALSE(m_dialog.IsModified());
    // Unpinning frees the dialog for the next object. Comparing addresses shows that the same
    // dialog is used again and no second one is made.
    Click(m_dialog, CPwkDlg::UnpinButton);
    ASSERT_EQ(&Open(DialogKey::Class, AddClass("Bus")), &m_dialog);
    EXPECT_EQ(TitleOf(m_dialog), "Class Bus");
    EXPECT_EQ(TextOf(m_dialog, CClass::Name), "Bus");
    // The buttons disabled with the lost object have to work again for the new one.
    EXPECT_TRUE(IsEnabled(m_dialog, CClass::AddAttribute));
}

TEST_F(PropertyDialogTest, InfoReportsTheObjectAndHelpFollowsThePage)
{
    Click(m_dialog, CPwkDlg::InfoButton);
    EXPECT_EQ(MessageNumbers().back(), 200);
    // The help number belongs to the page, not to the dialog: 108 on the first page and 107 on
    // System.
    EXPECT_EQ(m_dialog.GetHelpContext(), 108);
    ShowPage(m_dialog, "System");
    EXPECT_EQ(m_dialog.GetHelpContext(), 107);
}

} // namespace
} // namespace pwk
