#include "repository/db_library.h"
#include "support/repository_fixture.h"

#include <dlfcn.h>

// The entry points that the program binds but leaves to other callers.
#define ENTRY(name) reinterpret_cast<decltype(&name)>(dlsym(m_module, #name))

namespace pwk {
namespace {

class ClientLibrary : public RepositoryFixture
{
protected:
    ~ClientLibrary() override
    {
        ENTRY(dbdisconnect)(m_process);
        dlclose(m_module);
    }

    void* const m_module = dlopen(DefaultDbLibraryPath().c_str(), RTLD_NOW);
    const TestRepository::Credentials m_user = m_repository.GetWriter();
    DBPROCESS* const m_process =
        ENTRY(dbconnect)(m_user.server.c_str(), m_user.user.c_str(), m_user.password.c_str(), "host", "test", 30, 0, 0);
};
PWK_ON_BOTH_ENGINES(ClientLibrary);

TEST_P(ClientLibrary, TakesVariableArguments)
{
    char id[DbTextSize];
    char name[DbTextSize];
    std::int16_t grant = 0;
    std::int32_t status = -1;
    ASSERT_TRUE(ENTRY(dbcallproc)(m_process, "SVMM..GetUsrId, @IdUsr, @UsrNam, @OpeGrtTyp", id, -SQLCHAR, name,
                                  -SQLCHAR, &grant, -SQLINT2));
    ASSERT_TRUE(ENTRY(dbendproc)(m_process, &status, SQLINT4, id, SQLCHAR, name, SQLCHAR, &grant, SQLINT2));
    EXPECT_THAT(std::tuple(status, std::string(name), grant), testing::FieldsAre(0, m_user.user, 1));
    EXPECT_FALSE(ENTRY(dbendproc)(m_process, &status, SQLINT4));

    int state = 0;
    char initial = 0;
    ASSERT_TRUE(ENTRY(dbcallrequest)(m_process, "select UsrNam, OpeGrtTyp from SVMM..Usr"));
    ASSERT_TRUE(ENTRY(dbscanf)(m_process, &state, " %c %l", &initial, &status));
    EXPECT_EQ(initial, 'a');
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(ENTRY(dbscanf)(m_process, &state, " %c %l", &initial, &status));
}

TEST_P(ClientLibrary, HandsOutRowsColumnByColumn)
{
    std::int32_t grant = 0;
    ASSERT_TRUE(ENTRY(dbcallrequest)(m_process, "select UsrNam, OpeGrtTyp from SVMM..Usr"));
    EXPECT_EQ(ENTRY(dbgetnumcols)(m_process), 2);
    EXPECT_TRUE(ENTRY(dbcolbind)(m_process, 2, SQLINT4, &grant, 0, 0));
    EXPECT_FALSE(ENTRY(dbcolbind)(m_process, 3, SQLINT4, &grant, 0, 0));

    ASSERT_TRUE(ENTRY(dbgetnextrow)(m_process, 0));
    EXPECT_EQ(ENTRY(dbgetcoldata)(m_process, 1), m_user.user);
    EXPECT_EQ(grant, 1);
    EXPECT_FALSE(ENTRY(dbgetnextrow)(m_process, 0));
    EXPECT_EQ(ENTRY(dbgetcollen)(m_process, 1), -1);
}

TEST_P(ClientLibrary, ReadsEachColumnInTheFormThatTheScanAsksFor)
{
    const std::string request =
        "select OpeGrtTyp, OpeGrtTyp, UsrNam, UsrNam, -OpeGrtTyp, nullif(OpeGrtTyp, OpeGrtTyp), "
        "nullif(UsrNam, UsrNam) from SVMM..Usr where UsrNam = '" +
        m_user.user + "'";
    char grantText[DbTextSize];
    std::int32_t grant = 0;
    char initial = 0;
    char name[DbTextSize];
    char negated[DbTextSize];
    std::int16_t nullNumber = -1;
    char nullText[DbTextSize] = "not null";
    int state = 0;
    ASSERT_TRUE(ENTRY(dbcallrequest)(m_process, request.c_str()));
    ASSERT_TRUE(ENTRY(dbscanf)(m_process, &state, "%s %l %c %s %s %d %s", grantText, &grant, &initial, name, negated,
                               &nullNumber, nullText));
    EXPECT_THAT(std::tuple(std::string(grantText), grant, initial, std::string(name), std::string(negated), nullNumber,
                           std::string(nullText)),
                testing::FieldsAre("1", 1, m_user.user[0], m_user.user, "-1", 0, ""));
    EXPECT_FALSE(ENTRY(dbscanf)(m_process, &state, "%s", grantText));

    ASSERT_TRUE(ENTRY(dbcallrequest)(m_process, request.c_str()));
    ASSERT_TRUE(ENTRY(dbgetnextrow)(m_process, 0));
    EXPECT_STREQ(ENTRY(dbgetcoldata)(m_process, 5), "-1");
    EXPECT_STREQ(ENTRY(dbgetcoldata)(m_process, 7), "");
}

} // namespace
} // namespace pwk
