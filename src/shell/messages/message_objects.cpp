/*
 * Leads from a message to what it is about. The message number and the kind of object pick a page
 * and a control from the tables, and the object's type picks the dialog to open there. The first
 * object's dialog is opened before the second's, and files named by the number come last. A
 * missing object or an unhandled type opens nothing.
 */
#include "shell/messages/message_objects.h"

#include "dialogs/dialog_manager.h"
#include "dialogs/pwk_dlg.h"
#include "model/dynamic/event.h"
#include "model/dynamic/state.h"
#include "model/project.h"
#include "model/static/association.h"
#include "model/static/attribute.h"
#include "model/static/class.h"
#include "model/static/operation.h"
#include "model/static/static_model.h"
#include "workbench/workbench.h"

#include <algorithm>
#include <span>

namespace pwk {

namespace {

// Where in a dialog a message points. An entry with only a control leaves the page to be found
// from it, while one with control 0 and a page names just the page.
struct Field
{
    Msg number;
    int control = 0;
    int page = kPageOfControl;
};

// Searched for each object whatever its type, and before the table of its kind, so a number listed
// here hides an entry for the same number there.
constexpr Field kFieldsOfAnyObject[] = {
    {Msg::NoGenerationOption, 1013}, {Msg::GeneratorNotImplemented, 1013},
    {Msg::UnknownGenerator, 1013},   {Msg::GenerationStoppedByCheck, 0, 1},
    {Msg::CheckStart, 0, 1},         {Msg::CheckComplete, 0, 1},
    {Msg::WritingClassHeader, 1247}, {Msg::WritingClassSource, 1248},
    {Msg::EmptyDescription, 1141},
};

constexpr Field kAttributeFields[] = {
    {Msg::CreatingLinkedAttribute, 1087}, {Msg::LinkingAttribute, 1087},  {Msg::ChangingAttributeLink, 1087},
    {Msg::UnlinkingAttribute, 1087},      {Msg::ColumnNameChanged, 1087}, {Msg::NoDefaultValue, 1143},
    {Msg::DatabaseNameChanged, 1088},     {Msg::TableNameChanged, 1086},  {Msg::ColumnTypeChanged, 1089},
};

constexpr Field kOperationFields[] = {
    {Msg::CreatingLinkedOperation, 1244},
    {Msg::LinkingOperation, 1244},
    {Msg::ChangingOperationLink, 1244},
    {Msg::UnlinkingOperation, 1244},
    {Msg::AbstractCodeNotGenerated, 1020},
    {Msg::AbstractHasCode, 1020},
    {Msg::AbstractOperationLeft, 1020},
    {Msg::MacroCodeNotGenerated, 1023},
    {Msg::MacroHasCode, 1023},
    {Msg::BadSignature, 1139},
    {Msg::EmptySignature, 1139},
};

template <class Kind>
bool Is(const CMMBaseClass* object)
{
    return dynamic_cast<const Kind*>(object) != nullptr;
}

// Chooses the table by the object's type, since the same number may concern two objects of
// different kinds. Msg::BadSignature gives control 1139 for an operation, but for a class only the
// general table is searched and no control is found.
Field FindField(Msg number, const CMMBaseClass* object)
{
    std::span<const Field> ofKind;
    if (Is<CMMClassAttribut>(object))
        ofKind = kAttributeFields;
    else if (Is<CMMClassOperation>(object))
        ofKind = kOperationFields;

    for (const std::span<const Field> fields : {std::span<const Field>(kFieldsOfAnyObject), ofKind})
    {
        if (const auto found = std::ranges::find(fields, number, &Field::number); found != fields.end())
            return *found;
    }
    // Leaves control 0 and the default page, so the dialog still opens, though at no particular
    // field.
    return {number};
}

// Finds the owner by searching the constraint lists of the classes and then of the associations.
// The result is null when none of them holds the constraint.
CMMBaseClass* FindConstrainedObject(const CMMConstraint* constraint)
{
    const CMMOMTStatic* model = constraint->GetProject()->GetStaticModel();
    const auto holdsIt = [constraint](const CMMStaticObject* object) {
        return object->GetConstraintList().Contains(constraint);
    };
    if (CMMClass* constrained = model->GetClassList().FindIf(holdsIt))
        return constrained;
    return model->GetAssociationList().FindIf(holdsIt);
}

// Returns the dialog that the caller may attach before opening another. A null result does not
// mean that nothing opened: the ordinary association dialog yields none. A null object is fine,
// since each dynamic_cast then gives null and the end is reached.
CPwkDlg* EditMessageObject(CMMBaseClass* object, Msg number)
{
    CDialogManager& dialogs = GetWorkbench().GetDialogManager();
    const Field field = FindField(number, object);
    // Accepts null because the search for a constraint's owner can fail.
    const auto open = [&](DialogKey key, CMMBaseClass* edited) {
        return edited ? dialogs.OpenDialog(key, edited, field.page, field.control) : nullptr;
    };

    if (Is<CMMClass>(object))
        return open(DialogKey::Class, object);
    if (Is<CMMClassAttribut>(object))
        return open(DialogKey::Attribute, object);
    if (Is<CMMState>(object))
        return open(DialogKey::State, object);
    if (Is<CMMEvent>(object))
        return open(DialogKey::Event, object);
    if (Is<CMMClassOperation>(object))
    {
        CPwkDlg* dialog = open(DialogKey::Operation, object);
        // For this number the code dialog is opened on top of the operation's, and it is the one
        // that the caller gets.
        return number == Msg::RepositoryCodeRemains ? open(DialogKey::Code, object) : dialog;
    }
    if (auto* association = dynamic_cast<CMMClassAssociation*>(object))
    {
        // A constraint link has a dialog of its own, to which the pages and controls of the tables
        // are not applied.
        if (association->GetKind() == AssociationKind::ConstraintLink)
            return dialogs.OpenDialog(DialogKey::Constraint, association, 0, 0);
        dialogs.OpenAssociationDialog(association, field.page, field.control);
        return nullptr;
    }
    if (Is<CMMOMT>(object))
        return dialogs.OpenProjectDialog(DialogKey::Project, field.page, field.control);
    if (auto* system = dynamic_cast<CMMSystem*>(object))
        return dialogs.OpenSystemDialog(DialogKey::System, system, field.page, field.control);
    if (const auto* constraint = dynamic_cast<CMMConstraint*>(object))
        return open(DialogKey::Constraint, FindConstrainedObject(constraint));
    return nullptr;
}

// Picks the paths by number alone, except that the class messages also need a class as their first
// object. Numbers not handled here give an empty list, so no file is opened.
std::vector<std::string> ListNamedFiles(const CMMMessage& message, const CMMOMT& project)
{
    const Msg number = message.GetNumber();
    const auto* generated = dynamic_cast<CMMClass*>(message.GetObject1());
    if (number == Msg::WritingCommonHeader)
        return {project.GetHeaderFilePath()};
    if (number == Msg::WritingClassHeader && generated)
        return {generated->GetHeaderFilePath()};
    if (number == Msg::WritingClassSource && generated)
        return {generated->GetSourceFilePath()};
    // Only in the mode with one file for the whole project does the start message stand for a
    // definite pair of files.
    if (number == Msg::GenerationStartWithFiles && project.GetGenerateFile() == CMMOMT::FileGenerationMode::OneFile)
        return {project.GetHeaderFilePath(), project.GetSourceFilePath()};
    return {};
}

} // namespace

void OpenMessageObjects(const CMMMessage& message, CMMOMT& project)
{
    CPwkDlg* first = EditMessageObject(message.GetObject1(), message.GetNumber());
    if (CMMBaseClass* second = message.GetObject2())
    {
        // Otherwise the second object could take the first one's dialog.
        if (first)
            first->SetAttached(true);
        // The same number is looked up again for the second object, whose type may lead to another
        // field.
        EditMessageObject(second, message.GetNumber());
    }
    for (const std::string& path : ListNamedFiles(message, project))
        GetWorkbench().GetDialogManager().OpenFileInEditor(path);
}

} // namespace pwk
