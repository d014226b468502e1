/*
 * Builds a project file of the chosen version in m_bytes, field by field in file order, all from
 * the constructor. The record writers rest on a few primitives: Number for integers, Texts for
 * strings and Object for the tags that introduce objects. Object numbers run on through the whole
 * file, so the order of the calls decides what a later reference means. Version checks inside the
 * writers add, drop or widen fields. A labelled number can be read or changed afterwards with Get
 * and Patch.
 */
#include "support/handmade_file.h"

#include <cstring>

namespace pwk {

HandmadeFile::HandmadeFile(int version, const std::string& storedPath) : m_version(version)
{
    if (version >= 4)
    {
        m_bytes = "WPVS";
        // From 20 on the short field holds 0 and a Dword carries the number: version 19 writes the
        // Word 19 alone, version 21 writes the Word 0 and then the Dword 21.
        Word(version < 20 ? version : 0, "short version");
        if (version >= 20)
            Dword(version, "version");
    }
    if (version >= 11)
        ModelPart("Shop", {});
    Project(storedPath);
    Options();

    const std::initializer_list<std::pair<Id, std::string>> staticSystems = {{StaticDefault, "Old"}, {Main, "Main"}};
    // Below 12 the static systems stand here, after the options. From 12 on they come inside their
    // model part instead; in version 11 the ModelPart calls write nothing, so the list is still
    // written once.
    if (version < 12)
        Systems(staticSystems);
    if (version >= 11)
    {
        ModelPart("Cases", {{UseCaseDefault, "Cases"}});
        ModelPart("Classes", staticSystems);
        Dword(7);
        Dword(8);
    }
    Classes();
    Associations();
    if (version >= 11)
        ModelPart("States", {{DynamicDefault, "States"}, {Life, "Life"}});
    if (version >= 13)
        StatesAndEvents();
}

// Writes over the field in place, lowest byte first, and keeps its size, so higher bits are
// dropped: 0x1234 in a Word becomes 34 12. A label that was never written makes at() throw.
HandmadeFile& HandmadeFile::Patch(const std::string& label, std::uint32_t value)
{
    const auto [offset, size] = m_labels.at(label);
    for (int i = 0; i < size; ++i)
        m_bytes[offset + i] = static_cast<char>(value >> 8 * i);
    return *this;
}

std::uint32_t HandmadeFile::Get(const std::string& label) const
{
    const auto [offset, size] = m_labels.at(label);
    std::uint32_t value = 0;
    // Only the field's own bytes are copied and the rest of value stays 0. This counts on a
    // little-endian host, where the first bytes are the low ones.
    std::memcpy(&value, &m_bytes[offset], size);
    return value;
}

void HandmadeFile::Number(std::uint32_t value, int size, const std::string& label)
{
    // The offset has to be taken before the bytes are added. A label used again moves to the later
    // field: "Shape id" ends at the constructor, written after the class of that name, and from
    // version 13 "Draw id" ends at the event. Fields without a label share the empty one.
    m_labels[label] = {m_bytes.size(), size};
    m_bytes.append(size, '\0');
    Patch(label, value);
}

void HandmadeFile::IntFrom(int version, std::uint32_t value, const std::string& label)
{
    if (m_version >= version)
        Int(value, label);
}

void HandmadeFile::Ints(std::initializer_list<std::uint32_t> values)
{
    for (const std::uint32_t value : values)
        Int(value);
}

// Each text is one length byte and then its characters, with no terminator: "int" becomes 03 69 6E
// 74. A text must therefore be short enough for its length to fit in that byte.
void HandmadeFile::Texts(std::initializer_list<std::string> texts)
{
    for (const std::string& text : texts)
        m_bytes += static_cast<char>(text.size()) + text;
}

// Writes an object's tag and returns the object's number. The first object of a class brings the
// schema and the class name and uses two numbers, one for the class and one for itself; later ones
// use one. In an empty file the class gets 1 and its object 2; a second object of that class
// writes 0x8001 and gets 3.
std::uint32_t HandmadeFile::Object(const std::string& className, int schema, const std::string& label)
{
    if (m_classNumbers.contains(className))
    {
        Word(0x8000 + m_classNumbers[className], label);
        return ++m_lastNumber;
    }
    Word(0xFFFF, label);
    Word(schema, className + " schema");
    Word(className.size());
    m_bytes += className;
    m_classNumbers[className] = ++m_lastNumber;
    return ++m_lastNumber;
}

void HandmadeFile::Project(const std::string& storedPath)
{
    if (m_version < 20)
        Texts({"Shop", storedPath, "Pr\xEAts"});
    else
        Texts({storedPath});
    Texts({"free", "shop_h", "shop_c", "shop.h", "shop.cpp"});
    Int(100);
    Dword(LastId, "last id");
    if (m_version < 13)
        Dword(0);
    Ints({9, 2});
    if (m_version < 11)
        Dword(7);
    Dword(140);
}

void HandmadeFile::Options()
{
    IntFrom(11, 1, "accessor default");
    IntFrom(11, 0);
    IntFrom(11, 0);
    IntFrom(17, 0, "initialisation default");
    Ints({2, 1});
    Texts({"long", "(void)", "char", "Root", "uses CDBProcess", "source after"});
    if (m_version >= 5)
        Texts({"header before", "header after"});
    Int(8);
    Int(1, "shadowing");
    Int(0, "inline global");
    Int(1, "inline operations");
    Int(4);
    Int(0, "back pointer default");
    Int(1, "ask before generating");
    Int(0, "error flag");
    Int(1);
    Dword(0x80800009);
    Int(0);
    Int(50, "message list length");
    // Versions from 21 on name the system in ModelPart instead.
    if (m_version < 21)
        Dword(Main);
    if (m_version >= 4)
    {
        Dword(5);
        Texts({"ann", "server", "Sales"});
    }
    if (m_version >= 14)
        Texts({"report.rtf", "base.rtf"});
    // The count has to agree with the texts that follow: before 21 "int" is listed a second time,
    // which makes three.
    Word(m_version < 21 ? 3 : 2);
    Texts({"int", "Shape"});
    if (m_version < 21)
        Texts({"int"});
}

void HandmadeFile::ModelPart(const std::string& name, std::initializer_list<std::pair<Id, std::string>> systems)
{
    if (m_version >= 21)
    {
        Texts({name, "Pr\xEAts"});
        // Names the last system of the list: Main for the classes, Life for the states. An empty
        // list gives 0, as it has no last element to look at.
        Dword(systems.size() == 0 ? 0U : std::prev(systems.end())->first);
    }
    if (m_version >= 12)
        Systems(systems);
}

void HandmadeFile::Systems(std::initializer_list<std::pair<Id, std::string>> systems)
{
    Word(systems.size());
    for (const auto& [id, name] : systems)
    {
        Object("CMMSystem");
        Dword(id);
        Texts({name, "about " + name, "1;0;0"});
        Dword(id == Main || id == Life ? Shape : 0U, name + " class");
        Dword(id == Main ? Near : 0U);
    }
}

// Writes the fields that a named record begins with. The flag linked has an effect in versions 4
// to 8 only, where the link is stored in here; from 9 on Attribute and Operation write it
// themselves through Link.
void HandmadeFile::Named(Id id, const std::string& name, Id system, bool linked)
{
    const bool hasLegacyReference = linked && m_version >= 4 && m_version <= 8;
    Dword(id, name + " id");
    Texts({name, "about " + name, "extra"});
    if (m_version >= 4)
    {
        Texts({"extra 2"});
        // Versions 7 and 8 mark the link with a Dword flag. Versions 4 to 6 use an object tag, or
        // a Word 0 for no link, so there the link also takes up object numbers. From 9 on nothing
        // is written here.
        if (m_version == 7 || m_version == 8)
            Dword(linked);
        else if (hasLegacyReference)
            Object("CMMSqlRef");
        else if (m_version <= 6)
            Word(0);
        if (hasLegacyReference)
        {
            Dword(31);
            Dword(32);
            Dword(33);
            Texts({"Linked", "Table", "Sales", "DBINT", ""});
            Dword(34);
        }
        Dword(kCreated, name + " created");
        Dword(kModified, name + " modified");
        Dword(6);
    }
    if (hasLegacyReference && m_version >= 5)
    {
        Word(1);
        Object("CMMSqlCol");
        Int(1);
        Texts({"a", "b", "c"});
    }

    Word(1);
    Object("CMMGContext", 3, name + " context tag");
    // Gives the context a number apart from the ids of the named records: those run from 110 to
    // 152, these from 210 to 252, still below LastId.
    Dword(id + 100);
    Texts({"place", "label"});
    Dword(system, name + " system");
    // This is the count of constraints. Before 12 it follows every named record, from 12 on only
    // those written through Constrained. Shape is left out because Constrained writes its count of
    // 1 in all versions, and a 0 here would put a second count before it.
    if (m_version < 12 && id != Shape)
        Word(0);
}

void HandmadeFile::Constrained(Id id, const std::string& name, bool linked)
{
    Named(id, name, Main, linked);
    if (id == Shape)
    {
        Word(1);
        Object("CMMConstraint");
        Named(ShapeConstraint, "{convex}");
    }
    else if (m_version >= 12)
    {
        Word(0);
    }
}

void HandmadeFile::Classes()
{
    // Each count stands before its list. Class writes no members, so the lists have to follow it
    // here: one attribute and two operations for Shape, none of either for Circle.
    Word(2);
    Class(Shape, "Shape");
    Word(1);
    Attribute();
    Word(2);
    Operation(Constructor, "Shape");
    Operation(Draw, "Draw");
    Class(Circle, "Circle");
    Word(0);
    Word(0);
}

void HandmadeFile::Class(Id id, const std::string& name)
{
    Object("CMMClass");
    Constrained(id, name);
    Int(1, name + " derived");
    Int(0, name + " aggregation");
    Ints({3, 1, 4, 5});
    IntFrom(11, 1, name + " accessors");
    IntFrom(12, 0);
    IntFrom(12, 1);
    IntFrom(17, 0, name + " initialisation");
    Ints({2, 1});
    Texts({"short", "bool", "(int)", "c<", "c>", "a<", "a>", "o<", "o>"});
    Int(1);
    Int(0, name + " back pointer");
    Int(1, name + " default inline");
    Texts({"h", "s", "h.h", "s.cpp"});
    for (const std::uint32_t counter : {11, 12, 13})
        Dword(counter);
    // Shape names Near, its attribute and Draw here, while Circle, which has no members, writes
    // three zeros.
    for (const Id current : {Near, IdAttribute, Draw})
        Dword(id == Shape ? current : 0U);
    if (m_version < 6)
        return;
    Dword(id == Shape ? Constructor : 2U, name + " constructor");
    for (const std::uint32_t state : {2, 1, 2})
        Dword(state);
}

void HandmadeFile::Attribute()
{
    Object("CMMClassAttribut");
    Constrained(IdAttribute, "id", true);
    Int(0, "id derived");
    Int(1, "id static");
    Int(2);
    Texts({"int", "7"});
    IntFrom(12, 0);
    if (m_version >= 12)
        Int(1, "id dump");
    IntFrom(17, 0, "id initialisation");
    Texts({"<", ">"});
    Dword(Shape, "id class");
    if (m_version < 9)
        return;
    Link("CMMSqlRefColumn", "Linked");
    Texts({"DBINT"});
    Dword(32);
    Texts({"Table"});
}

void HandmadeFile::Operation(Id id, const std::string& name)
{
    Object("CMMClassOperation");
    Named(id, name, Main, id == Draw);
    if (m_version >= 8)
        Int(0, name + " macro");
    IntFrom(4, id == Constructor, name + " generated");
    Int(0, name + " static");
    Int(1);
    Int(0, name + " static again");
    Ints({id == Draw, 0, 0});
    Int(id == Draw, name + " const");
    Int(0, name + " inline");
    Texts({"body\r\n", "inline", "(int x)", id == Draw ? "void" : "", "<", ">"});
    Dword(Shape);
    if (m_version < 9)
        return;
    // Only Draw has a link. The constructor ends with a Word 0 in the place where Draw has the tag
    // of its link object.
    if (id != Draw)
        return Word(0);

    Link("CMMSqlRefSP", "Linked");
    Word(1);
    Link("CMMSqlRefParam", "@Id");
    Word(1);
    Texts({"DBINT"});
    Word(1);
    Object("CMMResultSets", 0xA5);
    Texts({"comment", "a,b", "from T"});
    Word(1);
    Word(0xFFFE);
}

void HandmadeFile::Link(const std::string& className, const std::string& name)
{
    Object(className, 0xA5);
    Dword(31);
    Dword(33);
    Texts({name});
    Dword(34);
    Texts({"Sales"});
    // The version is tested in the loop's condition, so below 15 none of the eight words is
    // written.
    for (std::uint32_t word = 1; word <= 8 && m_version >= 15; ++word)
        Word(word);
}

// The two link roles belong to two associations each. A role is written in full where it first
// occurs and by its object number the second time, so the associations have to stay in this order.
void HandmadeFile::Associations()
{
    Word(3);
    Object("CMMClassAssociation");
    Constrained(Inheritance, "IsA");
    Int(4);
    Word(3);
    Role(AncestorRole, Shape, 0, Inheritance);
    Role(DescendantRole, Circle, 0, Inheritance);
    const std::uint32_t toInheritance = Role(LinkToInheritance, 0, Inheritance, ConstraintLink);

    Object("CMMClassAssociation");
    Constrained(ConstraintLink, "Subset");
    Int(16);
    Word(2);
    const std::uint32_t toNear = Role(LinkToNear, 0, Near, ConstraintLink);
    // A bare object number, without the 0x8000 that marks a class, points back to the role already
    // written in the inheritance.
    Word(toInheritance, "earlier role");

    Object("CMMClassAssociation");
    Constrained(Near, "Near");
    Int(2, "Near kind");
    Word(3);
    Role(OwnerRole, Circle, 0, Near);
    Role(PartRole, Shape, 0, Near);
    Word(toNear, "last earlier role");
}

std::uint32_t HandmadeFile::Role(Id id, std::uint32_t endClass, std::uint32_t endObject, Id association)
{
    const std::string name = "role" + std::to_string(id);
    const std::uint32_t number = Object("CMMClassRole");
    Constrained(id, name);
    Dword(endClass, name + " class");
    Dword(endObject);
    Dword(association, name + " association");
    Ints({id == PartRole ? 3U : 0U, 1});
    Int(0, name + " class mark");
    // This is the count of qualifiers, 1 for the owner role and 0 for the others, and must agree
    // with the block below.
    Word(id == OwnerRole);
    if (id == OwnerRole)
    {
        Object("CMMClassQualifier");
        Named(Qualifier, "key");
        Texts({"long"});
        Dword(id, "key role");
    }
    return number;
}

void HandmadeFile::StatesAndEvents()
{
    // Both counts come first, two states and one event, and they are Ints, not Words, so they
    // widen to 4 bytes from version 20 on.
    Ints({2, 1});
    Object("CMMState");
    Named(Idle, "Idle", Life);
    Int(3);
    Texts({"in", "do", "out"});
    Int(1);
    // Refers forward by id: Busy has its own record only after this one. Ids allow that, while
    // object numbers can only point back.
    Dword(Busy, "sub-state");
    Int(0);

    Object("CMMState", 3, "Busy tag");
    Named(Busy, "Busy", Life);
    Int(2);
    Texts({"", "", ""});
    Ints({0, 1});
    Dword(Event);
    Texts({"incoming"});

    Object("CMMEvent");
    Named(Event, "Draw", Life);
    Int(1);
    Texts({"x", "act", "guard"});
    if (m_version >= 18)
    {
        Dword(Shape);
        Dword(Draw);
    }
    Int(1);
    Dword(Idle);
    Int(1);
    Dword(Busy, "target");
}

} // namespace pwk
