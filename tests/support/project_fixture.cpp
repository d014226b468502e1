/*
 * Gives tests a quiet project and turns its message list into plain vectors that expectations can
 * compare. NewProject prepares the fixture's own project as well as further ones, so they start
 * alike. The Take methods copy the messages and then clear them.
 */
#include "support/project_fixture.h"

#include <ostream>

namespace pwk {

std::vector<Msg> MessageNumbers(const CMMOMT* project)
{
    std::vector<Msg> numbers;
    for (const CMMMessage& message : project->GetMessageList())
        numbers.push_back(message.GetNumber());
    return numbers;
}

std::vector<std::string> MessageTexts(const CMMOMT* project)
{
    std::vector<std::string> texts;
    for (const CMMMessage& message : project->GetMessageList())
        texts.push_back(message.GetText());
    return texts;
}

void PrintTo(Msg number, std::ostream* out)
{
    *out << static_cast<std::uint32_t>(number);
    if (const CatalogueEntry* entry = FindCatalogueEntry(number))
        *out << " \"" << entry->text << '"';
}

// The members rely on their declaration order: m_root must exist before NewProject runs, and
// m_project before its two models are fetched.
ProjectFixture::ProjectFixture()
    : m_project(NewProject()), m_static(m_project->GetStaticModel()), m_dynamic(m_project->GetDynamicModel())
{}

CMMOMT* ProjectFixture::NewProject()
{
    CMMOMT* project = m_root.NewProject();
    project->SetMessageListLength(10000);
    // Wipes what creating the project reported or changed, so that a test sees just its own
    // effects.
    project->ClearMessages();
    project->ResetMessageFlags();
    project->ClearModified();
    return project;
}

CMMSystem* ProjectFixture::EnterNewSystem(CMMOMTModel* model, std::string name)
{
    CMMSystem* system = model->NewSystem(std::move(name));
    model->SetCurrentSystem(system);
    return system;
}

std::vector<Msg> ProjectFixture::TakeMessages()
{
    std::vector<Msg> numbers = MessageNumbers(m_project);
    m_project->ClearMessages();
    return numbers;
}

// Shares one list with TakeMessages, so calling both in a row leaves the second with nothing.
std::vector<std::string> ProjectFixture::TakeMessageTexts()
{
    std::vector<std::string> texts = MessageTexts(m_project);
    m_project->ClearMessages();
    return texts;
}

} // namespace pwk
