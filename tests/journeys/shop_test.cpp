// A new user's first project, with mouse and keyboard only. examples/shop.omf holds the model that it draws.

#include "dialogs/classes/attribute_dlg.h"
#include "dialogs/classes/class_dlg.h"
#include "dialogs/classes/code_dlg.h"
#include "dialogs/classes/operation_dlg.h"
#include "dialogs/dynamic/state_dlg.h"
#include "dialogs/project/project_dlg.h"
#include "dialogs/relations/association_dlg.h"
#include "harness/commands.h"
#include "harness/sandbox.h"
#include "platform/base/file.h"
#include "platform/ui/document_frame.h"
#include "support/test_repository.h"
#include "support_ui/drawing_dialog_test.h"
#include "support_ui/login.h"

namespace pwk {
namespace {

using namespace testing;

// The same in every property dialog.
constexpr ControlId kName = 1085;
constexpr ControlId kDescription = 1141;

// The texts typed into an attribute's dialog. The value is text as well and becomes the default in
// the generated code.
struct Attribute
{
    std::string name, type, value, description;
};

// The texts for an operation. The body goes into a code dialog of its own, the others into the
// operation's dialog.
struct Operation
{
    std::string name, type, body, description;
};

// One end of an association. The name may be empty; the multiplicity has to be an entry of the
// dialog's list, such as "0-*".
struct Role
{
    std::string name, multiplicity;
};

// Builds the shop model by clicks, drags and typed text. The small helpers fill one dialog or
// place one box, AddClass, Associate, Generalise and the state helpers combine them, and
// DrawClasses and DrawLifeOfAnOrder feed them the whole model. The two Expect methods check any
// shop model, drawn or loaded. Classes have to exist before links, and the operations of Order
// before the events that are named after them.
class ShopJourney : public DrawingDialogTest
{
protected:
    // The class has to exist, since the result of the search is dereferenced untested.
    CMMClass& Named(const char* name) const { return *Model().FindClassByName(name); }

    // The last step in a dialog: Update applies the description along with the fields that the
    // caller has filled, and has to come before the close.
    void Finish(CPwkDlg& dialog, const std::string& description)
    {
        Fill(dialog, kDescription, description);
        Update(dialog);
        Click(dialog, CPwkDlg::CloseButton);
    }

    // The double click lands on the middle of the object's box, so its diagram has to be in front
    // and the selecting tool active.
    CPwkDlg& OpenByDoubleClick(const CMMObject& object, DialogKey key)
    {
        DoubleClick(MiddleOf(object));
        return Newest(key);
    }

    // The click selects the object for AdjustSize. The new size can shift the middle, so it is
    // asked for again before the drag puts it on the wanted point.
    void FitAndPlace(const CMMObject& object, Point middle)
    {
        Click(MiddleOf(object));
        Run(Command::AdjustSize);
        Drag(MiddleOf(object), middle);
    }

    void AddAttribute(CPwkDlg& classDialog, const Attribute& attribute)
    {
        Click(classDialog, CClass::AddAttribute);
        CPwkDlg& dialog = Newest(DialogKey::Attribute);
        Fill(dialog, kName, attribute.name);
        Fill(dialog, CAttributeDlg::Type, attribute.type);
        Fill(dialog, CAttributeDlg::DefaultValue, attribute.value);
        Finish(dialog, attribute.description);
    }

    // The operation is applied before its code dialog is opened from it. Finish would close the
    // dialog too early, so the steps are written out: the code dialog is applied and closed first,
    // then its parent.
    void AddOperation(CPwkDlg& classDialog, const Operation& operation)
    {
        Click(classDialog, CClass::AddOperation);
        CPwkDlg& dialog = Newest(DialogKey::Operation);
        Fill(dialog, kName, operation.name);
        Fill(dialog, COperationDlg::Type, operation.type);
        Fill(dialog, kDescription, operation.description);
        Update(dialog);
        Click(dialog, COperationDlg::CodeButton);
        CPwkDlg& code = Newest(DialogKey::Code);
        Fill(code, CInline::Body, operation.body);
        Update(code);
        Click(code, CPwkDlg::CloseButton);
        Click(dialog, CPwkDlg::CloseButton);
    }

    void AddClass(const std::string& name, Point middle, const std::string& description,
                  const std::vector<Attribute>& attributes, const std::vector<Operation>& operations = {})
    {
        const CMMClass& added = DrawClass(name, middle);
        // Leaves the drawing tool, so that the double click opens the new class instead of
        // drawing.
        Run(Command::SelectTool);
        CPwkDlg& dialog = OpenByDoubleClick(added, DialogKey::Class);
        for (const Attribute& attribute : attributes)
            AddAttribute(dialog, attribute);
        for (const Operation& operation : operations)
            AddOperation(dialog, operation);
        Finish(dialog, description);
        // Chosen after the members are in and before the fit, so that the box gets the size for
        // what it lists in the end.
        ChooseAt(MiddleOf(added), Command::ShowAutogenOperations);
        FitAndPlace(added, middle);
    }

    // Draws the link from source to target and fills in both ends. The dialog may list the ends
    // the other way round, so the roles are matched to its first source row. A failed ASSERT
    // leaves only this helper, and the test goes on.
    void Associate(Command tool, const char* name, const char* source, const Role& sourceRole, const char* target,
                   const Role& targetRole, const std::string& description)
    {
        CMMClassAssociation* association = DrawLink(tool, Named(source), Named(target), name);
        ASSERT_TRUE(association);
        CPwkDlg& dialog = Open(DialogKey::Association, *association);
        // A substring search, so the source's name must not be part of the target's: "Order" would
        // also be found in a row for "OrderLine".
        const bool reversed = RowsOf(dialog, CAssociationDlg::Sources).at(0).find(source) == std::string::npos;
        // Both branches give a pair of references, so no role is copied. If "Lists", drawn from
        // OrderLine to Order, shows Order as its source, then first is {"", "1-1"} and second is
        // {"lines", "1-*"}.
        const auto& [first, second] = reversed ? std::tie(targetRole, sourceRole) : std::tie(sourceRole, targetRole);
        Fill(dialog, CAssociationDlg::SourceRole, first.name);
        Choose(dialog, CAssociationDlg::SourceMultiplicity, first.multiplicity);
        Fill(dialog, CAssociationDlg::TargetRole, second.name);
        Choose(dialog, CAssociationDlg::TargetMultiplicity, second.multiplicity);
        Finish(dialog, description);
    }

    // Gives two descendants one shared inheritance. The first link creates it, and the second is
    // drawn from the other class to the inheritance itself, not to the ancestor.
    void Generalise(const char* ancestor, const char* first, const char* second, const std::string& description)
    {
        CMMClassAssociation* inheritance = DrawLink(Command::GeneralizationTool, Named(first), Named(ancestor));
        ASSERT_TRUE(inheritance);
        DrawLink(Command::GeneralizationTool, Named(second), *inheritance);
        const Point top = MiddleOf(Named(ancestor));
        // Puts the symbol straight below the ancestor, halfway down to the first descendant. With
        // Party at (600, 220) and Supplier at (280, 860) that is (600, 540).
        Drag(MiddleOf(*inheritance), {top.x, (top.y + MiddleOf(Named(first)).y) / 2});
        CPwkDlg& dialog = Open(DialogKey::Association, *inheritance);
        Fill(dialog, CAssociationDlg::Name, ancestor + std::string("Kind"));
        Finish(dialog, description);
    }

    // Draws the ten classes first, because each link looks up its ends by name. Every class and
    // link gets a description, without which the later check would report it.
    void DrawClasses()
    {
        AddClass("Party", {600, 220}, "Someone the shop deals with.", {{"number", "long", "0", "Unique in the shop."}});
        AddClass("Address", {1750, 220}, "Where goods and bills go.", {{"postcode", "long", "0", "Of the town."}});
        AddClass("Supplier", {280, 860}, "Sells to the shop.", {{"leadDays", "int", "7", "From order to delivery."}});
        AddClass("Customer", {920, 860}, "Buys from the shop.", {{"discount", "double", "0", "In per cent."}});
        // The four operation names return as event names in the state diagram. The bodies set
        // stage to 1, 2, 3 or -1, and the run of the generated code relies on Pay setting 2.
        AddClass("Order", {1900, 860}, "What a customer buys at one time.",
                 {{"total", "double", "0", "To be paid."}, {"stage", "int", "0", "How far it has come."}},
                 {{"Place", "void", "stage = 1;", "The customer confirms it."},
                  {"Pay", "void", "stage = 2;", "The money has come."},
                  {"Ship", "void", "stage = 3;", "The goods leave."},
                  {"Cancel", "void", "stage = -1;", "The customer withdraws."}});
        AddClass("Payment", {2900, 860}, "Money for an order.", {{"amount", "double", "0", "In euros."}});
        AddClass("Product", {280, 1560}, "Something for sale.",
                 {{"price", "double", "0", "Of one piece."}, {"stock", "int", "0", "Pieces in store."}},
                 {{"InStock", "int", "return stock > 0;", "Whether it can be shipped."}});
        AddClass("OrderLine", {1900, 1560}, "One product of an order.", {{"quantity", "int", "1", "In pieces."}});
        AddClass("CardPayment", {2530, 1560}, "A payment by card.", {{"lastDigits", "int", "0", "Of the card."}});
        AddClass("Transfer", {3270, 1560}, "A payment by bank.", {{"reference", "long", "0", "The bank's."}});

        using enum Command;
        Generalise("Party", "Supplier", "Customer", "A party either sells or buys.");
        Generalise("Payment", "CardPayment", "Transfer", "The ways to pay.");
        Associate(AssociationTool, "LivesAt", "Party", {"", "0-*"}, "Address", {"home", "1-1"}, "The usual address.");
        Associate(AssociationTool, "Places", "Customer", {"buyer", "1-1"}, "Order", {"", "0-*"}, "Who ordered.");
        Associate(AssociationTool, "PaidBy", "Order", {"", "1-1"}, "Payment", {"", "0-1"}, "How it was paid.");
        Associate(AssociationTool, "Supplies", "Supplier", {"", "1-1"}, "Product", {"range", "0-*"}, "Who delivers.");
        Associate(AssociationTool, "IsFor", "OrderLine", {"", "0-*"}, "Product", {"item", "1-1"}, "What was ordered.");
        Associate(AggregationTool, "Lists", "OrderLine", {"lines", "1-*"}, "Order", {"", "1-1"},
                  "What an order holds.");
    }

    // An empty entry text leaves the field untouched, as for the initial and the final states
    // here. The text is tested by its first character, so it must not be null.
    CMMState& AddState(Command tool, const char* name, Point middle, const char* entry, const char* description)
    {
        CMMState& state = DrawState(tool, name, middle);
        Run(Command::SelectTool);
        CPwkDlg& dialog = OpenByDoubleClick(state, DialogKey::State);
        if (*entry)
            Fill(dialog, CStateDlg::Entry, entry);
        Finish(dialog, description);
        FitAndPlace(state, middle);
        return state;
    }

    // The event takes the name of an operation of Order. AutoBind comes after the dialog is
    // applied, when the event already has the name by which its operation can be found.
    void AddEvent(const CMMState& from, const CMMState& to, const char* operation, const char* description)
    {
        CMMEvent& event = *DrawEvent(from, to);
        Run(Command::SelectTool);
        CPwkDlg& dialog = Open(DialogKey::Event, event);
        Fill(dialog, kName, operation);
        Finish(dialog, description);
        ChooseAt(MiddleOf(event), Command::AutoBind);
    }

    // The dynamic system is added from the dialog of Order, which links the diagram to that class
    // and lets the events bind to its operations.
    void DrawLifeOfAnOrder()
    {
        CPwkDlg& order = OpenByDoubleClick(Named("Order"), DialogKey::Class);
        ShowPage(order, "System");
        Click(order, CClass::AddDynamicSystem);
        CPwkDlg& system = Newest(DialogKey::System);
        Fill(system, kName, "OrderLife");
        Finish(system, "From the basket to the door.");
        // The double click on the row opens the new diagram; the dialogs are then closed so that
        // they don't cover it while the states are drawn.
        DoubleClickRow(order, CClass::Systems, "OrderLife");
        Run(Command::CloseDialogs);

        using enum Command;
        const CMMState& start = AddState(InitialStateTool, "Basket", {200, 400}, "", "Nothing is agreed yet.");
        const CMMState& open = AddState(StateTool, "Open", {900, 400}, "send the bill", "Waits for the money.");
        const CMMState& paid = AddState(StateTool, "Paid", {1800, 400}, "pack the goods", "Waits for the carrier.");
        const CMMState& done = AddState(FinalStateTool, "Shipped", {2500, 400}, "", "The goods are on their way.");
        const CMMState& gone = AddState(FinalStateTool, "Cancelled", {900, 1000}, "", "Nothing is owed.");
        AddEvent(start, open, "Place", "The customer confirms.");
        AddEvent(open, paid, "Pay", "The money comes.");
        AddEvent(paid, done, "Ship", "The carrier calls.");
        AddEvent(open, gone, "Cancel", "The customer withdraws.");
    }

    // Every finding would be a further message, so exactly a start and an end mean that there was
    // none.
    void ExpectNoFinding()
    {
        Run(Command::VerifyCode);
        EXPECT_THAT(MessageTexts(), ElementsAre(HasSubstr("is starting"), HasSubstr("is complete")));
    }

    // The file answers are used in the order in which they are queued, header first. In the
    // program that is run, total keeps its default 0 and Pay sets stage to 2, which gives the two
    // lines of the dump.
    void ExpectCodeThatRuns()
    {
        m_script.AnswerBox("Do you really want to generate", BoxAnswer::Yes);
        m_script.AnswerFile(SandboxPath("Shop.h"));
        m_script.AnswerFile(SandboxPath("Shop.cpp"));
        Run(Command::GenerateCode);
        EXPECT_EQ(RunGeneratedCode({"Shop.h"}, "Order order; order.Pay(); order.Dump(std::cout);"),
                  "\ttotal: 0\n\tstage: 2\n");
    }
};

TEST_F(ShopJourney, FromAnEmptyWindowToCodeReportAndRepository)
{
    NewProject("Shop", "Sales");
    CMMSystem& sales = *Diagram().GetSystem();
    Diagram().GetFrame()->showMaximized();
    DrawClasses();
    DrawLifeOfAnOrder();

    // Project and system have only names so far, so this check has to report both; the
    // descriptions that follow clear the way for a check without findings.
    Run(Command::VerifyCode);
    EXPECT_THAT(MessageTexts(), IsSupersetOf({"Empty description: 'Shop'", "Empty description: 'Sales'"}));
    Run(Command::ConfigureProject);
    Finish(Newest(DialogKey::Project), "A small shop: customers order products, and pay for them.");
    Finish(Open(DialogKey::System, sales), "Who buys what, and how it is paid.");
    ExpectNoFinding();

    m_script.AnswerFile(SandboxPath("shop.omf"));
    Run(Command::SaveProject);
    // The left side of the comma brings the Sales diagram back to the front, since OrderLife was
    // drawn last; only then is the box measured.
    const Rect orderBox = (Dialogs().ShowSystemDiagram(&sales), BoxOf(Named("Order")).GetRect());

    m_script.PrintTo(SandboxPath("sales.pdf"));
    Run(Command::Print);
    // Reads the text back out of the PDF: one name of a class and one of an association show that
    // boxes and links were both printed.
    EXPECT_THAT(RunCommand("pdftotext sales.pdf -"), AllOf(HasSubstr("OrderLine"), HasSubstr("PaidBy")));

    ExpectCodeThatRuns();
    Run(Command::EditGeneratedFiles);
    EXPECT_THAT(WindowTitles(), IsSupersetOf({"Shop.h", "Shop.cpp"}));

    m_script.CancelDialog(); // No base file.
    m_script.AnswerFile(SandboxPath("shop.rtf"));
    m_script.AnswerBox("Generate Rich Text Format report ?", BoxAnswer::Yes);
    Run(Command::GenerateReport);
    EXPECT_THAT(RunCommand("unrtf --text shop.rtf"), AllOf(HasSubstr("CardPayment"), HasSubstr("pack the goods")));

    Run(Command::SaveProject);
    Restart(SandboxPath("shop.omf"));
    // The restart has replaced the model, so the system is looked up by name again and the earlier
    // reference is not used any more.
    Dialogs().ShowSystemDiagram(Model().FindSystemByName("Sales"));
    Idle();
    EXPECT_EQ(BoxOf(Named("Order")).GetRect(), orderBox);

    TestRepository repository(DbEngine::Sqlite);
    m_script.AnswerBox("removed from the repository", BoxAnswer::Yes);
    AnswerLogin(m_script, repository.GetWriter());
    Run(Command::SaveToRepository);
    // One for each class that DrawClasses adds.
    EXPECT_EQ(repository.Count("Cls"), 10);
}

TEST_F(ShopJourney, TheExampleVerifiesAndItsCodeRuns)
{
    // Works on a copy in the sandbox, so that the example in the source tree stays as it is.
    WriteFile("shop.omf", ReadFile(SourcePath("examples/shop.omf")));
    Restart(SandboxPath("shop.omf"));
    EXPECT_THAT(WindowTitles(), Contains("Shop - Sales (static model)"));
    ExpectNoFinding();
    ExpectCodeThatRuns();
}

} // namespace
} // namespace pwk
