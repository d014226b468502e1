#pragma once

#include "harness/commands.h"
#include "harness/sandbox.h"
#include "platform/base/file.h"
#include "support/project_fixture.h"

#include <string>
#include <vector>

namespace pwk {

/// Makes a file in the sandbox to which every write fails.
void MakeFullDisk(std::string_view name);

/// A project "Shapes" that is not checked before a run, and a user who takes every proposed file name.
class GeneratorFixture : public ProjectFixture
{
protected:
    using Kind = CMMOMT::CodeGenerationKind;
    using FileMode = CMMOMT::FileGenerationMode;

    GeneratorFixture();

    static CMMClassAttribut* AddAttribute(CMMClass* cls, std::string name, std::string type, std::string value);
    static CMMClassOperation* AddOperation(CMMClass* cls, std::string returnType, std::string name,
                                           std::string_view signature, std::string body);
    static CMMClassOperation* OwnOperation(const CMMClass* cls, SelfGenerated kind);
    CMMClassAssociation* Link(AssociationKind kind, CMMClass* first, CMMClass* second);
    /// Links the classes, and answers the role of the second.
    CMMClassRole* AddRole(CMMClass* first, CMMClass* second, std::string name, Multiplicity multiplicity);

    // These answer the run's messages, without those about saving and about file prompts.
    std::vector<Msg> Generate();
    std::vector<Msg> Report(const std::string& path, const std::string& basePath = {});

private:
    std::vector<Msg> TakeRunMessages();
};

} // namespace pwk
