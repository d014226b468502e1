#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace pwk {

/// A project file of any version, put together byte by byte without the program's own archive.
///
/// In the system Main, the class Shape (attribute id linked to a column, a constraint, the constructor, and Draw linked
/// to a procedure) is the ancestor of Circle, and both take part in the qualified association Near. A constraint
/// link joins Near and the inheritance. The system Life shows Idle, Busy and the event Draw.
class HandmadeFile
{
public:
    enum Id : std::uint32_t
    {
        UseCaseDefault = 110,
        StaticDefault,
        Main,
        DynamicDefault,
        Life,
        Shape = 120,
        ShapeConstraint,
        IdAttribute,
        Constructor,
        Draw,
        Circle,
        ConstraintLink = 130,
        LinkToNear,
        LinkToInheritance,
        Inheritance,
        AncestorRole,
        DescendantRole,
        Near,
        OwnerRole,
        Qualifier,
        PartRole,
        Idle = 150,
        Busy,
        Event,
        LastId = 500,
    };
    static constexpr std::uint32_t kCreated = 900'000'000;
    static constexpr std::uint32_t kModified = 950'000'000;

    explicit HandmadeFile(int version, const std::string& storedPath = "C:\\OLD\\SHOP.OMF");

    const std::string& Bytes() const { return m_bytes; }
    /// Overwrites the field that was given this label when it was written.
    HandmadeFile& Patch(const std::string& label, std::uint32_t value);
    std::uint32_t Get(const std::string& label) const;

private:
    void Number(std::uint32_t value, int size, const std::string& label);
    void Word(std::uint32_t value, const std::string& label = {}) { Number(value, 2, label); }
    void Dword(std::uint32_t value, const std::string& label = {}) { Number(value, 4, label); }
    void Int(std::uint32_t value, const std::string& label = {}) { Number(value, m_version < 20 ? 2 : 4, label); }
    void IntFrom(int version, std::uint32_t value, const std::string& label = {});
    void Ints(std::initializer_list<std::uint32_t> values);
    void Texts(std::initializer_list<std::string> texts);
    std::uint32_t Object(const std::string& className, int schema = 3, const std::string& label = {});

    void Project(const std::string& storedPath);
    void Options();
    void ModelPart(const std::string& name, std::initializer_list<std::pair<Id, std::string>> systems);
    void Systems(std::initializer_list<std::pair<Id, std::string>> systems);
    void Named(Id id, const std::string& name, Id system = Main, bool linked = false);
    void Constrained(Id id, const std::string& name, bool linked = false);
    void Classes();
    void Class(Id id, const std::string& name);
    void Attribute();
    void Operation(Id id, const std::string& name);
    void Link(const std::string& className, const std::string& name);
    void Associations();
    std::uint32_t Role(Id id, std::uint32_t endClass, std::uint32_t endObject, Id association);
    void StatesAndEvents();

    int m_version;
    std::string m_bytes;
    std::uint32_t m_lastNumber = 0;
    std::map<std::string, std::uint32_t> m_classNumbers;
    std::map<std::string, std::pair<std::size_t, int>> m_labels;
};

} // namespace pwk
