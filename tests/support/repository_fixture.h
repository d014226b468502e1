#pragma once

#include "model/static/static_model.h"
#include "repository/repository_connection.h"
#include "support/project_fixture.h"
#include "support/test_repository.h"

namespace pwk {

/// A project and a set-up repository. Derive a suite from it, and name it in `PWK_ON_BOTH_ENGINES`.
class RepositoryFixture : public ProjectFixture, public testing::WithParamInterface<DbEngine>
{
protected:
    /// Logs a project in, by default `m_project` as the repository's writer. Throws when that fails.
    CPwkDbConnect& Connect() { return Connect(m_project, m_repository.GetWriter()); }
    CPwkDbConnect& Connect(CMMOMT* project, const TestRepository::Credentials& user)
    {
        m_host.logins = {user};
        if (CPwkDbConnect* connection = GetProjectConnection(project))
            return *connection;
        throw std::runtime_error("No connection: " + testing::PrintToString(MessageTexts(project)));
    }

    /// A class of a new project that the user logs in, standing for the stored class `key` (0: not stored yet).
    CMMClass* OthersCopy(const TestRepository::Credentials& user, const std::string& name, RepositoryKey key = 0)
    {
        CMMOMT* other = NewProject();
        Connect(other, user);
        CMMClass* copy = other->GetStaticModel()->CreateClass(name);
        if (key != 0)
            copy->SetRepositoryKey(key);
        return copy;
    }

    TestRepository m_repository{GetParam()};
};

} // namespace pwk

#define PWK_ON_BOTH_ENGINES(Suite)                                                                                     \
    INSTANTIATE_TEST_SUITE_P(On, Suite, testing::Values(pwk::DbEngine::Sqlite, pwk::DbEngine::Postgres),               \
                             [](const auto& info) { return pwk::NameOf(info.param); })
