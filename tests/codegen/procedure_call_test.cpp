/*
 * Generates the code that calls a stored procedure into the body of an operation, and compares the
 * text. The fixture links one operation to a procedure; tests add parameters to the link and then
 * call Regenerate, which sets a body, generates into it and returns the result. The generated text
 * lies in three marked sections, for the variables, the call and the output values.
 */
#include "codegen/generator_fixture.h"

#include "model/link/sql_reference.h"

namespace pwk {
namespace {

using namespace testing;

class ProcedureCall : public GeneratorFixture
{
protected:
    void AddParameter(const char* name, const char* type, bool output)
    {
        CMMSqlRefParam& parameter = m_link->GetParameterList().emplace_back();
        parameter.SetName(name);
        parameter.SetTypeName(type);
        parameter.SetOutputFlag(output ? 1 : 0);
    }

    std::string Regenerate(std::string body)
    {
        m_operation->SetBodyCode(std::move(body));
        m_operation->GenerateProcCall();
        return m_operation->GetBodyCode();
    }

    // The order of these members matters, as each is made from the one before.
    CMMClass* m_class = m_static->CreateClass("Client");
    CMMClassOperation* m_operation = m_class->CreateOperation("Read");
    CMMSqlRefSP* m_link = m_operation->LinkToStoredProcedure(1);
};

TEST_F(ProcedureCall, PassesAttributesByTheirColumnsAndEscapesNames)
{
    CMMClass* base = m_static->CreateClass("Base");
    Link(AssociationKind::Inheritance, base, m_class);
    // The attribute is called Name but its column Label, so it belongs to @Label and not to @Name.
    // Its variable would be l_Name too, which @Name has already taken, and so becomes l_Name_1.
    base->CreateAttribute("Name")->LinkToColumn(2)->SetName("Label");
    m_link->SetDatabaseName("a\\b");
    m_link->SetName("Get\"x");
    // The unknown type "odd" falls back on DBCHAR and SQLCHAR.
    AddParameter("@Name", "odd", false);
    // As an output parameter, @Label gets a minus before its type in the call, and its value is
    // read back by dbendproc and stored with SetName.
    AddParameter("@Label", "DBINT", true);

    EXPECT_EQ(Regenerate(""),
              "// ++[[ AUTO GENERATE SECTION BEGIN (S101B)\n"
              "\n// Declare local parameters\nlong lResult = 0;\nDBCHAR l_Name;\nDBINT l_Name_1;\n"
              "\n// Init parameter variables\n// Attribute defined in class Base\nGetName (l_Name_1);\n"
              "// ++]] SECTION END\n\n"
              "// ++[[ AUTO GENERATE SECTION BEGIN (S102B)\n"
              "// Get a valid Connection\nCDbConnect* pDbConnect = OpenDbConnect();\n\n"
              "// Call the stored procedure\nDBRETCODE bRes = (pDbConnect != NULL ? SUCCEED : FAIL);\n"
              "bRes = bRes && ( SUCCEED == pDbConnect->dbcallproc(\"a\\\\b..Get\\\"x,\"\n"
              "\t\t\t\"@Name,\"\n\t\t\t\"@Label\", \n\t&l_Name,SQLCHAR, \n\t&l_Name_1,- SQLINT4));\n"
              "// No result set found in the VELT Repository\n\n\n"
              "// ++]] SECTION END\n\n"
              "// ++[[ AUTO GENERATE SECTION BEGIN (S103B)\n"
              "\t// Get output parameter values\n"
              "bRes = bRes && (SUCCEED == pDbConnect->dbendproc(& lResult, SQLINT4, \n"
              "\t&l_Name_1,SQLINT4));\n\n"
              "if (bRes == SUCCEED && lResult == 0)\n{\n\t// dbendproc Ok\n\t// set output parameters \t\n"
              "\t\t// Attribute defined in class Base\n\tSetName(l_Name_1);\n}\n"
              "// ++]] SECTION END\n\n");
}

TEST_F(ProcedureCall, AParameterNameNeverBecomesCode)
{
    AddParameter("@a b;exit(1)", "DBINT", false);

    // The leading @ is dropped, and the blank, the semicolon and both brackets each become an
    // underscore.
    EXPECT_THAT(Regenerate(""), AllOf(HasSubstr("DBINT l_a_b_exit_1_;"), HasSubstr("&l_a_b_exit_1_,SQLINT4")));
}

TEST_F(ProcedureCall, LeavesASectionWithoutItsEndMarkerAlone)
{
    std::string body = Regenerate("");
    const std::string marker = "// ++]] SECTION END";
    // This hits the first marker, the end of the variables section. The end markers of later
    // sections must not be taken for it, so l_Id is missing from the declarations while the call
    // section, still whole, passes it.
    body.replace(body.find(marker), marker.size(), "mine();");
    AddParameter("@Id", "DBINT", false);

    EXPECT_THAT(Regenerate(body),
                AllOf(HasSubstr("mine();"), Not(HasSubstr("DBINT l_Id;")), HasSubstr("&l_Id,SQLINT4")));
}

} // namespace
} // namespace pwk
