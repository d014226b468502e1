/*
 * Keeps two static tables, one of project options and one of check boxes, and moves the defaults
 * of new projects between the profile and its callers. An option wraps a getter and a setter of
 * CMMOMT, so callers can loop over the options without knowing the property types. The check mask
 * travels apart from them, as two 16-bit halves under two keys. The returned spans stay valid
 * because the tables are static.
 */
#include "dialogs/project/project_options.h"

#include "dialogs/project/project_dlg.h"
#include "model/project.h"
#include "platform/base/profile.h"

namespace pwk {

namespace {

constexpr const char* kHighChecksKey = "AskedChecksUp";
constexpr const char* kLowChecksKey = "AskedChecksDown";
constexpr int kHalfBits = 16;
constexpr std::uint32_t kHalfMask = 0xffff;

// The order matters: object checks come first, rule checks after them. A bit must lie between 0
// and 31, since GetFlag shifts 1u by it; Class, bit 31, gives 0x80000000.
constexpr CheckBox kChecks[] = {
    {1208, "Project", 24},
    {1210, "System", 25},
    {1211, "Static model", 23},
    {1194, "Class", 31},
    {1195, "Attribut", 30},
    {1196, "Operation", 29},
    {1197, "Association", 28},
    {1198, "Qualifier", 27},
    {1199, "Constraint", 26},
    {1212, "Dynamic model", 22},
    {1213, "State", 19},
    {1214, "Event", 20},
    {1200, "Description", 0},
    {1201, "Value", 1},
    {1202, "Orphan", 2},
    {1203, "Empty", 3},
    {1204, "Shadowing", 4},
    {1207, "Pure completeness", 5},
    {1209, "Multiple Overload", 6},
    {1246, "VELT Repository", 7},
    {1216, "Release", 12},
};
// Project to Event are rows 0 to 11, and Description is row 12. Adding or removing an object check
// must change this number too.
constexpr std::size_t kObjectCheckCount = 12;

// Strings stay strings; a property of another type travels as int and is cast back to the getter's
// type before the setter runs. The setter throws std::bad_variant_access when the value holds the
// wrong alternative.
template <class Get, class Set>
ProjectOption Option(ControlId control, Get get, Set set, const char* key = nullptr, FieldValue fallback = {})
{
    using Value = std::remove_cvref_t<std::invoke_result_t<Get, const CMMOMT&>>;
    using Field = std::conditional_t<std::is_same_v<Value, std::string>, std::string, int>;
    return {
        control, [get](const CMMOMT& project) { return static_cast<Field>((project.*get)()); },
        [set](CMMOMT& project, const FieldValue& value) { (project.*set)(static_cast<Value>(std::get<Field>(value))); },
        key, std::move(fallback)};
}

} // namespace

std::span<const ProjectOption> GetProjectOptions()
{
    using enum CProjectDlg::Id;
    using P = CMMOMT;
    // Built on the first call. The two file paths and the two texts have no key, so they have no
    // default in the profile.
    static const ProjectOption options[] = {
        Option(Name, &P::GetName, &P::SetName, "Name", "Default"),
        Option(Description, &P::GetDescription, &P::SetDescription, "Description"),
        Option(FileMode, &P::GetGenerateFile, &P::SetGenerateFile, "GenerateFile", 1),
        Option(Generator, &P::GetGenerateType, &P::SetGenerateType, "GenerateType", 4),
        Option(SourceFile, &P::GetSourceFilePath, &P::SetSourceFilePath),
        Option(HeaderFile, &P::GetHeaderFilePath, &P::SetHeaderFilePath),
        Option(RootClass, &P::GetDefRootClass, &P::SetDefaultBaseClass, "DefRootClass", "CObject"),
        Option(ErrorThreshold, &P::GetErrorThreshold, &P::SetErrorThreshold, "ErrorThreshold", 16),
        Option(MessageListLength, &P::GetMessageListLength, &P::SetMessageListLength, "MessageListLength", 30),
        Option(InlineGlobal, &P::GetGenInlineGlobal, &P::SetGenInlineGlobal, "GenInlineGlobal", 0),
        Option(ArgumentList, &P::GetArgumentList, &P::SetDefaultArgumentList, "ArgumentList", "int"),
        Option(InlineOperation, &P::GetGenInlineOperation, &P::SetGenInlineOperation, "GenInlineOperation", 0),
        Option(AttributeType, &P::GetTypeAttribute, &P::SetDefaultAttributeType, "TypeAttribute", "int"),
        Option(OperationType, &P::GetTypeOperation, &P::SetDefaultReturnType, "TypeOperation", "void"),
        Option(AttributeAccess, &P::GetAttributeAccess, &P::SetAttributeAccess, "AttributeAccess", 1),
        Option(OperationAccess, &P::GetOperationAccess, &P::SetOperationAccess, "OperationAccess", 0),
        Option(AllowShadowing, &P::GetAllowInheritShadowing, &P::SetAllowInheritShadowing, "AllowInheritShadowing", 0),
        Option(AskBeforeGenerate, &P::GetAskBeforeGenerate, &P::SetAskBeforeGenerate, "AskBeforeGenerate", 1),
        Option(CheckBeforeGenerate, &P::GetCheckBeforeGenerate, &P::SetCheckBeforeGenerate, "CheckBeforeGenerate", 1),
        Option(StopWhenCheckFails, &P::GetNoGenerationWhenCheckFail, &P::SetNoGenerationWhenCheckFail,
               "NoGenerationWhenCheckFail", 1),
        Option(PreText, &P::GetSourcePreText, &P::SetSourcePreText),
        Option(PostText, &P::GetSourcePostText, &P::SetSourcePostText),
        Option(GenerateAccessors, &P::GetGenerateAccessor, &P::SetGenerateAccessor, "Generate Accessor", 0),
        Option(GenerateSerialize, &P::GetGenerateAttributeSerialize, &P::SetGenerateAttributeSerialize,
               "Generate Attribute Serialize", 0),
        Option(GenerateDump, &P::GetGenerateAttributeDump, &P::SetGenerateAttributeDump, "Generate Attribute Dump", 1),
        Option(GenerateInitialisation, &P::GetGenerateAttributeInit, &P::SetGenerateAttributeInit,
               "Generate Attribute Initialisation", 1),
        Option(RtfBaseFile, &P::GetRtfBaseFileName, &P::SetRtfBaseFileName, "RTF base file name"),
        Option(RtfOutputFile, &P::GetRtfFileName, &P::SetRtfFileName, "RTF file name"),
    };
    return options;
}

// The fallback's type decides how the key is read: DefRootClass, with "CObject", is read as text,
// and ErrorThreshold, with 16, as a number.
FieldValue ProjectOption::ReadDefault(const Profile& profile) const
{
    if (!key)
        return fallback;
    if (const auto* text = std::get_if<std::string>(&fallback))
        return profile.GetText(kProjectDefaultsSection, key, *text);
    return profile.GetInt(kProjectDefaultsSection, key, std::get<int>(fallback));
}

// Here the value's type decides between text and number. The key is not tested, so the option must
// have one.
bool ProjectOption::WriteDefault(Profile& profile, const FieldValue& value) const
{
    if (const auto* text = std::get_if<std::string>(&value))
        return profile.SetText(kProjectDefaultsSection, key, *text);
    return profile.SetInt(kProjectDefaultsSection, key, std::get<int>(value));
}

std::span<const CheckBox> GetAllChecks()
{
    return kChecks;
}

std::span<const CheckBox> GetObjectChecks()
{
    return GetAllChecks().first(kObjectCheckCount);
}

std::span<const CheckBox> GetRuleChecks()
{
    return GetAllChecks().subspan(kObjectCheckCount);
}

CheckFlags ReadDefaultChecks(const Profile& profile)
{
    const auto readHalf = [&](const char* key) {
        // A missing key counts as 0xffff, which switches on the checks of that half. The mask
        // removes the upper bits that WriteDefaultChecks leaves in the low number.
        return std::uint32_t(profile.GetInt(kProjectDefaultsSection, key, kHalfMask)) & kHalfMask;
    };
    const auto stored = CheckFlags::FromWord(readHalf(kHighChecksKey) << kHalfBits | readHalf(kLowChecksKey));
    CheckFlags checks;
    // Drops the bits without a box. With neither key stored the word is 0xffffffff and the result
    // 0xffd810ff, because bits 8 to 11, 13 to 18 and 21 have no box.
    for (const CheckBox& box : kChecks)
        checks |= stored & box.GetFlag();
    return checks;
}

// The low half is not written when the high one fails. For Class and Value, 0x80000002, the keys
// get 0x8000 and the whole word, which reading masks to 2.
bool WriteDefaultChecks(Profile& profile, CheckFlags checks)
{
    return profile.SetInt(kProjectDefaultsSection, kHighChecksKey, int(checks.ToWord() >> kHalfBits)) &&
           profile.SetInt(kProjectDefaultsSection, kLowChecksKey, int(checks.ToWord()));
}

} // namespace pwk
