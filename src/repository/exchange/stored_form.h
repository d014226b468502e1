#pragma once

#include "model/project.h"
#include "model/static/static_model.h"

#include <optional>

// How the model's values are kept in the repository. The writers and the readers share it, so they cannot drift apart.

namespace pwk {

/// A text of an element, and the kind or file type under which it is stored.
template <class Element, class Place>
struct StoredField
{
    Place place;
    const std::string& (Element::*get)() const;
    std::string (Element::*set)(std::string);
};

template <class Element>
using StoredText = StoredField<Element, TextKind>;

inline constexpr StoredText<CMMOMT> kProjectTexts[] = {
    {TextKind::PreText, &CMMOMT::GetSourcePreText, &CMMOMT::SetSourcePreText},
    {TextKind::PostText, &CMMOMT::GetSourcePostText, &CMMOMT::SetSourcePostText},
    {TextKind::HeaderPreText, &CMMOMT::GetHeaderPreText, &CMMOMT::SetHeaderPreText},
    {TextKind::HeaderPostText, &CMMOMT::GetHeaderPostText, &CMMOMT::SetHeaderPostText},
    {TextKind::Description, &CMMOMT::GetDescription, &CMMOMT::SetDescription},
};

inline constexpr StoredText<CMMClass> kClassTexts[] = {
    {TextKind::PreText, &CMMClass::GetClassPreText, &CMMClass::SetClassPreText},
    {TextKind::PostText, &CMMClass::GetClassPostText, &CMMClass::SetClassPostText},
    {TextKind::AttributePreText, &CMMClass::GetAttributePreText, &CMMClass::SetAttributePreText},
    {TextKind::AttributePostText, &CMMClass::GetAttributePostText, &CMMClass::SetAttributePostText},
    {TextKind::OperationPreText, &CMMClass::GetOperationPreText, &CMMClass::SetOperationPreText},
    {TextKind::OperationPostText, &CMMClass::GetOperationPostText, &CMMClass::SetOperationPostText},
    {TextKind::Description, &CMMClass::GetDescription, &CMMClass::SetDescription},
};

inline constexpr StoredText<CMMClassAttribut> kAttributeTexts[] = {
    {TextKind::PreText, &CMMClassAttribut::GetPreText, &CMMClassAttribut::SetPreText},
    {TextKind::PostText, &CMMClassAttribut::GetPostText, &CMMClassAttribut::SetPostText},
    {TextKind::Description, &CMMClassAttribut::GetDescription, &CMMClassAttribut::SetDescription},
};

inline constexpr StoredText<CMMClassOperation> kOperationTexts[] = {
    {TextKind::BodyCode, &CMMClassOperation::GetStoredBodyCode, &CMMClassOperation::SetBodyCode},
    {TextKind::InlineCode, &CMMClassOperation::GetInlineCode, &CMMClassOperation::SetInlineCode},
    {TextKind::PreText, &CMMClassOperation::GetPreText, &CMMClassOperation::SetPreText},
    {TextKind::PostText, &CMMClassOperation::GetPostText, &CMMClassOperation::SetPostText},
    {TextKind::Description, &CMMClassOperation::GetDescription, &CMMClassOperation::SetDescription},
};

/// All that the other objects have.
inline constexpr StoredText<CMMObject> kObjectTexts[] = {
    {TextKind::Description, &CMMObject::GetDescription, &CMMObject::SetDescription},
};

enum class FileType : std::int16_t
{
    Report = 0,
    ReportBase = 1,
    Source = 2,
    Header = 3,
    Project = 4, ///< Written, but never read: it is a path on the writer's machine.
};

inline constexpr StoredField<CMMOMT, FileType> kProjectPaths[] = {
    {FileType::Report, &CMMOMT::GetRtfFileName, &CMMOMT::SetRtfFileName},
    {FileType::ReportBase, &CMMOMT::GetRtfBaseFileName, &CMMOMT::SetRtfBaseFileName},
    {FileType::Source, &CMMOMT::GetSourceFilePath, &CMMOMT::SetSourceFilePath},
    {FileType::Header, &CMMOMT::GetHeaderFilePath, &CMMOMT::SetHeaderFilePath},
};

inline constexpr StoredField<CMMClass, FileType> kClassPaths[] = {
    {FileType::Source, &CMMClass::GetSourceFilePath, &CMMClass::SetSourceFilePath},
    {FileType::Header, &CMMClass::GetHeaderFilePath, &CMMClass::SetHeaderFilePath},
};

/// The two layout texts of a context, by their number in the repository.
inline constexpr StoredField<CMMGContext, std::int16_t> kLayoutTexts[] = {
    {0, &CMMGContext::GetLayoutText, &CMMGContext::SetLayoutText},
    {1, &CMMGContext::GetLayoutText2, &CMMGContext::SetLayoutText2},
};

// The bits of the modifier columns, above the three of the access.
inline constexpr std::int16_t kGenerateCodeBit = 0x1;
inline constexpr std::int16_t kAssociationClassBit = 0x20;
inline constexpr std::int16_t kFirstParameterBit = 0x1;
inline constexpr std::int16_t kSecondParameterBit = 0x2;

std::int16_t AccessBits(Access access);
Access AccessOf(std::int16_t bits);
std::int16_t OperationBits(const CMMClassOperation* operation);
void ApplyOperationBits(CMMClassOperation* operation, std::int16_t bits);

/// Empty for a kind that the repository cannot store.
std::string_view AssociationTypeText(KindWord kind);
std::optional<AssociationKind> AssociationKindOf(std::string_view typeText);

// The project's two codes, which follow one rule in both directions.
CMMOMT::FileGenerationMode StoredFileMode(int code);
CMMOMT::CodeGenerationKind StoredGenerationKind(int code);

/// Stands for an empty text in the columns that cannot hold one.
inline constexpr std::string_view kBlank = " ";

/// What a column holds of a text.
std::string_view ColumnText(std::string_view text);
/// What the repository holds of an element's name.
std::string_view StoredName(const CMMBaseClass* element);
std::string_view StoredName(const CMMSystem* system);
/// What the three columns of a layout row hold of a text.
std::string_view StoredLayout(std::string_view text);
CMMLinkEnd* EndOf(const CMMClassRole* role);

/// The request for the keys of a project's systems.
std::string SystemListRequest(const CMMOMT* project);
/// The request for the keys, names and types of a project's associations.
std::string AssociationListRequest(const CMMOMT* project);

} // namespace pwk
