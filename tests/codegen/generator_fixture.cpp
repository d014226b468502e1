/*
 * Sets up a project for the generator tests, runs it, and hands back the messages of the run as a
 * list to compare. The constructor's settings and its prompt callback let a run go through without
 * a check and with its files in the sandbox. The Add and Link helpers fill the model, and then
 * Generate or Report starts the run. Both clear old messages first and end in TakeRunMessages, so
 * that a list holds one run only.
 */
#include "codegen/generator_fixture.h"

#include "platform/base/path.h"

#include <cstdlib>
#include <unistd.h>

namespace pwk {

void MakeFullDisk(std::string_view name)
{
    // symlink fails when the path exists, so an earlier file of that name has to go first. On
    // Linux /dev/full opens normally and refuses the data with "no space left", so the error shows
    // when writing and not when opening.
    RemoveFile(SandboxPath(name));
    ASSERT_EQ(symlink("/dev/full", SandboxPath(name).c_str()), 0);
}

GeneratorFixture::GeneratorFixture()
{
    m_project->SetName("Shapes");
    m_project->SetFilePath(SandboxPath("Shapes.omf"));
    m_project->SetCheckBeforeGenerate(false);
    // The stem keeps the proposed name and the extension comes from the prompt: "far.cpp" with the
    // default extension "cpp" gives "far.cpp" in the sandbox.
    m_host.onFilePrompt = [](const FilePrompt& prompt) {
        return SandboxPath(StemOf(prompt.initialName) + '.' + prompt.defaultExtension);
    };
}

CMMClassAttribut* GeneratorFixture::AddAttribute(CMMClass* cls, std::string name, std::string type, std::string value)
{
    CMMClassAttribut* attribute = cls->CreateAttribute(std::move(name), std::move(type));
    attribute->SetDefaultValue(std::move(value));
    return attribute;
}

CMMClassOperation* GeneratorFixture::AddOperation(CMMClass* cls, std::string returnType, std::string name,
                                                  std::string_view signature, std::string body)
{
    CMMClassOperation* operation = cls->CreateOperation(std::move(name), std::move(returnType));
    operation->SetSignature(signature);
    operation->SetBodyCode(std::move(body));
    return operation;
}

CMMClassOperation* GeneratorFixture::OwnOperation(const CMMClass* cls, SelfGenerated kind)
{
    return cls->GetSelfGeneratedState(kind).GetOperation();
}

CMMClassAssociation* GeneratorFixture::Link(AssociationKind kind, CMMClass* first, CMMClass* second)
{
    return m_static->CreateOrderedAssociation("", kind, first, second);
}

CMMClassRole* GeneratorFixture::AddRole(CMMClass* first, CMMClass* second, std::string name, Multiplicity multiplicity)
{
    // Link passes the second class last, so its role is the last one.
    CMMClassRole* role = Link(AssociationKind::NLink, first, second)->GetOwnRoles().Last();
    role->SetName(std::move(name));
    role->SetMultiplicity(multiplicity);
    return role;
}

std::vector<Msg> GeneratorFixture::Generate()
{
    m_project->ClearMessages();
    m_project->GenerateCode();
    return TakeRunMessages();
}

std::vector<Msg> GeneratorFixture::Report(const std::string& path, const std::string& basePath)
{
    m_project->ClearMessages();
    m_project->GenerateReportFile(path, basePath);
    return TakeRunMessages();
}

std::vector<Msg> GeneratorFixture::TakeRunMessages()
{
    // These two hold after aborted and refused runs too, since each run ends here.
    EXPECT_EQ(m_host.openProgressWindows, 0);
    EXPECT_FALSE(m_project->TestAnyStateFlag(kGeneratingCode));

    std::vector<Msg> messages = TakeMessages();
    // Each number that gets as far as the severity test needs a catalogue entry, because the
    // result is dereferenced at once.
    std::erase_if(messages, [](Msg number) {
        return number == Msg::SavingFirst || number == Msg::Saving || number == Msg::SaveComplete ||
               FindCatalogueEntry(number)->severity == Severity::AskUser;
    });
    return messages;
}

} // namespace pwk
