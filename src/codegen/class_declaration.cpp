/*
 * Writes the C++ declaration of one model class as a single run of text appended to the output
 * file. GenerateHeader drives it: it refreshes the self-generated operations, then writes the
 * banner, base list, friends, associations, attributes and operations, and the order of these
 * calls is the order in the finished header. The helpers read the model and keep no state between
 * them, apart from the name map used while the associations are written. The one thing they change
 * in the model is the header mark of each operation they write.
 */
#include "codegen/class_declaration.h"

#include "codegen/class_text.h"
#include "codegen/cpp_text.h"
#include "codegen/output_file.h"
#include "codegen/unique_name_map.h"
#include "model/project.h"
#include "model/static/static_model.h"

namespace pwk {
namespace {

// Both classes must be directly related by inheritance, as the first association found is
// dereferenced without a test. The callers ensure this by taking the relative from the direct
// ancestors or descendants.
const CMMClassAssociation& InheritanceBetween(const CMMClass& cls, const CMMClass* relative)
{
    return *cls.GetStaticModel()->CollectAssociationsBetween(&cls, relative, AssociationKind::Inheritance).front();
}

void WriteBaseList(COutputFile& file, const CMMClass& cls)
{
    const auto ancestors = cls.CollectDirectAncestors();
    // The caller has already written the colon after the class name, so a class without ancestors
    // still needs a base here.
    if (ancestors.empty())
        file.PutText("public ", cls.GetProject()->GetDefRootClass());
    for (const CMMClass* ancestor : ancestors)
    {
        // The access is read from the inheriting class's own end of each association, so one class
        // can have a list such as "public A, private B".
        const CMMClassRole* ownRole = InheritanceBetween(cls, ancestor).CollectRolesOfClass(&cls).front();
        file.PutText(ancestor == ancestors.front() ? "" : ", ", ownRole->GetAccessText(), " ", ancestor->GetName());
    }
}

void WriteFriends(COutputFile& file, const CMMClass& cls)
{
    const auto descendants = cls.CollectDirectDescendants();
    if (descendants.empty())
        return;
    // The heading depends only on there being a descendant, so it appears even when none passes
    // the access test below.
    file.PutText("\t// Friends\n");
    for (const CMMClass* descendant : descendants)
    {
        // The arguments are swapped compared with the base list: here the descendant is the
        // inheriting class and this class is the relative.
        if (InheritanceBetween(*descendant, &cls).GetFirstRole()->GetAccess() == Access::Public)
            file.PutText("\tfriend class ", descendant->GetName(), ";\n");
    }
    file.PutText("\n");
}

/// What follows the class's name in the type that holds the objects at this end. Nothing when no member does.
std::optional<std::string_view> ContainerSuffix(const CMMClassRole& role)
{
    // For other kinds of association the caller still writes the qualifiers, but no pointer
    // member.
    const AssociationKind kind = role.GetAssociation()->GetKindCode();
    if (kind != AssociationKind::NLink && kind != AssociationKind::Aggregation)
        return std::nullopt;

    // An empty suffix is not the same as no value. Multiplicity One without qualifiers gives "", a
    // plain pointer to the class; with a qualifier it gives "Dict", and Many without one gives
    // "List".
    const bool qualified = !role.GetQualifierList().empty();
    switch (role.GetMultiplicity())
    {
    case Multiplicity::One:
    case Multiplicity::ZeroOrOne: return qualified ? "Dict" : "";
    case Multiplicity::Many:
    case Multiplicity::OneOrMore: return qualified ? "Dict" : "List";
    case Multiplicity::Specified:
        // A specified multiplicity yields a member only for a qualified NLink. Otherwise it ends
        // like an unset one, with no value.
        if (qualified && kind == AssociationKind::NLink)
            return "Dict";
        break;
    case Multiplicity::Unset: break;
    }
    return std::nullopt;
}

// For class Order, role name "lines", multiplicity Many and no qualifiers, the type is
// "OrderList*" and the name put to the map is "mlpOrderlinesList".
void GenerateRoleMember(COutputFile& file, const CMMClassRole& role, CUniqueNameMap& names)
{
    if (!role.GetQualifierList().empty())
        file.PutText("\n");
    for (const CMMClassQualifier* qualifier : role.GetQualifierList())
        file.PutText("\t\t", qualifier->GetType(), "\t\t", names.Register(qualifier->GetName()), ";\t\t// Qualifier\n");

    if (const auto suffix = ContainerSuffix(role))
    {
        const std::string& type = role.GetClass()->GetName();
        const std::string name = names.Register(("mlp" + type + role.GetName()).append(*suffix));
        file.PutText("\t\t", type, *suffix, "*\t\t", name, ";");
        // The role name stands at the end of a line comment, where a trailing backslash would pull
        // the next member into the comment.
        file.PutText(Framed("\t\t// Association Role: ", WithoutLineSplices(role.GetName()), ""), "\n");
    }
}

// Members are made from the roles of the classes at the other ends, because a member points away
// from its own class. A role counts only if it is declared in this class.
void GenerateRoleMembers(COutputFile& file, const CMMClassAssociation& association, const CMMClass& cls,
                         CUniqueNameMap& names)
{
    for (const CMMClass* other : association.CollectOtherClasses(&cls))
    {
        for (const CMMClassRole* role : association.CollectRolesOfClass(other))
        {
            if (role->IsDeclaredInClass(&cls))
                GenerateRoleMember(file, *role, names);
        }
    }
}

void WriteAssociations(COutputFile& file, const CMMClass& cls)
{
    // One map takes the names from all associations, since they all become members of the same
    // class.
    CUniqueNameMap names(*cls.GetOwner());
    file.PutText("\t// Associations\n");
    for (const CMMClassRole* ownRole : cls.GetRoleList())
    {
        // Inheritance is left out here because the base list has already expressed it.
        if (const CMMClassAssociation* association = ownRole->GetAssociation(); !association->IsInheritance())
            GenerateRoleMembers(file, *association, cls, names);
    }
    file.PutText("\n\n");
}

void GenerateDeclaration(COutputFile& file, const CMMClassAttribut& attribute)
{
    file.PutText(Framed("\t", attribute.GetPreText(), "\n"), DescriptionComment(attribute, "\t\t"));
    // The blanks are as wide as "static ", which keeps the types in one column. No default value
    // is written here; that of a static attribute goes into its definition in the source file.
    file.PutText("\t\t", attribute.IsStatic() ? "static " : "       ");
    file.PutText(Declarator(attribute.GetType(), attribute.GetName()), ";\n");
    file.PutText(Framed("\t", attribute.GetPostText(), "\n"));
}

void WriteAttributes(COutputFile& file, const CMMClass& cls)
{
    file.PutText("\t// Attributes\n", Framed("\t", cls.GetAttributePreText(), "\n"));
    // Each label is written even if no attribute has that access. Within a section the attributes
    // keep their list order.
    for (const auto& [access, label] : kAccessSections)
    {
        file.PutText("\n\t", label, "\n");
        for (const CMMClassAttribut* attribute : cls.GetAttributeList())
        {
            if (attribute->GetAccess() == access)
                GenerateDeclaration(file, *attribute);
        }
    }
    file.PutText("\n\n", Framed("\t", cls.GetAttributePostText(), "\n"));
}

void WritePrototype(COutputFile& file, const CMMClassOperation& operation)
{
    const std::string& name = operation.GetName();
    const std::string_view signature = operation.GetHeaderSignature();
    if (operation.IsMacro())
    {
        // A macro gets no semicolon or return type: its name and signature stand alone in the
        // class for the preprocessor to expand.
        file.PutText("\t\t// use \"", name, "\" macro definition\n\t\t\t", name, signature, "\n");
    }
    else if (operation.IsFriend())
    {
        // A friend is no member, so it is never virtual or const, and only its definition may have default arguments.
        file.PutText("friend \t", operation.GetReturnType(), "\t\t", name, WithoutDefaultArguments(signature), ";\n");
    }
    else
    {
        file.PutText(operation.IsStatic() ? "static " : "", operation.IsVirtual() ? "virtual " : "");
        file.PutText("\t", operation.GetReturnType(), "\t\t", name, signature);
        file.PutText(operation.IsConst() ? " const " : "", operation.IsAbstract() ? " =0 " : "", ";\n");
    }
}

void GenerateDeclarations(COutputFile& file, const std::vector<CMMClassOperation*>& operations)
{
    for (CMMClassOperation* operation : operations)
    {
        // This mark stands for the declaration only; the definition sets a source mark of its own.
        operation->SetHeaderMark(true);
        file.PutText(Framed("\t", operation->GetPreText(), "\n"), DescriptionComment(*operation, "\t\t"), "\t\t");
        WritePrototype(file, *operation);
        file.PutText(Framed("\t", operation->GetPostText(), "\n"));
    }
}

void WriteOperations(COutputFile& file, const CMMClass& cls)
{
    // The leading operations are written under "public:" whatever their own access. The same list
    // is passed on for each section, so that none of them is declared a second time.
    const auto leading = LeadingOperations(cls);
    file.PutText("\n\t// Operations\n", Framed("\t", cls.GetOperationPreText(), "\n"));
    for (const auto& [access, label] : kAccessSections)
    {
        file.PutText("\n\t", label, "\n");
        if (access == Access::Public)
            GenerateDeclarations(file, leading);
        GenerateDeclarations(file, OtherOperations(cls, access, leading));
    }
    file.PutText("\n\n", Framed("\t", cls.GetOperationPostText(), "\n"));
}

} // namespace

void GenerateHeader(COutputFile& file, CMMClass& cls)
{
    // The message is given here only. GenerateSource returns silently for such a class.
    if (!cls.GetGenerateCode())
        return cls.ReportMessage(Msg::ClassNotGenerated, &cls, nullptr, cls.GetName());

    // Also gives a constructor or destructor that was renamed by hand its name back.
    cls.RegenerateSelfGenerated();
    WriteClassBanner(file, cls);
    file.PutText("\n", Framed("", cls.GetClassPreText(), "\n\n"), "class ", cls.GetName(), " : ");
    WriteBaseList(file, cls);
    file.PutText("\n{\n");
    WriteFriends(file, cls);
    if (UsesSerialMacros(*cls.GetProject()))
        file.PutText("\tDECLARE_SERIAL(", cls.GetName(), ")\n\n");
    // No access label has been written yet, so in a class without the macro the association
    // members are private.
    WriteAssociations(file, cls);
    WriteAttributes(file, cls);
    WriteOperations(file, cls);
    file.PutText("\n};\n", Framed("", cls.GetClassPostText(), "\n"), "\n");
}

} // namespace pwk
