/*
 * Makes the choices and builds the small pieces of text on which a class's declaration and
 * definitions must agree. Operations are split into a leading group and the rest by access, and
 * callers pass the first list to the second function so that each operation is written once.
 */
#include "codegen/class_text.h"

#include "codegen/cpp_text.h"
#include "codegen/output_file.h"
#include "model/project.h"
#include "model/static/class.h"

#include <algorithm>

namespace pwk {

bool UsesSerialMacros(const CMMOMT& project)
{
    return project.GetGenerateType() == CMMOMT::CodeGenerationKind::VisualCppNoTemplate;
}

const std::string& BaseClassName(const CMMClass& cls)
{
    // Both results have to be references to strings that the model keeps. If either were a
    // temporary, the returned reference would dangle.
    const auto ancestors = cls.CollectDirectAncestors();
    return ancestors.empty() ? cls.GetProject()->GetDefRootClass() : ancestors.front()->GetName();
}

std::vector<CMMClassOperation*> LeadingOperations(const CMMClass& cls)
{
    std::vector<CMMClassOperation*> operations;
    const auto add = [&](SelfGenerated kind) {
        // A kind without an operation is skipped, so the list holds no null pointers.
        if (CMMClassOperation* operation = cls.GetSelfGeneratedState(kind).GetOperation())
            operations.push_back(operation);
    };
    add(SelfGenerated::Constructor);
    add(SelfGenerated::Destructor);
    // When this test fails, a Serialize or Dump operation in the class's list is treated like any
    // other, under its own access.
    if (UsesSerialMacros(*cls.GetProject()) && !cls.GetAttributeList().empty())
    {
        add(SelfGenerated::Serialize);
        add(SelfGenerated::Dump);
    }
    return operations;
}

std::vector<CMMClassOperation*> OtherOperations(const CMMClass& cls, Access access,
                                                const std::vector<CMMClassOperation*>& leading)
{
    std::vector<CMMClassOperation*> operations;
    for (CMMClassOperation* operation : cls.GetOperationList())
    {
        // Compares pointers, not names, so an overload of a leading operation is still included.
        if (operation->GetAccess() == access && std::ranges::find(leading, operation) == leading.end())
            operations.push_back(operation);
    }
    return operations;
}

std::string Framed(std::string_view before, std::string_view text, std::string_view after)
{
    return text.empty() ? std::string() : std::string(before).append(text).append(after);
}

std::string DescriptionComment(const CMMObject& object, std::string_view indent)
{
    // The comment block starts with a line feed but does not end in one: "a" with a tab as indent
    // becomes a line feed, a tab, "// a" and the line feed added here.
    return object.GetDescription().empty() ? std::string() : CommentBlock(object.GetDescription(), indent) + '\n';
}

void WriteClassBanner(COutputFile& file, const CMMClass& cls)
{
    file.PutText(kRule, "// ++class: ", cls.GetName());
    if (!cls.GetDescription().empty())
        file.PutText(CommentBlock(cls.GetDescription(), ""));
    file.PutText(kRule);
}

} // namespace pwk
