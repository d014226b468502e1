// Up to format 20, generated code reached its database connection under other names.

#include "model/project.h"
#include "model/static/association.h"
#include "model/static/class.h"
#include "platform/base/string_tool.h"

#include <tuple>

namespace pwk {
namespace {

// Each constant is the first format that no longer needs the step, so the tests use less-than:
// format 20 still gets the new names, format 21 does not.
constexpr int kFirstFormatWithConnectOperation = 9;
constexpr int kFirstFormatWithBinaryLinkLayout = 19;
constexpr int kFirstFormatWithNewNames = 21;

constexpr std::string_view kOldClassName = "CDBProcess";
constexpr std::string_view kOldOperationName = "AskForDBProcess";

/// Reports the old names in the texts of one object, for the user to change by hand.
template <class... Subject>
class OldNameReporter
{
public:
    /// The subject is the message's first arguments, which name the object.
    OldNameReporter(const CMMBaseClass* object, Msg message, const Subject&... subject)
        : m_object(object), m_message(message), m_subject(subject...)
    {}

    // A text that holds both names gives two messages, but several occurrences of one name give
    // only one.
    void Scan(std::string_view field, std::string_view text) const
    {
        ScanFor(kOldClassName, field, text);
        ScanFor(kOldOperationName, field, text);
    }

    void ScanFor(std::string_view oldName, std::string_view field, std::string_view text) const
    {
        // This is a case-sensitive search for a substring, so a longer identifier that contains
        // the old name is reported too.
        if (text.find(oldName) == std::string_view::npos)
            return;
        const auto report = [&](const auto&... subject) {
            m_object->ReportMessage(m_message, m_object, nullptr, subject..., oldName, field);
        };
        // Unpacks the subject in front of the old name and the field. For an attribute, the
        // message receives the class name, the attribute name, the old name and the field, in that
        // order.
        std::apply(report, m_subject);
    }

private:
    const CMMBaseClass* m_object;
    Msg m_message;
    // Holds references and no copies, so the subject's arguments must live as long as the
    // reporter.
    std::tuple<const Subject&...> m_subject;
};

// Turns "CDBProcess* p = AskForDBProcess();" into "CDbConnect* p = OpenDbConnect();". Longer
// identifiers that contain an old name are changed as well.
std::string WithNewNames(std::string_view text)
{
    using CStringTool::ReplaceAll;
    return ReplaceAll(ReplaceAll(text, kOldOperationName, "OpenDbConnect"), kOldClassName, "CDbConnect");
}

void RenameConnectOperation(const CMMClass& cls)
{
    // The return type and the empty parameter list must match too, first with the old class name
    // and then with the new one. Other operations of that name keep it, and are reported by their
    // own UpgradeFormat.
    CMMClassOperation* operation = cls.FindOperationBySignature(kOldOperationName, "CDBProcess*", "( )");
    if (!operation)
        operation = cls.FindOperationBySignature(kOldOperationName, "CDbConnect*", "( )");
    if (!operation)
        return;

    operation->SetName("OpenDbConnect");
    operation->SetReturnType("CDbConnect*");
    operation->SetBodyCode(WithNewNames(operation->GetStoredBodyCode()));
    operation->SetInlineCode(WithNewNames(operation->GetInlineCode()));
    operation->SetDescription(WithNewNames(operation->GetDescription()));
    cls.ReportMessage(Msg::OperationUpgraded, operation, nullptr, cls.GetName(), kOldOperationName, cls.GetName(),
                      operation->GetName());
}

} // namespace

// The models are upgraded only when the version rises, but the new version is recorded in every
// case, after the other steps have seen the old one.
void CMMOMT::UpgradeFormat(int oldVersion, int newVersion)
{
    if (oldVersion < newVersion)
    {
        ReportMessage(Msg::UpgradingFormat, this, nullptr, oldVersion, newVersion);
        for (CMMOMTModel* model : GetModels())
            model->UpgradeFormat(oldVersion, newVersion);
    }
    if (oldVersion < kFirstFormatWithNewNames)
    {
        const OldNameReporter reporter(this, Msg::OldNameInProject, m_name);
        reporter.Scan("description", m_description);
        reporter.Scan("pre-text", m_sourcePreText);
        reporter.Scan("post-text", m_sourcePostText);
    }
    m_formatVersion = newVersion;
}

void CMMClass::UpgradeFormat(int oldVersion, int newVersion)
{
    if (oldVersion < kFirstFormatWithConnectOperation && HasRepositoryLinks())
        AddOpenDbConnect();

    if (oldVersion < kFirstFormatWithNewNames)
    {
        // Has to run before the loop over the operations below, or the connect operation would be
        // reported for names that are about to be replaced.
        RenameConnectOperation(*this);
        const OldNameReporter reporter(this, Msg::OldNameInClass, GetName());
        reporter.Scan("description", GetDescription());
        reporter.Scan("pre-text", GetClassPreText());
        reporter.Scan("post-text", GetClassPostText());
        reporter.Scan("attribute pre-text", GetAttributePreText());
        reporter.Scan("attribute post-text", GetAttributePostText());
        reporter.Scan("operation pre-text", GetOperationPreText());
        reporter.Scan("operation post-text", GetOperationPostText());
    }

    for (CMMClassAttribut* attribute : GetAttributeList())
        attribute->UpgradeFormat(oldVersion, newVersion);
    for (CMMClassOperation* operation : GetOperationList())
        operation->UpgradeFormat(oldVersion, newVersion);
}

void CMMClassAttribut::UpgradeFormat(int oldVersion, int)
{
    if (oldVersion >= kFirstFormatWithNewNames)
        return;

    const OldNameReporter reporter(this, Msg::OldNameInAttribute, GetClass()->GetName(), GetName());
    reporter.Scan("description", GetDescription());
    reporter.Scan("pre-text", GetPreText());
    reporter.Scan("post-text", GetPostText());
    // A type can name the class but not the operation, so only the class name is looked for.
    reporter.ScanFor(kOldClassName, "type", GetType());
}

void CMMClassOperation::UpgradeFormat(int oldVersion, int)
{
    if (oldVersion >= kFirstFormatWithNewNames)
        return;

    // The signature is part of the subject, so that messages about overloads can be told apart.
    const OldNameReporter reporter(this, Msg::OldNameInOperation, GetClass()->GetName(), GetName(), GetSignature());
    // The name has to be equal here, unlike in the other fields, where containing the old name is
    // enough.
    if (GetName() == kOldOperationName)
        reporter.ScanFor(kOldOperationName, "name", GetName());
    reporter.Scan("description", GetDescription());
    reporter.Scan("pre-text", GetPreText());
    reporter.Scan("post-text", GetPostText());
    reporter.ScanFor(kOldClassName, "type", GetReturnType());
    reporter.Scan("signature", GetSignature());
    reporter.Scan("body code", GetStoredBodyCode());
    reporter.Scan("inline code", GetInlineCode());
}

void CMMClassAssociation::UpgradeFormat(int oldVersion, int)
{
    if (oldVersion < kFirstFormatWithNewNames)
        OldNameReporter(this, Msg::OldNameInAssociation, GetName()).Scan("description", GetDescription());

    // The diagrams lay such a link out afresh.
    const bool isPlainLink = GetKindCode() == AssociationKind::NLink || GetKindCode() == AssociationKind::Aggregation;
    // This limit is separate from the one for names: an association of format 18 is scanned and
    // may lose its layout, while one of format 20 is only scanned. Links with other than two roles
    // keep their graphic data.
    if (oldVersion < kFirstFormatWithBinaryLinkLayout && isPlainLink && CountRoles() == 2)
        ClearGraphicInfo();
}

} // namespace pwk
