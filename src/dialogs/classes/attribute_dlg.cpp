/*
 * Builds the property dialog of one class attribute: three pages between a name field and a
 * description. Fields that can be edited are bound to a getter and a setter of the attribute, and
 * Store() lists them by id for writing back. The derived mark and the repository fields are only
 * shown, so they have no setter and no place in that list.
 */
#include "dialogs/classes/attribute_dlg.h"

#include "model/static/class.h"

namespace pwk {

CAttributeDlg::CAttributeDlg()
{
    using namespace controls;
    using A = CMMClassAttribut;

    Page general{"General", 322};
    general.controls = {
        TypeCombo(Type, "&Type").Bind(&A::GetType, &A::SetType),
        Edit(DefaultValue, "D&efault").Bind(&A::GetDefaultValue, &A::SetDefaultValue),
        Row({
            AccessChoice(AccessLevel, "Acc&ess").Bind(&A::GetAccess, &A::SetAccess),
            Check(Static, "&Static").Bind(&A::IsStatic, &A::SetStatic),
            Label(Derived).Shows([this] { return Edited<A>().IsDerived() ? "derived" : ""; }),
            Stretch(),
        }),
    };

    // The accessor button here does not go through Store(): it calls the owning class directly
    // with the edited attribute.
    Page implement{"Implement", 383};
    implement.controls = {Row({
        Column({
            Code(PreText, "P&re-text").Bind(&A::GetPreText, &A::SetPreText),
            Code(PostText, "P&ost-text").Bind(&A::GetPostText, &A::SetPostText),
        }),
        Column({
            Check(GenerateDump, "Generate &Dump").Bind(&A::GetGenerateDump, &A::SetGenerateDump),
            Check(GenerateInitialisation, "Generate &Initialization")
                .Bind(&A::GetGenerateInitialisation, &A::SetGenerateInitialisation),
            Check(GenerateSerialize, "Generate &Serialize").Bind(&A::GetGenerateSerialize, &A::SetGenerateSerialize),
            Button(AddAccessors, "&Add Access.",
                   [this] { GetMemberClass()->CreateAccessors(&Edited<A>(), kBothAccessors); }),
        }),
    })};

    Page repository{"Repository", 152};
    repository.controls = {
        Edit(DatabaseName, "D&b. name").Shows(&A::GetDatabaseName).ReadOnly(),
        Edit(TableName, "&Tab. name").Shows(&A::GetTableName).ReadOnly(),
        Edit(ColumnName, "C&ol. name").Shows(&A::GetColumnName).ReadOnly(),
        Edit(ColumnType, "Col. t&ype").Shows(&A::GetColumnType).ReadOnly(),
    };

    BuildFrame({
        .header = {Edit(Name, "&Name").Bind(&A::GetName, &A::SetName).Validate(FieldRule::ObjectName)},
        .pages = {general, implement, repository},
        .footer = {Text(Description, "&Description").Bind(&A::GetDescription, &A::SetDescription)},
        .openParent = [this] { OpenClassDialog(); },
    });
}

CMMClass* CAttributeDlg::GetMemberClass() const
{
    // Asked of the edited attribute at each call, so no class pointer is kept that could go stale.
    return Edited<CMMClassAttribut>().GetClass();
}

bool CAttributeDlg::Store()
{
    // These are the eleven fields bound with a setter in the constructor; the two lists must be
    // kept in step.
    StoreDirty({Static, AccessLevel, DefaultValue, Type, Name, Description, PostText, PreText, GenerateDump,
                GenerateInitialisation, GenerateSerialize});
    return true;
}

} // namespace pwk
