#pragma once

#include "model/model_flags.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// What the declaration, the definitions and the generated bodies of a class have in common.
namespace pwk {

class CMMClass;
class CMMClassOperation;
class CMMObject;
class CMMOMT;
class COutputFile;

/// A line of hyphens between two line feeds.
constexpr std::string_view kRule = "\n//---------------------------------------------------------------------------\n";

struct AccessSection
{
    Access access;
    std::string_view label;
};
constexpr std::array<AccessSection, 3> kAccessSections = {
    {{Access::Public, "public:"}, {Access::Protected, "protected:"}, {Access::Private, "private:"}}};

/// Whether the project's generator writes the serialisation macros and what they need.
bool UsesSerialMacros(const CMMOMT& project);

/// The first direct ancestor, else the project's root class.
const std::string& BaseClassName(const CMMClass& cls);

/// The self-generated operations that come before all others.
std::vector<CMMClassOperation*> LeadingOperations(const CMMClass& cls);
/// The others of one access, in list order.
std::vector<CMMClassOperation*> OtherOperations(const CMMClass& cls, Access access,
                                                const std::vector<CMMClassOperation*>& leading);

/// The text between the two others, or nothing when it is empty.
std::string Framed(std::string_view before, std::string_view text, std::string_view after);

/// The description as comment lines, or nothing when there is none.
std::string DescriptionComment(const CMMObject& object, std::string_view indent);

void WriteClassBanner(COutputFile& file, const CMMClass& cls);

} // namespace pwk
