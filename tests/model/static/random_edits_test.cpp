/*
 * Edits two projects at random, audits both after each batch, then removes the first and checks
 * that the messages of the second name no object of another project.
 */
#include "support/model_invariants.h"
#include "support/project_fixture.h"
#include "support/random_editor.h"

namespace pwk {
namespace {

class RandomEditsTest : public ProjectFixture, public testing::WithParamInterface<std::uint32_t>
{
};

TEST_P(RandomEditsTest, KeepTwoProjectsWhole)
{
    const std::vector projects = {m_project, NewProject()};
    RandomEditor editor(GetParam(), projects);
    for (int round = 0; round < 40; ++round)
    {
        // One seed makes 40 times 50, or 2,000, edits, and a failure narrows down to a batch of
        // 50.
        editor.Edit(50);
        for (const CMMOMT* project : projects)
            ASSERT_EQ(FindInconsistency(project), "") << "in round " << round;
    }

    // The survivor's messages may name elements of the closed project.
    m_root.RemoveProject(m_project);
    // The vector still lists the removed project, so just its last element is used from here.
    CMMOMT* survivor = projects.back();
    survivor->CheckWithOptions();
    for (const CMMMessage& message : survivor->GetMessageList())
    {
        for (const CMMBaseClass* named : {message.GetObject1(), message.GetObject2()})
            ASSERT_TRUE(!named || named->GetProject() == survivor) << message.GetText();
    }
    EXPECT_EQ(FindInconsistency(survivor), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditsTest, testing::Range(1u, 9u));

} // namespace
} // namespace pwk
