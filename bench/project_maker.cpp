/*
 * Builds the large project that the benchmarks measure, straight through the static model. One
 * pass over the class numbers opens a system when one is due, creates the class, links it to
 * earlier ones and gives it members. A class joins the list of finished ones last, so its links
 * find just the classes before it.
 */
#include "project_maker.h"

#include "model/project.h"
#include "model/static/static_model.h"

#include <fmt/format.h>

#include <limits>

namespace pwk {

namespace {

void AddMembers(CMMClass* made, int number)
{
    for (int i = 0; i < kMembersPerClass; ++i)
    {
        const std::string attribute = fmt::format("m_value{}_{}", number, i);
        made->CreateAttribute(attribute)->SetDefaultValue("0");
        CMMClassOperation* operation = made->CreateOperation(fmt::format("Compute{}", i), "int");
        operation->SetSignature("(int factor)");
        operation->SetBodyCode(fmt::format("return {} * factor;", attribute));
    }
}

} // namespace

void FillProject(CMMOMT* project, int classCount)
{
    constexpr std::int32_t kNever = std::numeric_limits<std::int32_t>::max();
    project->SetAutosaveInterval(kNever);
    project->SetAutosaveCountdown(kNever);

    CMMOMTStatic* model = project->GetStaticModel();
    std::vector<CMMClass*> classes;
    for (int i = 0; i < classCount; ++i)
    {
        if (i % kClassesPerSystem == 0)
            model->SetCurrentSystem(model->NewSystem(fmt::format("System{}", i / kClassesPerSystem)));

        CMMClass* made = model->CreateClass(fmt::format("Class{}", i));
        made->SetDescription("One of many classes made to measure the program.");
        if (i > 0)
        {
            // Class1 to Class4 get Class0 as ancestor, Class5 to Class8 get Class1. The index is
            // below i, so the ancestor is already in the list.
            CMMClass* ancestor = classes[std::size_t((i - 1) / kSubclassesPerClass)];
            model->CreateOrderedAssociation({}, AssociationKind::Inheritance, ancestor, made);
        }
        // Class0 has no class before it and is associated with itself.
        model->CreateOrderedAssociation(fmt::format("Uses{}", i), AssociationKind::NLink, made,
                                        i > 0 ? classes.back() : made);
        AddMembers(made, i);
        classes.push_back(made);
    }
}

} // namespace pwk
