/*
 * Runs the class-repository and procedure dialogs against a test repository filled from the Shop
 * catalogue, on both database engines. Columns become linked attributes and stored procedures
 * linked operations of the class Client, and the tests follow these links into a saved project,
 * generated code and the synchronize command. AddCustomerColumns comes before other work with the
 * repository, because it supplies the login answer and leaves the first links to Shop behind.
 */
#include "dialogs/links/class_repository_dlg.h"
#include "dialogs/links/stored_procedure_dlg.h"
#include "harness/commands.h"
#include "harness/sandbox.h"
#include "model/link/sql_reference.h"
#include "platform/base/file.h"
#include "platform/base/string_tool.h"
#include "support/repository_fixture.h"
#include "support_ui/dialog_test.h"
#include "support_ui/login.h"

namespace pwk {
namespace {

using namespace testing;

class LinkDialogs : public DialogTest, public WithParamInterface<DbEngine>
{
protected:
    LinkDialogs()
    {
        // The members are initialised before this body runs, so the catalogue text is already read
        // although it is declared after the repository.
        m_repository.Import(m_catalogue);
        // With quick create on, a naming dialog answers with its preset instead of opening a
        // window that the script would have to serve.
        App().m_bQuickCreate = true;
    }

    /// Logs in, and adds an attribute with its accessors for each column of Customer.
    CPwkDlg& AddCustomerColumns()
    {
        // The answer has to be queued first, because opening the repository dialog is what asks
        // for the login.
        AnswerLogin(m_script, m_repository.GetWriter());
        CPwkDlg& dialog = Open(DialogKey::RepositoryAttributes, m_client);
        Choose(dialog, CDClassSV::Databases, "Shop");
        ClickRow(dialog, CDClassSV::Tables, "Customer");
        Click(dialog, CDClassSV::Add);
        Click(dialog, CDClassSV::AddAccessors);
        return dialog;
    }

    // Call AddCustomerColumns first: the dialog opens on the database of the last link, so no
    // database is chosen here.
    CMMClassOperation& AddGetCustomer()
    {
        CPwkDlg& dialog = Open(DialogKey::RepositoryOperations, m_client);
        ClickRow(dialog, CDClassSV::Targets, "GetCustomer");
        Click(dialog, CDClassSV::Add);
        // A row holds the member, the table and the column or procedure, split by tabs. A
        // procedure has no table, which leaves the middle part empty.
        EXPECT_THAT(RowsOf(dialog, CDClassSV::Members), Contains("GetCustomer\t\tGetCustomer"));
        return *m_client.FindOperationByName("GetCustomer");
    }

    TestRepository m_repository{GetParam()};
    // Kept as text so that a test can import an altered copy later.
    const std::string m_catalogue = ReadFile(SourcePath("examples/shop.catalogue"));
    CMMClass& m_client = AddClass("Client");
};
PWK_ON_BOTH_ENGINES(LinkDialogs);

TEST_P(LinkDialogs, ATableGivesTypedAttributesWhoseLinksAreSaved)
{
    // A cancelled login opens no dialog, and it must not spoil the successful login that follows.
    m_script.CancelDialog();
    EXPECT_FALSE(Dialogs().OpenRepositoryDialog(DialogKey::RepositoryAttributes, &m_client));

    CPwkDlg& dialog = AddCustomerColumns();
    EXPECT_EQ(TitleOf(dialog), "Class-Repository Client");
    EXPECT_THAT(RowsOf(dialog, CDClassSV::Members),
                ElementsAre("Id\tCustomer\tId", "Name\tCustomer\tName", "Since\tCustomer\tSince"));

    ASSERT_TRUE(Project().SaveMetaData("p.omf"));
    Restart(SandboxPath("p.omf"));
    std::vector<std::string> attributes;
    // The restart loads the project from the file, so the class is looked up by name again instead
    // of through m_client.
    for (const CMMClassAttribut* attribute : StaticModel().FindClassByName("Client")->GetAttributeList())
        attributes.push_back(attribute->GetType() + ' ' + attribute->GetDatabaseName() + '.' +
                             attribute->GetColumnName());
    EXPECT_THAT(attributes, ElementsAre("DBINT Shop.Id", "CString Shop.Name", "CDBDATETIM4 Shop.Since"));
}

TEST_P(LinkDialogs, OnlyALinkedClassOpensOnTheDatabaseOfTheLastLink)
{
    // The second database makes a wrong preset visible: Order has no links and must not take over
    // Shop from the links just made for Client.
    m_repository.Import("database Archive\n\ntable Old\n    column Id int\n");
    AddCustomerColumns();
    CPwkDlg& unlinked = Open(DialogKey::RepositoryAttributes, AddClass("Order"));
    EXPECT_EQ(TextOf(unlinked, CDClassSV::Databases), "");
    EXPECT_THAT(RowsOf(unlinked, CDClassSV::Tables), IsEmpty());
    // The idle pass must not fill in a database either.
    Idle();
    EXPECT_EQ(TextOf(unlinked, CDClassSV::Databases), "");
    Choose(unlinked, CDClassSV::Databases, "Archive");
    EXPECT_THAT(RowsOf(unlinked, CDClassSV::Tables), ElementsAre("Old"));

    // Archive was chosen last in the other dialog, but Client is linked to Shop, and its links
    // decide.
    CPwkDlg& linked = Open(DialogKey::RepositoryOperations, m_client);
    EXPECT_EQ(TextOf(linked, CDClassSV::Databases), "Shop");
    EXPECT_THAT(RowsOf(linked, CDClassSV::Targets), Contains("GetCustomer"));
}

TEST_P(LinkDialogs, LinkTakesOneMemberAndOneColumn)
{
    CPwkDlg& dialog = AddCustomerColumns();
    ClickRow(dialog, CDClassSV::Tables, "Product");
    ClickRow(dialog, CDClassSV::Members, "Name");
    ClickRow(dialog, CDClassSV::Targets, "Label");
    // The Ctrl click adds Price to Label, and with two columns picked there is no single target,
    // so Link is disabled. The second Ctrl click takes Price off again and leaves Label.
    ClickRow(dialog, CDClassSV::Targets, "Price", Qt::ControlModifier);
    EXPECT_FALSE(IsEnabled(dialog, CDClassSV::Link));
    ClickRow(dialog, CDClassSV::Targets, "Price", Qt::ControlModifier);
    Click(dialog, CDClassSV::Link);
    ClickRow(dialog, CDClassSV::Members, "Since");
    Click(dialog, CDClassSV::Unlink);
    ClickRow(dialog, CDClassSV::Members, "Id");
    Click(dialog, CDClassSV::Remove);
    // One row for each outcome: Name now points to Product.Label instead of Customer.Name, Since
    // is kept without its link, and Id is gone.
    EXPECT_THAT(RowsOf(dialog, CDClassSV::Members), ElementsAre("Name\tProduct\tLabel", "Since"));
}

TEST_P(LinkDialogs, ALinkedProcedureGeneratesACallThatRunsAndKeepsTheUsersCode)
{
    AddCustomerColumns();
    CMMClassOperation& operation = AddGetCustomer();
    const std::string second = "// ++[[ AUTO GENERATE SECTION BEGIN (S102B)";
    // The user's line goes right in front of the marker, outside the generated section that the
    // marker opens, so generating has to leave it where it is.
    operation.SetBodyCode(CStringTool::ReplaceAll(operation.GetBodyCode(), second, "l_Id += 1;\n" + second));
    Project().SetCheckBeforeGenerate(false);
    Project().SetAskBeforeGenerate(false);
    // The command asks for the header first and the source second, and the answers are queued in
    // that order.
    m_script.AnswerFile(SandboxPath("P.h"));
    m_script.AnswerFile(SandboxPath("P.cpp"));
    for (CMMClassAttribut* attribute : m_client.GetAttributeList())
        attribute->SetGenerateInitialisation(false);
    ASSERT_TRUE(Project().SaveMetaData("p.omf"));
    ASSERT_TRUE(Run(Command::GenerateCode));

    // Id is set to 6 and the user's line adds 1, so the call is printed with 7. The name Ann is
    // then read back from the client after the call.
    EXPECT_EQ(RunGeneratedCode({"P.h"}, R"(
        Client client;
        client.SetId(6);
        client.GetCustomer();
        DBCHAR256 name;
        client.GetName(name);
        std::cout << name;)"),
              "Shop..GetCustomer,@Id,@Name 7 output\nAnn");
}

TEST_P(LinkDialogs, SynchronizeReportsWhatTheCatalogueChangedAndAFailureKeepsTheParameters)
{
    AddCustomerColumns();
    const CMMClassOperation& operation = AddGetCustomer();
    // Changes a single column type in the repository while the attribute is still linked to the
    // old one. The report has to name both, DBCHAR256 before and DBINT now, and the link takes
    // over the new type.
    m_repository.Import(CStringTool::ReplaceAll(m_catalogue, "column Name varchar(60)", "column Name int"));
    ASSERT_TRUE(Run(Command::SynchronizeRepository));
    EXPECT_THAT(MessageTexts(), Contains(AllOf(HasSubstr("DBCHAR256"), HasSubstr("DBINT"))));
    EXPECT_EQ(m_client.FindAttributeByName("Name")->GetColumnType(), "DBINT");

    // Without a server the command still returns true and reports the failure as a message. The
    // parameter names read earlier must stay, or a lost connection would empty the operation's
    // link.
    m_repository.StopServing();
    ASSERT_TRUE(Run(Command::SynchronizeRepository));
    EXPECT_THAT(MessageNumbers(), Contains(int(Msg::TargetNotFound)));
    EXPECT_EQ(operation.GetProcedureLink()->GetParameterNames(), " @Id, @Name");
}

TEST_P(LinkDialogs, AnOperationIsOfferedTheProceduresOfItsTablesAndAllWhenItsOwnIsNotAmongThem)
{
    using Dialog = CStoredProcedureDlg;
    AddCustomerColumns();
    CMMClassOperation& operation = *m_client.CreateOperation("Fetch");
    CPwkDlg& dialog = Open(DialogKey::ProcedureBinding, operation);
    EXPECT_EQ(TitleOf(dialog), "Repository link Fetch [Class Client]");
    // Client has links to Customer alone, so the list starts with the one procedure that goes with
    // that table.
    EXPECT_THAT(RowsOf(dialog, Dialog::Procedures), ElementsAre("Shop..GetCustomer"));

    // The menu entry widens the list, which is what makes the row ListPurchases available to
    // click.
    ChooseFromMenu(dialog, Dialog::Procedures, "Selection");
    ClickRow(dialog, Dialog::Procedures, "ListPurchases");
    Update(dialog);
    EXPECT_THAT(operation.GetBodyCode(), HasSubstr("// What the customer has bought."));
    Click(dialog, CPwkDlg::CloseButton);

    // ListPurchases is not among the procedures offered for Customer, so the dialog has to open on
    // the wide list by itself; otherwise the bound procedure would have no row to select.
    CPwkDlg& again = Open(DialogKey::ProcedureBinding, operation);
    EXPECT_EQ(TextOf(again, Dialog::Binding), "Shop..ListPurchases");
    EXPECT_THAT(SelectionOf(again, Dialog::Procedures), ElementsAre("Shop..ListPurchases"));
    Click(again, Dialog::Unselect);
    Update(again);
    EXPECT_FALSE(operation.IsLinked());
}

} // namespace
} // namespace pwk
