/*
 * Checks how a static model is carried from an older format number to the current one, by building
 * the old state by hand and calling UpgradeFormat with a from and a to number. Two tests call it
 * on both sides of a threshold, the later number first, so that a step which ran too early would
 * show.
 */
#include "codegen/generator_fixture.h"

namespace pwk {
namespace {

using namespace testing;
using Upgrade = GeneratorFixture;

TEST_F(Upgrade, RenamesTheConnectOperationAndReportsOtherOldNames)
{
    CMMClass* cls = m_static->CreateClass("C");
    cls->SetOperationPostText("AskForDBProcess");
    cls->CreateAttribute("link", "CDBProcess*");
    const auto* connect =
        AddOperation(cls, "CDBProcess*", "AskForDBProcess", "( )", "CDBProcess* p = AskForDBProcess();");
    AddOperation(cls, "void", "Run", "( )", "AskForDBProcess();");
    AddRole(cls, m_static->CreateClass("D"), "", Multiplicity::One)->GetAssociation()->SetDescription("CDBProcess");
    // Drops what the setup may have reported, so that the checks below see only the messages of
    // the upgrade.
    TakeMessages();

    // Equal numbers leave nothing to upgrade, hence no message.
    m_static->UpgradeFormat(21, 21);
    EXPECT_THAT(TakeMessages(), IsEmpty());

    // The operation itself is renamed along with its type and body, while the other places that
    // mention an old name are reported for the user to handle.
    m_static->UpgradeFormat(20, 21);
    EXPECT_THAT(
        TakeMessageTexts(),
        ElementsAre("...MetaData updates operation C::AskForDBProcess() to C::OpenDbConnect().",
                    "...Class C : a reference to 'AskForDBProcess' is found in the 'operation post-text'",
                    "...Attribut C::link : a reference to 'CDBProcess' is found in the 'type'",
                    "...Operation C::Run( ) : a reference to 'AskForDBProcess' is found in the 'body code' field.",
                    EndsWith(" : a reference to 'CDBProcess' is found in the 'description'")));
    EXPECT_EQ(connect->GetReturnType(), "CDbConnect*");
    EXPECT_EQ(connect->GetStoredBodyCode(), "CDbConnect* p = OpenDbConnect();");
}

TEST_F(Upgrade, GivesALinkedClassOfAnEarlyFormatTheConnectOperation)
{
    CMMClass* cls = m_static->CreateClass("C");
    cls->CreateAttribute("a")->LinkToColumn(1);
    // Removed so that a later find can succeed only if the upgrade has put the operation back.
    cls->DeleteOperation(cls->FindOperationByName("OpenDbConnect"));

    // Format 9 is already past this step; format 8 still gets it.
    cls->UpgradeFormat(9, 21);
    EXPECT_EQ(cls->FindOperationByName("OpenDbConnect"), nullptr);
    cls->UpgradeFormat(8, 21);
    EXPECT_NE(cls->FindOperationByName("OpenDbConnect"), nullptr);
}

TEST_F(Upgrade, DropsTheOldLayoutOfBinaryLinks)
{
    CMMClassRole* role = AddRole(m_static->CreateClass("A"), m_static->CreateClass("B"), "", Multiplicity::One);
    const CMMSystem* system = m_static->GetCurrentSystem();
    role->SetGraphicInfo(system, "old");

    // Format 19 keeps the stored text, whereas 18 clears it.
    m_static->UpgradeFormat(19, 21);
    EXPECT_EQ(role->GetGraphicInfo(system), "old");
    m_static->UpgradeFormat(18, 21);
    EXPECT_EQ(role->GetGraphicInfo(system), "");
}

} // namespace
} // namespace pwk
