/*
 * Tests the dialogs for classes, attributes, operations and code, mostly on the class Car and its
 * operation Start. An edited field reaches its object in Update, and a value that the model
 * refuses is reported and taken back from the field. The operation dialog and the code dialog show
 * each other's stored changes, and both stay open, marked with <D>, when their operation is
 * deleted.
 */
#include "dialogs/classes/attribute_dlg.h"
#include "dialogs/classes/class_dlg.h"
#include "dialogs/classes/code_dlg.h"
#include "dialogs/classes/operation_dlg.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "support_ui/dialog_test.h"

#include <QCheckBox>
#include <QLineEdit>

namespace pwk {
namespace {

using namespace testing;

class MemberDialogsTest : public DialogTest
{
protected:
    CMMClass& m_car = AddClass("Car");
    CMMClassOperation& m_start = *m_car.CreateOperation("Start");
};

// A field that is missing from its dialog's order of storing would be reloaded, and lose the edit without a word.
TEST_F(MemberDialogsTest, EveryEditableFieldOfEveryDialogIsStored)
{
    const std::function<CMMBaseClass*()> newOperation = [this] {
        CMMClassOperation* operation = m_car.NewOperation();
        // A virtual operation refuses Static, so the operation starts without the flag to let the
        // loop store that box too.
        operation->SetVirtual(false);
        return operation;
    };
    const std::pair<DialogKey, std::function<CMMBaseClass*()>> kinds[] = {
        {DialogKey::Class, [this] { return StaticModel().CreateClass({}); }},
        {DialogKey::Attribute, [this] { return m_car.NewAttribute(); }},
        {DialogKey::Operation, newOperation},
        {DialogKey::Code, newOperation},
    };
    // Each tracked control is edited alone on a fresh object, so a failure points to one field.
    // The dialog opened here supplies the list of controls and is then used again for each of
    // them.
    for (const auto& [key, makeObject] : kinds)
    {
        CPwkDlg& dialog = Open(key, *makeObject());
        for (const ControlSet::Entry& entry : dialog.GetControls().GetEntries())
        {
            const Control& control = entry.control;
            if (!control.tracked)
                continue;
            SCOPED_TRACE(dialog.GetDialogName() + " " + std::to_string(control.id));
            // An unattached dialog is taken over by the next Open of its kind, so the reference
            // goes on naming the dialog that shows the new object.
            dialog.SetAttached(false);
            Open(key, *makeObject(), dialog.GetPageOfControl(control.id));
            const FieldValue before = dialog.GetControls().GetValue(control.id);

            // The text has to suit the kind of control and differ from the initial value; the
            // check that edited differs from before proves the latter.
            if (control.kind == Control::Kind::Check)
                Click(dialog, control.id);
            else if (control.kind == Control::Kind::Choice)
                Choose(dialog, control.id, "private");
            else if (control.kind == Control::Kind::TypeCombo)
                Choose(dialog, control.id, "double");
            else
                Fill(dialog, control.id, control.id == COperationDlg::Signature ? "(int x)" : "zz");
            // Read before Update, which reloads the dialog: afterwards a field that was not stored
            // would show its old value again.
            const FieldValue edited = dialog.GetControls().GetValue(control.id);
            Update(dialog);

            EXPECT_NE(edited, before);
            // Asks the object itself, not the dialog, whether the value has arrived.
            EXPECT_EQ(control.load(dialog.GetObject()), edited);
        }
    }
}

TEST_F(MemberDialogsTest, ARefusedFlagIsReportedAndItsBoxClears)
{
    CPwkDlg& dialog = Open(DialogKey::Operation, m_start);
    // Start is virtual at this point, so Static is refused with message 96, while Constant from
    // the same Update is still stored.
    Click(dialog, COperationDlg::Static);
    Click(dialog, COperationDlg::Constant);
    Update(dialog);
    EXPECT_THAT(MessageNumbers(), Contains(96));
    EXPECT_FALSE(IsChecked(dialog, COperationDlg::Static));
    EXPECT_TRUE(m_start.IsConst());

    // Virtual is stored before Static, so one Update does both.
    Click(dialog, COperationDlg::Static);
    Click(dialog, COperationDlg::Virtual);
    Update(dialog);
    EXPECT_TRUE(m_start.IsStatic());
}

TEST_F(MemberDialogsTest, AnOperatorOrAConstructorRaisesNoQuestion)
{
    CPwkDlg& dialog = Open(DialogKey::Operation, m_start);
    // This is no plain identifier, yet it must not raise the question about a replacement name
    // that a class name with a blank does.
    Fill(dialog, COperationDlg::Name, "operator+=");
    Update(dialog);
    EXPECT_EQ(m_start.GetName(), "operator+=");

    // The class came with its constructor, which is why it can be found without having been
    // created here.
    CPwkDlg& constructor = Open(DialogKey::Operation, *m_car.FindOperationByName("Car"));
    Choose(constructor, COperationDlg::AccessLevel, "private");
    Update(constructor);
    EXPECT_THAT(m_script.GetBoxTexts(), IsEmpty());
}

TEST_F(MemberDialogsTest, TheDialogsLeadToEachOtherAndOutliveTheirOperation)
{
    m_start.SetSignature("(int gear)");
    // The last argument is the page to open on, here the one with the inline box. The code button
    // sits on General, hence the change of page.
    CPwkDlg& operation = Open(DialogKey::Operation, m_start, 1);
    Click(operation, COperationDlg::GenerateInline);
    ShowPage(operation, "General");
    Click(operation, COperationDlg::CodeButton);
    CPwkDlg& code = Newest(DialogKey::Code);
    Fill(code, CInline::InlineCode, "return;");
    Update(code);
    // The star tells that the operation has code, and it must appear without reopening the
    // operation dialog.
    EXPECT_EQ(TextOf(operation, COperationDlg::CodeButton), "C&ode*...");

    m_car.DeleteOperation(&m_start);
    Idle();
    EXPECT_THAT(DialogTitles(),
                ElementsAre("Operation Start [Class Car] <D>", "Code Start (int gear) [Class Car] <D>"));
    // The code dialog's parent was the deleted operation, so its button is dead. The operation
    // dialog's parent is Car, which still exists and can be opened.
    EXPECT_FALSE(IsEnabled(code, CPwkDlg::ParentButton));
    // Typing into an orphaned dialog must not count as an edit, or closing with Ctrl+D would ask
    // about saving.
    Fill(code, CInline::InlineCode, "more");
    Click(operation, CPwkDlg::ParentButton);
    EXPECT_EQ(DialogTitles().back(), "Class Car");
    Press("Ctrl+D");
    EXPECT_THAT(DialogTitles(), IsEmpty());
}

TEST_F(MemberDialogsTest, AShrunkCodeDialogStillShowsTheTypeAndTheArguments)
{
    m_start.SetReturnType("CDBDATETIM4");
    m_start.SetSignature("(CArchive& archive)");
    CPwkDlg& code = Open(DialogKey::Code, m_start);
    // Qt does not shrink a widget below its minimum size, so this asks for the smallest layout the
    // dialog permits. The two texts must still fit into their fields there.
    code.resize(1, 1);
    Idle();
    for (const ControlId field : {CInline::ReturnType, CInline::Signature})
    {
        const auto& edit = dynamic_cast<const QLineEdit&>(ControlOf(code, field));
        EXPECT_GE(edit.contentsRect().width(), edit.fontMetrics().horizontalAdvance(edit.text()))
            << edit.text().toStdString();
    }
}

} // namespace
} // namespace pwk
