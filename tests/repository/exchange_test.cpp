/*
 * Saves a small static model to a repository database, loads it into other projects and compares
 * the two sides as lines of text. The Describe overloads turn a model into such lines, while
 * StoredRows and StoredRowsByName do the same for the database tables, with raw keys or with keys
 * spelled out as names. The fixture gives the tests two connected projects that use one
 * repository, and its Share step saves from the first, loads into the second and compares them.
 * Tests edit one side or both, then disturb the exchange with locks, cancels at a progress step,
 * renamed tables or refusing triggers, and look at what is left in the model, the rows and the
 * messages.
 */
#include "harness/sandbox.h"
#include "model/link/sql_reference.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/dbclient/server/schema.h"
#include "support/model_invariants.h"
#include "support/random_editor.h"
#include "support/repository_fixture.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>

namespace pwk {
namespace {

using namespace testing;
using enum AssociationKind;
using Lines = std::vector<std::string>;

// Gives the object's type, name and description, followed by its places on diagrams and, for a
// static object, its constraints, which are described by the same function. A context of system
// Details with the layout texts 1 and 2 becomes "in Details at 1/2".
std::string Describe(const CMMObject* object)
{
    Lines parts;
    // The default system appears as a fixed word, so two copies whose default systems have
    // different names still get the same text here.
    for (const CMMGContext* context : object->GetContextList())
    {
        parts.push_back(fmt::format("in {} at {}/{}",
                                    IsDefaultSystem(context->GetSystem()) ? "default" : context->GetSystem()->GetName(),
                                    context->GetLayoutText(), context->GetLayoutText2()));
    }
    // The cast yields null for an object that is not a static object, and such an object simply
    // gets no constraint parts.
    if (const auto* owner = dynamic_cast<const CMMStaticObject*>(object))
    {
        for (const CMMConstraint* constraint : owner->GetConstraintList())
            parts.push_back(Describe(constraint));
    }
    // Contexts and constraints may be listed in another order in another copy. Sorting them makes
    // the text depend on which parts there are, not on their order.
    std::ranges::sort(parts);
    std::string text = fmt::format("{} '{}' ({})", object->GetTypeName(), object->GetName(), object->GetDescription());
    for (const std::string& part : parts)
        text += ", " + part;
    return text;
}

// Adds one line for the class, one for each attribute and operation, and one that fixes the order
// of the members. StoredPartOf sorts the lines afterwards, so each of them has to make sense on
// its own.
void Describe(CMMClass* cls, Lines& lines)
{
    // The bars keep neighbouring free texts apart: without them, a pre-text "a" with an empty
    // post-text would read the same as an empty pre-text with a post-text "a".
    lines.push_back(fmt::format("{} {} {}|{}|{}|{}|{}|{} {} {}", Describe(static_cast<CMMObject*>(cls)),
                                cls->GetGenerateCode(), cls->GetClassPreText(), cls->GetClassPostText(),
                                cls->GetAttributePreText(), cls->GetAttributePostText(), cls->GetOperationPreText(),
                                cls->GetOperationPostText(), cls->GetSourceFilePath(), cls->GetHeaderFilePath()));
    // The class name in front ties an attribute to its owner once the lines of all classes are
    // sorted together; two classes may have attributes that are otherwise alike.
    for (const CMMClassAttribut* a : cls->GetAttributeList())
    {
        lines.push_back(fmt::format("{}: {} {} = {} {} {}|{} {}.{}.{} {}", cls->GetName(), Describe(a), a->GetType(),
                                    a->GetDefaultValue(), int(a->GetAccess()), a->GetPreText(), a->GetPostText(),
                                    a->GetDatabaseName(), a->GetTableName(), a->GetColumnName(), a->GetColumnType()));
    }
    // The generated code has the members in this order.
    std::string order = cls->GetName() + " in order:";
    // The order has to sit inside a single line, because the order of the lines themselves is lost
    // in the sort.
    for (const CMMClassAttribut* a : cls->GetAttributeList())
        order += " " + a->GetName();
    // Overloads share a name, as the three Drive operations of the fixture do, so the signature is
    // needed to tell which comes first.
    for (const CMMClassOperation* o : cls->GetOperationList())
        order += " " + o->GetName() + o->GetSignature();
    lines.push_back(std::move(order));
    // The yes-or-no properties are printed with :d as digits in a fixed sequence, so a change of
    // one of them changes one digit. The free texts that follow are separated by bars as in the
    // class's line.
    for (const CMMClassOperation* o : cls->GetOperationList())
    {
        lines.push_back(fmt::format("{}: {} {} {} {} {:d}{:d}{:d}{:d}{:d}{:d}{:d}{:d} {}|{}|{}|{} {}", cls->GetName(),
                                    Describe(o), o->GetReturnType(), o->GetSignature(), int(o->GetAccess()),
                                    o->IsStatic(), o->IsConst(), o->IsVirtual(), o->IsAbstract(), o->IsFriend(),
                                    o->IsMacro(), o->IsInline(), o->GetReservedWord(), o->GetStoredBodyCode(),
                                    o->GetInlineCode(), o->GetPreText(), o->GetPostText(), o->GetProcedureName()));
    }
}

// Returns what a role is attached to: its class, or its other end object where it has no class, as
// with a constraint link that joins two associations. The callers use the result at once, so a
// role must have one of the two.
const CMMObject* EndObjectOf(const CMMClassRole* role)
{
    return role->GetClass() ? role->GetClass() : role->GetEndObject();
}

// Adds a line for the association and its kind, one for the order of its ends, and one for each
// role and each qualifier. Swapping two ends changes the order line even where the roles
// themselves stay alike.
void Describe(CMMClassAssociation* association, Lines& lines)
{
    lines.push_back(Describe(static_cast<CMMObject*>(association)) + association->GetKindText());
    // The first end is the ancestor or the whole, and a file keeps the others in this order too.
    std::string order = association->GetName() + " in order:";
    for (const CMMClassRole* role : association->GetOwnRoles())
        order += " " + EndObjectOf(role)->GetName();
    lines.push_back(std::move(order));
    // Role lines carry the name of their end as well as their own, since roles may be unnamed and
    // would otherwise look the same.
    for (const CMMClassRole* role : association->GetOwnRoles())
    {
        const CMMObject* end = EndObjectOf(role);
        lines.push_back(fmt::format("{}: {} to {} {} {} {}", association->GetName(), Describe(role), end->GetName(),
                                    role->IsFirstRole(), int(role->GetAccess()), role->IsAssociationClassRole()));
        // Qualifiers are prefixed with the association, not with the role; a qualifier that moved
        // to the other role of the same association would give the same line.
        for (const CMMClassQualifier* qualifier : role->GetQualifierList())
            lines.push_back(association->GetName() + ": " + Describe(qualifier) + qualifier->GetType());
    }
}

/// All that the repository keeps of a static model, in sorted lines.
Lines StoredPartOf(const CMMOMT* project)
{
    Lines lines;
    const CMMOMTStatic* model = project->GetStaticModel();
    // A system is described by its name and settings alone. What is placed on it shows up in the
    // lines of the placed objects.
    for (const CMMSystem* system : model->GetSystemList())
        lines.push_back("system " + system->GetName() + system->GetDiagramSettings());
    for (CMMClass* cls : model->GetClassList())
        Describe(cls, lines);
    for (CMMClassAssociation* association : model->GetAssociationList())
        Describe(association, lines);
    // Sorting drops the order of the systems, classes and associations from the comparison. The
    // order of members and of ends still counts, through the "in order:" lines.
    std::ranges::sort(lines);
    return lines;
}

/// Every row that the repository holds of its models, table by table in key order. Of the keys, the dates of their
/// last change are left out, as a save may fall in another minute.
Lines StoredRows(TestRepository& repository)
{
    // Keys is not in this list, because its rows are dumped separately with chosen columns so that
    // the date can stay out.
    static const char* const tables[] = {"App",      "Mod", "Cls", "Ass",    "Att",    "Opr",    "Par",
                                         "Rol",      "Qlf", "Cns", "AttDef", "AttCol", "OprSpr", "Fil",
                                         "CliGraph", "Cod", "Dsc", "CliCod", "Lck"};
    Lines lines;
    // Each row becomes "table|value|value". The leading table name lets tests pick rows by prefix,
    // such as "Keys|", and the bar after it keeps Att apart from AttDef and AttCol.
    const auto dump = [&](const std::string& table, const std::string& columns, const std::string& order) {
        for (const dbclient::Rows::View row :
             repository.Admin().Run(fmt::format("select {} from {} order by {}", columns, table, order)).rows)
        {
            std::string line = table;
            for (const dbclient::Field value : row)
                line += "|" + value.AsText();
            lines.push_back(std::move(line));
        }
    };
    // The columns are spelled out to leave out the date of the last change. The user columns stay
    // in, so a row rewritten by another user does make a difference.
    dump("Keys", "IdKey, KeyTyp, IdOwn, KeyDef, IdUsrSpePro, IdUsrDevPro", "IdKey");
    for (const std::string table : tables)
    {
        // Rows come back in no promised order without an "order by", so each table is sorted by
        // its key columns. They are taken from the schema; a table that FindTable does not know is
        // ordered by the three lock columns.
        std::vector<std::string> key;
        if (const dbclient::Table* found = dbclient::FindTable(table))
        {
            for (const dbclient::Column& column : found->key)
                key.emplace_back(column.name);
        }
        else
            key = {"IdKey", "IdSes", "LckMod"};
        // All columns are selected here, so a change to any column of these tables shows in the
        // comparison.
        dump(table, "*", fmt::to_string(fmt::join(key, ", ")));
    }
    return lines;
}

/// The rows of the models with every key named for what it stands for: its kind, its row's name (a role's with its
/// end) and its owner's, so that two repositories that made their keys in another order compare equal.
Lines StoredRowsByName(TestRepository& repository)
{
    using dbclient::Integer;
    // The tables of elements follow one naming pattern, an Id column and a Nam column made from
    // the table's name, which the query for the names below depends on.
    static const char* const elements[] = {"App", "Mod", "Cls", "Ass", "Att", "Opr", "Par", "Rol", "Qlf", "Cns"};
    // Rows of these tables are dumped with their keys named, but they supply no names themselves.
    static const char* const details[] = {"AttDef", "AttCol", "OprSpr", "Fil", "CliGraph", "Cod", "Dsc", "CliCod"};
    dbclient::Engine& admin = repository.Admin();
    std::map<Integer, std::pair<std::string, Integer>> keys; // its kind and owner
    // An element without an owner gets owner 0 through coalesce, which ends the chain of owners in
    // the name function.
    for (const dbclient::Rows::View row : admin.Run("select IdKey, KeyTyp, coalesce(IdOwn, 0) from Keys").rows)
        keys[row[0].AsInteger()] = {row[1].AsText(), row[2].AsInteger()};
    std::map<Integer, std::string> names;
    for (const std::string table : elements)
    {
        // Roles are often unnamed, so the key of their end is fetched too and joined to the name
        // with an "@" until it can be replaced by the end's own name.
        const std::string end = table == "Rol" ? ", IdObj" : "";
        // For Att the request reads "select IdAtt, AttNam from Att", for Rol "select IdRol,
        // RolNam, IdObj from Rol". A role wheels whose end has key 17 is kept as "wheels@17".
        for (const dbclient::Rows::View row :
             admin.Run(fmt::format("select Id{0}, {0}Nam{1} from {0}", table, end)).rows)
            names[row[0].AsInteger()] = row[1].AsText() + (end.empty() ? "" : "@" + row[2].AsText());
    }
    // Finished names are remembered by key, because the same owners are asked for again by each of
    // their members.
    std::map<Integer, std::string> named;
    // A std::function is used since the lambda has to call itself for the end of a role and for
    // the owner. An attribute m_speed gives "Att m_speed of " followed by the full name of its
    // owner.
    std::function<std::string(Integer)> name = [&](Integer key) -> std::string {
        // Zero stands for no key, both for a missing owner and for a zero in a column of keys.
        if (key == 0)
            return "0";
        if (const auto found = named.find(key); found != named.end())
            return found->second;
        // A key that has no row in Keys is reported with its number instead of being dropped, so a
        // reference left dangling appears in the comparison.
        const auto found = keys.find(key);
        if (found == keys.end())
            return fmt::format("no key {}", key);
        // A key without a name gets an empty one, as the map's operator adds the entry. For a
        // role, the last "@" marks the end's key, so an "@" within the role's own name stays where
        // it is.
        std::string text = found->second.first + " " + names[key];
        // A role's end is a key too.
        if (const auto at = text.rfind('@'); at != text.npos)
            text = text.substr(0, at) + " to " + name(std::stoi(text.substr(at + 1)));
        // The owner's name comes last and brings its own owners with it, so members of the same
        // name in different classes stay distinct.
        if (found->second.second != 0)
            text += " of " + name(found->second.second);
        return named[key] = text;
    };

    Lines lines;
    // The structured binding calls the owner and kind pair "kind"; its first part is the kind. The
    // raw key itself is left out of the line.
    for (const auto& [key, kind] : keys)
        lines.push_back(fmt::format("Keys|{}|{}", name(key), kind.first));
    const auto dump = [&](const std::string& table) {
        // The result of FindTable is used without a check, so the function may be given only
        // tables of the schema. Lck, for which StoredRows has a fallback, is in neither list.
        const std::vector<dbclient::Column> columns = dbclient::FindTable(table)->Columns();
        for (const dbclient::Rows::View row : admin.Run("select * from " + table).rows)
        {
            std::string line = table;
            // The column list and the row of "select *" are walked with one index, which relies on
            // the schema giving the columns in the order of the table.
            for (std::size_t i = 0; i < columns.size(); ++i)
            {
                // A column counts as a key when its name starts with "Id". A null in such a column
                // is left as text, because it has no number to look up.
                const bool isKey = std::string_view(columns[i].name).starts_with("Id");
                line += "|" + (isKey && !row[i].IsNull() ? name(row[i].AsInteger()) : row[i].AsText());
            }
            lines.push_back(std::move(line));
        }
    };
    for (const std::string table : elements)
        dump(table);
    for (const std::string table : details)
        dump(table);
    // Rows were read in the order of keys or in no order at all, and both differ between
    // repositories, so the lines are sorted before they are compared.
    std::ranges::sort(lines);
    return lines;
}

/// Two people with a project "Garage" each: `m_project` has a model, `m_other` is new.
class ExchangeTest : public RepositoryFixture
{
protected:
    // The member initialisers at the end of the class have already made both projects, the systems
    // and the classes when this body runs. Both projects get the same name, and the second one
    // works as another user on the same repository.
    ExchangeTest()
    {
        m_project->SetName("Garage");
        m_other->SetName("Garage");
        Connect();
        Connect(m_other, m_repository.AddUser("bob"));
        AddMembers();
        AddLinks();
    }

    // Gives the classes members that differ in one respect or another, such as default value,
    // access, constraint or signature, so that a property lost or mixed up on the way changes a
    // line of StoredPartOf.
    void AddMembers()
    {
        m_car->CreateAttribute("m_speed", "int")->SetDefaultValue("0");
        m_car->CreateAttribute("m_owner", "CString")->SetAccess(Access::Private);
        m_car->CreateAttribute("m_doors", "short")->AddConstraint("m_doors > 1")->SetDescription("A rule");
        // More than 600 characters with both kinds of quotes, a percent sign, non-ASCII letters
        // and blanks at the end: wrong quoting, formatting, cutting or trimming would each alter
        // it.
        m_car->SetDescription("It's 100% \"é図\"; " + std::string(600, 'x') + "  ");
        // The text ends in a carriage return and a line feed, which have to arrive as they are.
        m_car->SetClassPreText("#pragma pack\r\n");
        m_car->SetHeaderFilePath("include/car.h");
        // One class differs from the others in this flag, and a later test switches it back on to
        // see the change reach the row.
        m_wheel->SetGenerateCode(false);
        // Three overloads of one name, so a name alone cannot identify an operation. The blank in
        // "( )" has to survive as well.
        for (const char* signature : {"(int gear)", "( )", "(long gear, bool fast)"})
        {
            CMMClassOperation* drive = m_car->CreateOperation("Drive", "void");
            drive->SetSignature(signature);
            // The body names the signature that it was made with, which shows when two overloads
            // have exchanged their rows.
            drive->SetBodyCode(std::string("// ") + signature);
        }
        CMMClassOperation* count = m_car->CreateOperation("Count", "int");
        // A static member function cannot be virtual in C++, so virtual goes off before static
        // goes on.
        count->SetVirtual(false);
        count->SetStatic(true);
        count->SetAccess(Access::Protected);
        m_vehicle->CreateOperation("Stop")->SetAbstract(true);
    }

    // Builds one link of each kind that the tests rely on: inheritance over two levels, an
    // aggregation with a named and qualified role, a link from a class to itself with an
    // association class, and a constraint between two associations.
    void AddLinks()
    {
        // The ancestor is the first end. With the next line, Car descends from Vehicle and Vehicle
        // from Thing, although the fixture creates the classes in the opposite order.
        m_static->CreateOrderedAssociation("IsCar", Inheritance, m_vehicle, m_car);
        m_static->CreateOrderedAssociation("IsVehicle", Inheritance, m_thing, m_vehicle);
        // Wheel is the second end, so the last role is the one at the wheel; tests find it again
        // through Last().
        CMMClassAssociation* has = m_static->CreateOrderedAssociation("Has", Aggregation, m_car, m_wheel);
        has->GetOwnRoles().Last()->SetName("wheels");
        has->GetOwnRoles().Last()->CreateQualifier("position")->SetType("int");
        // Both ends are Car, which makes the link reflexive; the first test checks that the loaded
        // copy knows this.
        CMMClassAssociation* tows = m_static->CreateOrderedAssociation("Tows", NLink, m_car, m_car);
        tows->SetAssociationClass(m_thing);
        // The ends of this link are associations rather than classes, so has and tows must exist
        // before it.
        m_static->CreateAssociation("Either", ConstraintLink, has, tows)->AddConstraint("or");

        // Car is placed on a second diagram here, with a layout text of 700 characters there and a
        // short one on Overview, so both the number of places and the length of a layout are
        // covered.
        m_car->AddToSystem(m_details);
        m_car->SetGraphicInfo(m_overview, "10;20");
        m_car->SetGraphicInfo(m_details, std::string(700, '7'));
        // Roles have a second layout text, which Describe prints after the slash.
        has->GetFirstRole()->SetGraphicInfo2(m_overview, "label");
        m_details->SetDiagramSettings("1;7;0");
    }

    // Turns the result of an exchange into an assertion result that lists the project's messages
    // on failure, so a failing test says why the save or the load stopped.
    static AssertionResult Outcome(bool done, const CMMOMT* project)
    {
        return done ? AssertionSuccess() : AssertionFailure() << PrintToString(MessageTexts(project));
    }
    // For saves and loads that have to succeed. Tests that expect a refusal call the project's
    // method directly and look at the messages themselves.
    static AssertionResult Save(CMMOMT* project) { return Outcome(project->WriteProjectToRepository(), project); }
    static AssertionResult Load(CMMOMT* project) { return Outcome(project->ReadProjectFromRepository(), project); }

    /// Passes the model on, and expects it to arrive whole.
    void Share()
    {
        // A failed ASSERT leaves only this function, not the test that called it, so the test goes
        // on with whatever state the failed step left.
        ASSERT_TRUE(Save(m_project));
        ASSERT_TRUE(Load(m_other));
        // The comparison covers what StoredPartOf prints. Properties that it leaves out, such as a
        // role's multiplicity, may differ without a failure here.
        EXPECT_THAT(StoredPartOf(m_other), ContainerEq(StoredPartOf(m_project)));
        EXPECT_EQ(FindInconsistency(m_other), "");
    }

    // Writes the project to a file and reads it into a new project, which is then connected as the
    // writer, whichever user the given project had. The same file name is used on each call, so a
    // later call replaces the earlier file.
    CMMOMT* Reopen(CMMOMT* project)
    {
        // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(project->SaveMetaData("garage.omf"));
        CMMOMT* reopened = NewProject();
        EXPECT_TRUE(reopened->LoadMetaData("garage.omf"));
        Connect(reopened, m_repository.GetWriter());
        return reopened;
    }

    // Finds a class of the second project by its name at the time of the call, so a test need not
    // hold a pointer across a load.
    CMMClass* Theirs(const char* name) const { return m_theirs->FindClassByName(name); }

    /// The rows that a first save of the project's model leaves in a repository of its own, which has the catalogue.
    Lines FirstSaveOf(CMMOMT* outcome, std::string_view catalogue = {})
    {
        // A repository of the same engine as the one under test, so that the rows of the two can
        // be compared.
        TestRepository fresh(GetParam());
        // The catalogue has to be there before the save, because linked attributes and operations
        // refer to its rows.
        if (!catalogue.empty())
            fresh.Import(catalogue);
        // The path is read before the outcome is written to another file and is set on the copy
        // afterwards, so the copy is saved with the path that the outcome had.
        const std::string path = outcome->GetFilePath();
        EXPECT_TRUE(outcome->SaveMetaData("outcome.omf"));
        CMMOMT* copy = NewProject();
        EXPECT_TRUE(copy->LoadMetaData("outcome.omf"));
        copy->SetFilePath(path);
        Connect(copy, fresh.GetWriter());
        EXPECT_TRUE(Save(copy));
        // The two repositories gave out their keys in different orders, so only the form with
        // named keys can be compared.
        return StoredRowsByName(fresh);
    }

    // Members are initialised in the order of their declaration: m_other must come before
    // m_theirs, which is taken from it, and the systems and classes use m_static of the base
    // class.
    CMMOMT* const m_other = NewProject();
    CMMOMTStatic* const m_theirs = m_other->GetStaticModel();
    CMMSystem* const m_details = m_static->NewSystem("Details");
    // This system is entered before the classes are created. The fixture adds Car to Details by
    // hand but not to this one, and a later test still expects Car on Overview after it has left
    // Details.
    CMMSystem* const m_overview = EnterNewSystem(m_static, "Overview");
    // Car comes before its ancestors Vehicle and Thing, so a load that puts ancestors first gives
    // another order than this one.
    CMMClass* const m_car = m_static->CreateClass("Car");
    CMMClass* const m_wheel = m_static->CreateClass("Wheel");
    CMMClass* const m_vehicle = m_static->CreateClass("Vehicle");
    CMMClass* const m_thing = m_static->CreateClass("Thing");
};

// Saves once directly and once more through Share, so the second save meets the rows of the first.
// The counts of rows then show that nothing was stored twice.
TEST_P(ExchangeTest, AModelSavedTwiceArrivesWholeInANewProjectWhoseFileThenReopens)
{
    m_project->SetHeaderPreText("// Ours");
    m_project->SetRtfFileName("garage.rtf");
    // The mode is set from a bare number, and the loaded project is expected to have SeparateFiles
    // for it.
    m_project->SetGenerateFile(static_cast<CMMOMT::FileGenerationMode>(7));
    ASSERT_TRUE(Save(m_project));
    // Cleared before the load, so that the later check of IsModified can be put down to the load
    // alone.
    m_other->ClearModified();
    Share();

    // One message for the save above and one for the save in Share.
    EXPECT_THAT(MessageNumbers(m_project), Contains(Msg::RepositorySaveComplete).Times(2));
    EXPECT_THAT(MessageNumbers(m_other), IsSupersetOf({Msg::RepositoryLoading, Msg::RepositoryLoadComplete}));
    EXPECT_THAT(MessageNumbers(m_other), Not(Contains(Msg::DuplicateOverload)));
    EXPECT_TRUE(m_other->IsModified());
    // One project row and four class rows after two saves: the second one found the rows of the
    // first.
    EXPECT_EQ(m_repository.Count("App"), 1);
    EXPECT_EQ(m_repository.Count("Cls"), 4);
    EXPECT_EQ(m_other->GetHeaderPreText(), "// Ours");
    EXPECT_EQ(m_other->GetRtfFileName(), "garage.rtf");
    EXPECT_EQ(m_other->GetGenerateFile(), CMMOMT::FileGenerationMode::SeparateFiles);
    EXPECT_THAT(NamesOf(Theirs("Car")->CollectAllAncestors()), ElementsAre("Vehicle", "Thing"));
    // The fixture made Vehicle before Thing. In the loaded model the ancestor Thing comes first.
    EXPECT_TRUE(m_theirs->GetClassList().IsBefore(Theirs("Thing"), Theirs("Vehicle")));
    EXPECT_THAT(NamesOf(Theirs("Car")->GetAttributeList()), ElementsAre("m_speed", "m_owner", "m_doors"));
    EXPECT_TRUE(m_theirs->FindAssociationByName("Tows")->GetKind().Has(ReflexiveFlag));

    // The second project is written to a file and read back, so the file has to keep what the load
    // brought.
    EXPECT_THAT(StoredPartOf(Reopen(m_other)), ContainerEq(StoredPartOf(m_project)));
    EXPECT_THAT(m_host.boxes, IsEmpty());
}

// Fills as many kinds of rows as it can, saves twice and compares all tables. StoredRows prints
// raw keys, so a row that was deleted and stored again under a new key would show as a difference.
TEST_P(ExchangeTest, ASecondSaveOfAnUnchangedProjectLeavesEveryRowAsItWasAndALoadGivesTheProjectBack)
{
    // Imported first, since the linked attribute and operation below look up their keys in the
    // catalogue.
    m_repository.Import(ReadFile(SourcePath("examples/shop.catalogue")));
    CDbConnect& connection = *GetProjectConnection(m_project);
    // Takes the first value of the first column; at() throws if the request finds no row, so a
    // missing catalogue entry ends the test here.
    const auto keyOf = [&](const char* request) { return connection.SelectColumn<RepositoryKey>(request)->at(0); };
    m_wheel->CreateLinkedAttribute(keyOf("select IdCol from SVMM..Col where ColNam = 'Since'"))->SetName("m_fitted");
    CMMClassOperation* get =
        m_wheel->CreateLinkedOperation(keyOf("select IdSpr from SVMM..Spr where SprNam = 'GetCustomer'"));
    get->SetName("Fetch");
    // The added text is put before the code that the link generated, so both the user's part and
    // the generated part have to come back.
    get->SetBodyCode(std::string(400, 'b') + "\n" + get->GetBodyCode());
    get->SetInlineCode("inline");
    get->SetPreText("pre");
    m_car->SetClassPostText(std::string(300, 'p'));
    m_car->SetAttributePreText("a<");
    m_car->SetAttributePostText(">a");
    m_car->SetOperationPreText("o<");
    m_car->SetOperationPostText(">o");
    m_car->SetSourceFilePath("src/car.cpp");
    m_car->FindAttributeByName("m_speed")->SetPreText("// speed");
    m_car->FindAttributeByName("m_speed")->SetDescription(std::string(520, 'd'));
    m_static->FindAssociationByName("Has")->AddConstraint("{ordered}")->SetDescription("of the wheels");
    m_static->FindAssociationByName("Has")->GetOwnRoles().Last()->AddConstraint("at most 4");
    m_static->FindAssociationByName("Has")->SetDescription("Wheels of a car");
    m_project->SetDescription(std::string(256, 'g'));
    m_project->SetSourcePreText("// source");
    m_project->SetRtfBaseFileName("base.rtf");
    m_project->SetSourceFilePath("garage.cpp");
    m_project->SetHeaderFilePath("garage.h");

    ASSERT_TRUE(Save(m_project));
    const Lines stored = StoredRows(m_repository);
    // Guards the comparison that follows: if one of these tables were empty, the test would pass
    // without having looked at that kind of row.
    for (const char* table : {"AttCol|", "OprSpr|", "Par|", "Qlf|", "Cns|", "CliGraph|", "Fil|", "Cod|", "CliCod|"})
        ASSERT_THAT(stored, Contains(StartsWith(table)));
    ASSERT_TRUE(Save(m_project));
    EXPECT_THAT(StoredRows(m_repository), ContainerEq(stored));

    // A second host and root stand for another run of the program, which shares no objects with
    // the first and knows the stored project by its name alone.
    ScriptedHost host;
    CMMPWK root(host);
    CMMOMT* loaded = root.NewProject();
    loaded->SetName("Garage");
    // The login is queued before the connection is asked for, because this root gets its
    // connection through the host and not through the fixture's Connect.
    host.logins = {m_repository.GetWriter()};
    ASSERT_TRUE(GetProjectConnection(loaded));
    ASSERT_TRUE(Load(loaded));
    EXPECT_THAT(StoredPartOf(loaded), ContainerEq(StoredPartOf(m_project)));
    EXPECT_EQ(loaded->GetDescription(), m_project->GetDescription());
    EXPECT_EQ(loaded->GetSourcePreText(), "// source");
    EXPECT_EQ(loaded->GetRtfBaseFileName(), "base.rtf");
    // Loading must not write: the rows are still those that the first save left.
    EXPECT_THAT(StoredRows(m_repository), ContainerEq(stored));
}

// Compares the operations of both copies after Dump was deleted in the first. If the load made the
// class's standard operations afresh, Dump would be back in the second.
TEST_P(ExchangeTest, AClassAdoptsItsSelfGeneratedOperationsAndDoesNotBringBackADeletedOne)
{
    m_car->DeleteOperation(m_car->FindOperationByName("Dump"));
    Share();
    CMMClass* car = Theirs("Car");
    // A change in the loaded copy, made to see whether its operations still follow the attributes.
    car->CreateAttribute("m_colour");

    EXPECT_EQ(NamesOf(car->GetOperationList()), NamesOf(m_car->GetOperationList()));
    // The operation named like the class mentions the new attribute in its body, so the loaded
    // operation was taken up as a generated one and not as fixed text.
    EXPECT_THAT(car->FindOperationByName("Car")->GetBodyCode(), HasSubstr("m_colour"));
}

TEST_P(ExchangeTest, ALoadMakesNoAccessorsForTheAttributesThatItBrings)
{
    m_other->SetGenerateAccessor(true); // which the classes that it loads take up
    Share();
    // Makes sure that the loaded class has the setting; without it, no accessors could be expected
    // and the test would prove nothing.
    ASSERT_TRUE(Theirs("Car")->GetDefaultGenerateAccessors());
    // The class already exists in the second project now, with accessors switched on, so this
    // attribute arrives in a class that would make accessors for one created by hand.
    m_car->CreateAttribute("m_colour");
    Share();

    // Nothing stores them, so those that a load made would go again before it ends.
    EXPECT_THAT(MessageNumbers(m_other), Not(Contains(Msg::DeletingOperation)));
    // The operations are compared by name and in order, so a single accessor made by the load
    // would show.
    EXPECT_THAT(NamesOf(Theirs("Car")->GetOperationList()), ElementsAreArray(NamesOf(m_car->GetOperationList())));
}

TEST_P(ExchangeTest, ALoadedClassHasEachSelfGeneratedOperationOnceWithTheBodyThatTheEditorGivesIt)
{
    // The descendants of a class hear of its changes once it is read, and their bodies name their bases.
    m_thing->CreateAttribute("m_weight", "int");
    // Together with the attribute of Thing, this gives two levels of ancestors something that the
    // generated bodies of Vehicle and Car may have to deal with.
    m_vehicle->CreateAttribute("m_wheels", "int");
    Share();

    // Counts the pairs that were compared. The loop skips kinds that neither copy has, and the
    // count at the end keeps it from passing with next to nothing compared.
    int compared = 0;
    for (const CMMClass* ours : m_static->GetClassList())
    {
        const CMMClass* theirs = Theirs(ours->GetName().c_str());
        ASSERT_NE(theirs, nullptr) << ours->GetName();
        EXPECT_EQ(NamesOf(theirs->GetOperationList()), NamesOf(ours->GetOperationList()));
        for (const SelfGenerated kind : kSelfGeneratedKinds)
        {
            CMMClassOperation* expected = ours->GetSelfGeneratedState(kind).GetOperation();
            CMMClassOperation* loaded = theirs->GetSelfGeneratedState(kind).GetOperation();
            // Either both copies have an operation of this kind or neither has; once this holds,
            // checking one pointer is enough.
            ASSERT_EQ(loaded != nullptr, expected != nullptr) << ours->GetName() << " " << int(kind);
            if (!loaded)
                continue;
            // A load that both read the stored operation and generated one of its own would give
            // two of the same name.
            EXPECT_EQ(std::ranges::count(NamesOf(theirs->GetOperationList()), loaded->GetName()), 1);
            // The first line compares the text held in the loaded copy with what the first
            // project's editor shows; the next checks that the loaded copy shows that same text.
            EXPECT_EQ(loaded->GetStoredBodyCode(), expected->GetBodyCode()) << loaded->GetName();
            EXPECT_EQ(loaded->GetBodyCode(), loaded->GetStoredBodyCode()) << loaded->GetName();
            ++compared;
        }
    }
    EXPECT_GE(compared, 14);
}

// Removes something of each sort in the first project and expects it to vanish from the second,
// which has already loaded it. The first Share is needed for that: otherwise there would be
// nothing to take away.
TEST_P(ExchangeTest, WhatOneDeletesClearsOrTakesOffADiagramGoesForTheOther)
{
    m_wheel->CreateAttribute("m_size");
    Share();

    m_car->DeleteAttribute(m_car->FindAttributeByName("m_speed"));
    // Drive has three overloads, and this deletes the one that the search by name finds; the other
    // two have to stay.
    m_car->DeleteOperation(m_car->FindOperationByName("Drive"));
    m_car->SetDescription("");
    // Takes Car off one diagram without deleting it from the model.
    m_car->RemoveFromSystemKeep(m_details);
    m_wheel->DeleteAttribute(m_wheel->FindAttributeByName("m_size"));
    CMMClassAttribut* doors = m_car->FindAttributeByName("m_doors");
    doors->DeleteConstraint(doors->GetConstraintList().First());
    CMMClassRole* wheels = m_static->FindAssociationByName("Has")->GetOwnRoles().Last();
    wheels->DeleteQualifier(wheels->GetQualifierList().First());
    m_static->DeleteAssociation(m_static->FindAssociationByName("IsCar"));
    // Thing is an ancestor of Vehicle and also the association class of Tows, so its deletion
    // touches links as well as the class.
    m_static->DeleteClass(m_thing);
    Share();
    EXPECT_THAT(NamesOf(Theirs("Car")->GetSystems()), ElementsAre("Overview"));

    // The diagram goes but its objects stay, so this Share has to carry a removal that concerns
    // the places of the classes and not the classes.
    m_static->DeleteSystemKeepObjects(m_overview);
    Share();
}

TEST_P(ExchangeTest, SwappedNamesAndSignaturesAndAReversedInheritanceArrive)
{
    Share();
    // The third name bridges the swap, so that at no time two classes have the same name. In the
    // end Car and Wheel have changed places, while each stored row still belongs to its old class.
    m_car->SetName("Swap");
    m_wheel->SetName("Car");
    m_car->SetName("Wheel");
    CMMClassOperation* first = m_car->FindOperationBySignature("Drive", "void", "(int gear)");
    CMMClassOperation* second = m_car->FindOperationBySignature("Drive", "void", "( )");
    // Swapped through a third signature in the same way: first ends with "( )" and second with
    // "(int gear)". Their bodies still name the old signatures, so a mix-up of the two shows in
    // the comparison.
    first->SetSignature("(swap)");
    second->SetSignature("(int gear)");
    first->SetSignature("( )");
    CMMClassOperation* count = m_car->FindOperationByName("Count");
    // Count is made non-static before it becomes abstract, as a static function cannot be
    // abstract.
    count->SetStatic(false);
    count->SetAbstract(true);
    m_static->DeleteAssociation(m_static->FindAssociationByName("IsVehicle"));
    // Vehicle is now the ancestor of Thing. The association has its old name but its ends the
    // other way round, and the old direction must be gone from the second copy, or the two would
    // form a circle.
    m_static->CreateOrderedAssociation("IsVehicle", Inheritance, m_vehicle, m_thing);
    Share();
}

// Sets three properties that a save does not store, then loads into a project that has them from
// its file. The load has to leave them alone while it takes over what the repository does store.
TEST_P(ExchangeTest, ALoadIntoAReopenedFileKeepsWhatTheRepositoryDoesNotStore)
{
    m_car->FindAttributeByName("m_speed")->SetStatic(true);
    m_static->FindAssociationByName("Has")->GetOwnRoles().Last()->SetMultiplicity(Multiplicity::Many);
    m_static->FindAssociationByName("IsCar")->SetKind(Inheritance | VirtualInheritanceFlag);
    Share();
    // Added after the save, so it is in the first project and its file but not in the repository.
    // The loads must not remove it.
    m_static->CreateAssociation("Copies", Derived, m_car, m_wheel);
    CMMOMT* reopened = Reopen(m_project);
    m_other->SetName("Workshop");
    m_other->SetFilePath("/home/bob/garage.omf");
    // This load comes while the stored project is still called Garage. The second load has to find
    // the same project after the colleague has renamed it to Workshop.
    ASSERT_TRUE(Load(reopened));
    ASSERT_TRUE(Save(m_other));
    // The colleague's save brings a path of another machine into the repository, and the path of
    // the reopened file is noted here to see that it stays.
    const std::string path = reopened->GetFilePath();
    ASSERT_TRUE(Load(reopened));

    const CMMOMTStatic* model = reopened->GetStaticModel();
    // Only the number of lines is compared. The association Copies is in both models, so it does
    // not upset the count.
    EXPECT_THAT(StoredPartOf(reopened), SizeIs(StoredPartOf(m_project).size()));
    EXPECT_TRUE(model->FindClassByName("Car")->FindAttributeByName("m_speed")->IsStatic());
    EXPECT_EQ(model->FindAssociationByName("Has")->GetOwnRoles().Last()->GetMultiplicity(), Multiplicity::Many);
    EXPECT_TRUE(model->FindAssociationByName("IsCar")->IsVirtualInheritance());
    EXPECT_TRUE(model->FindAssociationByName("Copies"));
    EXPECT_EQ(reopened->GetName(), "Workshop");
    EXPECT_THAT(reopened->GetFilePath(), AllOf(path, EndsWith("garage.omf")));
}

// The reopened copy has to find the project that is already stored. One row in App shows that it
// did not store a second one.
TEST_P(ExchangeTest, ASaveFromAReopenedFileReplacesTheStoredCopy)
{
    Share();
    CMMOMT* reopened = Reopen(m_project);
    ASSERT_TRUE(Save(reopened));
    ASSERT_TRUE(Load(m_other));

    EXPECT_EQ(m_repository.Count("App"), 1);
    EXPECT_THAT(StoredPartOf(m_other), ContainerEq(StoredPartOf(reopened)));
}

/// Renamed members find no stored namesake, so their rows are deleted and stored anew, and the rows that referred to
/// them or to a deleted class go with them: no row is left whose key is gone.
TEST_P(ExchangeTest, ASaveThatReplacesRenamedMembersAndDeletesAClassLeavesNoRowOfAKeyThatIsGone)
{
    Share();
    CMMOMT* reopened = Reopen(m_project);
    CMMOMTStatic* model = reopened->GetStaticModel();
    // Renames all attributes and operations, whether made by hand or generated, so that none is
    // found in the repository by its name.
    for (CMMClass* cls : model->GetClassList())
    {
        // The loop runs over a copy of the list, so it stays valid whatever a rename does to the
        // live one.
        for (CMMClassAttribut* attribute : cls->GetAttributeList().ToVector())
            attribute->SetName(attribute->GetName() + "_renamed");
        for (CMMClassOperation* operation : cls->GetOperationList().ToVector())
            operation->SetName(operation->GetName() + "Renamed");
    }
    // A running number gives each role a name of its own across all associations.
    int number = 0;
    for (CMMClassAssociation* association : model->GetAssociationList())
    {
        for (CMMClassRole* role : association->GetOwnRoles().ToVector())
            role->SetName(fmt::format("role{}", number++));
    }
    model->DeleteClass(model->FindClassByName("Wheel"));
    // Counted before the save. Renamed members are replaced one for one, so a lower number
    // afterwards comes from the deleted class and what went with it.
    const int keys = m_repository.Count("Keys");
    ASSERT_TRUE(Save(reopened));

    EXPECT_LT(m_repository.Count("Keys"), keys) << "the wheel and its role went";
    // Elements without an owner are left out of the condition; for all others, the owner's key
    // must still exist.
    EXPECT_EQ(m_repository.Count("Keys where IdOwn is not null and IdOwn not in (select IdKey from Keys)"), 0);
    // Walks through the references that the schema lists instead of naming tables, so a column
    // added to that list is checked without a change here.
    for (const dbclient::KeyReference& reference : dbclient::KeyReferences())
    {
        EXPECT_EQ(m_repository.Count(
                      fmt::format("{} where {} not in (select IdKey from Keys)", reference.table, reference.column)),
                  0)
            << reference.table << "." << reference.column;
    }
    // Locks are checked separately: one that outlived its element would refer to a key that is
    // gone.
    EXPECT_EQ(m_repository.Count("Lck where IdKey not in (select IdKey from Keys)"), 0);
    ASSERT_TRUE(Load(m_other));
    EXPECT_THAT(StoredPartOf(m_other), ContainerEq(StoredPartOf(reopened)));
}

// The renamed members and associations of a reopened file find no stored namesake, and a load that loses classes
// drops them: either save deletes those rows and stores the others anew, leaving what a first save of the outcome
// leaves, and nothing of what was deleted.
TEST_P(ExchangeTest, ASaveThatReplacesOrDeletesElementsLeavesTheRowsOfAFirstSaveOfItsOutcome)
{
    // Stored under the original names first, so that the save of the renamed copy has rows to
    // replace.
    ASSERT_TRUE(Save(m_project));

    CMMOMT* reopened = Reopen(m_project);
    int number = 0;
    for (CMMClass* cls : reopened->GetStaticModel()->GetClassList())
    {
        for (CMMClassAttribut* attribute : cls->GetAttributeList().ToVector())
            attribute->SetName(attribute->GetName() + "Renamed");
        for (CMMClassOperation* operation : cls->GetOperationList().ToVector())
            operation->SetName(operation->GetName() + "Renamed");
        // One new attribute for each class, so the save has to delete, replace and add within the
        // same class. The counter goes on into the role names below, which keeps all these names
        // distinct.
        cls->CreateAttribute(fmt::format("m_added{}", number++), "int");
    }
    for (CMMClassAssociation* association : reopened->GetStaticModel()->GetAssociationList())
    {
        // Associations without a name are left without one; adding the suffix would turn them into
        // named ones.
        if (!association->GetName().empty())
            association->SetName(association->GetName() + "Renamed");
        for (CMMClassRole* role : association->GetOwnRoles().ToVector())
            role->SetName(fmt::format("role{}", number++));
    }
    ASSERT_TRUE(Save(reopened));
    // The expected rows come from saving the same outcome into an empty repository, so any
    // leftover of a replaced row appears as an extra line.
    EXPECT_THAT(StoredRowsByName(m_repository), ContainerEq(FirstSaveOf(reopened)));

    // The second round starts from a loaded copy, so here the rows are found and the deleted
    // classes take theirs away. This is the other way of losing rows than the renaming above.
    ASSERT_TRUE(Load(m_other));
    for (const char* name : {"Car", "Thing"})
        m_theirs->DeleteClass(Theirs(name));
    ASSERT_TRUE(Save(m_other));
    EXPECT_THAT(StoredRowsByName(m_repository), ContainerEq(FirstSaveOf(m_other)));
}

// A class's deletes wait for the end of its unit, while the texts of the members that it keeps are written and
// their surplus lines and links deleted; the roles of an association may go with a delete, so their lines wait for
// it. Each save leaves what a first save of its outcome leaves, and on PostgreSQL sends its deletes in one statement.
TEST_P(ExchangeTest, TextsAndLinksThatShrinkOrGoBesideDeletedMembersLeaveTheRowsOfAFirstSaveOfTheOutcome)
{
    // Counts the deletes from Keys that the program sends, not those that a delete's trigger makes.
    const bool counted = GetParam() == DbEngine::Postgres;
    if (counted)
    {
        // A table of its own that takes one row for each delete statement, so that the number of
        // statements can be read with a plain count.
        m_repository.Admin().Run("create table DeleteStatements (n integer)");
        // Depth 1 means that the trigger was fired by a statement sent from outside and not from
        // within another trigger. The function runs with the rights of its creator, so the user
        // who saves needs none on the counting table, and the fixed search path lets it find that
        // table.
        m_repository.Admin().Run("create function count_delete() returns trigger language plpgsql security definer "
                                 "set search_path from current as $$ begin if pg_trigger_depth() = 1 then "
                                 "insert into DeleteStatements values (1); end if; return null; end $$");
        // A trigger for each statement fires once however many rows go, which is what has to be
        // counted here.
        m_repository.Admin().Run(
            "create trigger CountDelete after delete on Keys for each statement execute function count_delete()");
    }
    // Returns the first operation of the given signature. The iterator is dereferenced without a
    // check, so the signature must be present when a step calls it.
    const auto drive = [&](std::string_view signature) {
        return *std::ranges::find(m_car->GetOperationList(), signature, &CMMClassOperation::GetSignature);
    };
    // The role is looked up at each use rather than kept, and it is the last one, at the wheel.
    const auto role = [&](const char* association) {
        return m_static->FindAssociationByName(association)->GetOwnRoles().Last();
    };
    // Texts of several lines each, so that a shorter one leaves lines to delete.
    const std::string lines(3 * DbTextCharacters, 'l');
    // Two constraints on the class: the first step deletes this one, and the third step the other,
    // which has become the first by then.
    m_car->AddConstraint("m_speed < 300")->SetDescription(lines);
    m_car->AddConstraint("m_speed < 200");
    m_car->FindAttributeByName("m_speed")->SetDescription(lines);
    drive("(int gear)")->SetBodyCode(lines);
    drive("(long gear, bool fast)")->SetBodyCode(lines);
    m_car->FindAttributeByName("m_doors")->SetDescription(lines);
    role("Has")->SetDescription(lines);
    role("Has")->AddConstraint("wheels > 2");
    const std::string catalogue = ReadFile(SourcePath("examples/shop.catalogue"));
    // The same text is imported again into each repository that FirstSaveOf makes, so links to
    // columns and procedures can be stored in both.
    m_repository.Import(catalogue);
    CDbConnect& connection = *GetProjectConnection(m_project);
    const auto keyOf = [&](const char* request) { return connection.SelectColumn<RepositoryKey>(request)->at(0); };
    CMMClassAttribut* since = m_car->CreateLinkedAttribute(keyOf("select IdCol from SVMM..Col where ColNam = 'Since'"));
    CMMClassOperation* fetch =
        m_car->CreateLinkedOperation(keyOf("select IdSpr from SVMM..Spr where SprNam = 'GetCustomer'"));
    ASSERT_TRUE(Save(m_project));
    // The two links must be in the tables before the first step removes them, or that step would
    // test nothing.
    ASSERT_EQ(m_repository.Count("AttCol"), 1);
    ASSERT_EQ(m_repository.Count("OprSpr"), 1);

    // Each step has a text for the trace and an edit. The edits build on each other, so their
    // order matters: a later one relies on what an earlier one left.
    const struct
    {
        const char* what;
        std::function<void()> edit;
    } steps[] = {
        {"a kept attribute's column and a kept operation's procedure go between the deletes of a constraint and an "
         "operation",
         [&] {
             // The unlinking stands between two deletions on purpose of the order given in the
             // step's text: the rows of the links belong to members that stay, those of the
             // deletions to members that go.
             m_car->DeleteConstraint(m_car->GetConstraintList().First());
             since->Unlink();
             fetch->Unlink();
             m_car->DeleteOperation(m_car->FindOperationByName("Count"));
         }},
        {"a kept operation's code shrinks and another's goes while an attribute and an operation go",
         [&] {
             // One body shrinks from three lengths of text to a short one and another to nothing,
             // so surplus lines are deleted in part for the first and wholly for the second.
             m_car->DeleteAttribute(m_car->FindAttributeByName("m_owner"));
             m_car->DeleteOperation(drive("( )"));
             drive("(int gear)")->SetBodyCode("// one line");
             drive("(long gear, bool fast)")->SetBodyCode("");
         }},
        {"the class's description and a kept attribute's shrink while the class's constraint goes",
         [&] {
             // Deletes the second constraint made above, as the first went in the first step.
             m_car->DeleteConstraint(m_car->GetConstraintList().First());
             m_car->SetDescription("Short");
             m_car->FindAttributeByName("m_speed")->SetDescription("");
         }},
        {"an attribute's description shrinks while its constraint goes, and an operation's code grows",
         [&] {
             // The attribute's constraint comes from the fixture and its long description from the
             // start of this test.
             CMMClassAttribut* doors = m_car->FindAttributeByName("m_doors");
             doors->DeleteConstraint(doors->GetConstraintList().First());
             doors->SetDescription("Short");
             // The second step left this body at one line. Now it grows again, which has to add
             // lines in the same save that deletes others.
             drive("(int gear)")->SetBodyCode(lines);
         }},
        {"a role's description shrinks while its constraint goes",
         [&] {
             // The same mixture for a role, whose row belongs to an association and not to a
             // class.
             role("Has")->DeleteConstraint(role("Has")->GetConstraintList().First());
             role("Has")->SetDescription("Short");
         }},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.edit();
        // Emptied after the edit and just before the save, so the count holds the statements of
        // this save alone.
        if (counted)
            m_repository.Admin().Run("delete from DeleteStatements");
        ASSERT_TRUE(Save(m_project));
        if (counted)
        {
            EXPECT_EQ(m_repository.Count("DeleteStatements"), 1) << "the texts and links of what it keeps go first";
        }
        // FirstSaveOf works on a repository of its own, so the comparison does not disturb the one
        // that the steps go on with.
        EXPECT_THAT(StoredRowsByName(m_repository), ContainerEq(FirstSaveOf(m_project, catalogue)));
    }
}

// Keys are printed raw by StoredRows, so equal rows mean that the save from the file found each
// stored row and wrote it under the key it had.
TEST_P(ExchangeTest, ASaveFromAReopenedFileKeepsTheKeyOfEveryStoredRow)
{
    m_repository.Import(ReadFile(SourcePath("examples/shop.catalogue")));
    CDbConnect& connection = *GetProjectConnection(m_project);
    m_wheel->CreateLinkedAttribute(
        connection.SelectColumn<RepositoryKey>("select IdCol from SVMM..Col where ColNam = 'Since'")->at(0));
    ASSERT_TRUE(m_project->SaveMetaData("garage.omf"));
    ASSERT_TRUE(Save(m_project));
    const Lines stored = StoredRows(m_repository);

    ASSERT_TRUE(Save(Reopen(m_project)));
    EXPECT_THAT(StoredRows(m_repository), ContainerEq(stored));
}

TEST_P(ExchangeTest, ASaveLeavesTheMemberRowsThatItsUserSavedUnchangedAndRenumbersAChangedClassWhole)
{
    Share();
    const std::string members = "Keys where KeyTyp in ('Att', 'Opr', 'Par')";
    // Narrows the count to rows that bear the user name of the first project's connection.
    const std::string writtenByMe = members + " and IdUsrDevPro = '" + m_repository.GetWriter().user + "'";
    ASSERT_GT(m_repository.Count(writtenByMe), 0);
    // The second user changed nothing, and yet no member row may still carry the first user's name
    // afterwards.
    ASSERT_TRUE(Save(m_other));
    EXPECT_EQ(m_repository.Count(writtenByMe), 0) << "a write stamps the row with the user who saves";

    // One attribute of three is changed, the second one. The class is then written whole, and the
    // order numbers have to start again from the beginning.
    Theirs("Car")->FindAttributeByName("m_owner")->SetType("long");
    ASSERT_TRUE(Save(m_other));
    // The changed attribute must have number 2, its place in the class.
    EXPECT_EQ(m_repository.Count("Att where AttNam = 'm_owner' and AttTyp = 'long' and AttOrd = 2"), 1);
    // Car has three attributes, so a number above 3 would mean that the save had counted on from
    // the old numbers.
    EXPECT_EQ(m_repository.Count("Att where AttOrd > 3"), 0);
    ASSERT_TRUE(Load(m_project));
    EXPECT_THAT(StoredPartOf(m_project), ContainerEq(StoredPartOf(m_other)));
}

// For an attribute and for an operation, a colleague's lock has to stop a save from a reopened
// file, and the failed save must not take the lock away.
TEST_P(ExchangeTest, TheMemberLockKeptThroughAFileSave)
{
    using Find = std::function<CMMObject*(const CMMOMT*)>;
    // Each entry finds the same member in whichever project it is given, because the copies have
    // objects of their own.
    const Find members[] = {
        [](const CMMOMT* p) { return p->GetStaticModel()->FindClassByName("Car")->FindAttributeByName("m_owner"); },
        [](const CMMOMT* p) {
            return p->GetStaticModel()->FindClassByName("Car")->FindOperationBySignature("Drive", "void", "( )");
        },
    };
    Share();
    CMMOMT* reopened = Reopen(m_project);
    int user = 0;
    for (const Find& member : members)
    {
        CMMObject* edited = member(m_other);
        SCOPED_TRACE(edited->GetName());
        // CanModify does more than ask: it takes the lock for the second user, which is given back
        // by Unlock at the end of the round.
        ASSERT_TRUE(edited->CanModify());
        reopened->ClearMessages();
        m_root.SetCurrentProject(reopened); // which the server's messages go to

        EXPECT_FALSE(reopened->WriteProjectToRepository());
        EXPECT_THAT(MessageNumbers(reopened), AllOf(Contains(Msg::ServerError), Contains(Msg::ExchangeFailedOn),
                                                    Not(Contains(Msg::RepositorySaveComplete))));
        // A third user sees the lock from outside. The second user holds it and would be allowed
        // to modify in any case.
        CMMOMT* third = NewProject();
        third->SetName("Garage");
        Connect(third, m_repository.AddUser(fmt::format("carol{}", ++user)));
        ASSERT_TRUE(Load(third));
        // The lock is still in force after the refused save.
        EXPECT_FALSE(member(third)->CanModify());
        ASSERT_TRUE(edited->Unlock(LockMode::Exclusive, true));
    }
    // With both locks given back, the same project can be saved, so nothing but the locks had
    // stopped it.
    ASSERT_TRUE(Save(reopened));
}

// Works on its own copy of the lines and keeps those for which the given function returns true, in
// their order.
template <class Keep>
Lines Filtered(Lines lines, Keep keep)
{
    std::erase_if(lines, [&](const std::string& line) { return !keep(line); });
    return lines;
}

/// The rows of Keys, which tell each stored element's key, kind and owner.
Lines StoredKeys(TestRepository& repository)
{
    // Taken from the full dump by its prefix, so the lines have the same form as in the other
    // comparisons.
    return Filtered(StoredRows(repository), [](const std::string& line) { return line.starts_with("Keys|"); });
}

// Deletes three associations and makes them again with their ends exchanged. The stored roles have
// to be recognised by their ends, keep their keys and so keep the locks that a colleague has on
// them.
TEST_P(ExchangeTest, AnAssociationMadeAgainWithItsEndsTheOtherWayRoundKeepsItsRolesAndTheirLocks)
{
    struct Case
    {
        const char* named;
        AssociationKind kind;
    };
    const Case cases[] = {{"Drives", NLink}, {"Carries", Aggregation}, {"IsWheeled", Inheritance}};
    // Finds the role by the class at its end, since its place in the association is the very thing
    // that changes. It fits associations between classes only, as it uses the role's class
    // unchecked.
    const auto roleAt = [](const CMMOMTStatic* model, const char* association, const char* end) {
        return model->FindAssociationByName(association)->GetOwnRoles().FindIf([end](const CMMClassRole* role) {
            return role->GetClass()->GetName() == end;
        });
    };
    for (const Case& made : cases)
    {
        // Car is the first end here and its role is named "car", so the role can be followed when
        // it moves to the second place.
        CMMClassAssociation* association = m_static->CreateOrderedAssociation(made.named, made.kind, m_car, m_wheel);
        association->GetOwnRoles().First()->SetName("car");
    }
    Share();
    CMMOMT* reopened = Reopen(m_project);
    CMMOMTStatic* model = reopened->GetStaticModel();
    CMMClass* car = model->FindClassByName("Car");
    for (const Case& made : cases)
    {
        // The old association is deleted before the new one of the same name is made. Car is now
        // the last end, and its role gets the same name as before.
        model->DeleteAssociation(model->FindAssociationByName(made.named));
        model->CreateOrderedAssociation(made.named, made.kind, model->FindClassByName("Wheel"), car)
            ->GetOwnRoles()
            .Last()
            ->SetName("car");
    }
    // Taken before the saves: neither the refused ones nor the final one may change the set of
    // keys.
    const Lines keys = StoredKeys(m_repository);
    // The second user takes all three locks at once, so the saves below run into them one after
    // another.
    std::vector<CMMClassRole*> held;
    for (const Case& made : cases)
    {
        held.push_back(roleAt(m_theirs, made.named, "Car"));
        ASSERT_TRUE(held.back()->CanModify());
    }
    m_root.SetCurrentProject(reopened); // which the server's messages go to

    // Each save stops at the next one that the colleague holds, and leaves its row as it was.
    for (CMMClassRole* theirs : held)
    {
        SCOPED_TRACE(theirs->GetAssociation()->GetName());
        // Reads the row afresh at each call. The bar after the key in the prefix keeps key 1 from
        // also matching key 12.
        const auto rowOf = [&] {
            const std::string start = fmt::format("Rol|{}|", theirs->GetRepositoryKey());
            return Filtered(StoredRows(m_repository), [&](const std::string& line) { return line.starts_with(start); });
        };
        const Lines row = rowOf();
        ASSERT_THAT(row, SizeIs(1));
        reopened->ClearMessages();

        // The reopened project differs from the stored one in these associations, so the save
        // wants to write the role that is held.
        EXPECT_FALSE(reopened->WriteProjectToRepository());
        EXPECT_THAT(MessageNumbers(reopened), AllOf(Contains(Msg::ServerError), Contains(Msg::ExchangeFailedOn),
                                                    Not(Contains(Msg::RepositorySaveComplete))));
        EXPECT_THAT(MessageTexts(reopened), Contains("VELT Repository exhange phase was aborted on role car"));
        EXPECT_THAT(rowOf(), ContainerEq(row));
        EXPECT_THAT(StoredKeys(m_repository), ContainerEq(keys));
        // Giving back one lock lets the next save get as far as the next association in the list.
        ASSERT_TRUE(theirs->Unlock(LockMode::Exclusive, true));
    }

    ASSERT_TRUE(Save(reopened));
    // Even the save that succeeds keeps each key: the roles were changed in place and not stored
    // anew.
    EXPECT_THAT(StoredKeys(m_repository), ContainerEq(keys));
    ASSERT_TRUE(Load(m_other));
    EXPECT_THAT(StoredPartOf(m_other), ContainerEq(StoredPartOf(reopened)));
    // Wheel is now the first end in the colleague's copy as well.
    for (const Case& made : cases)
        EXPECT_TRUE(roleAt(m_theirs, made.named, "Wheel")->IsFirstRole()) << made.named;
    EXPECT_THAT(StoredPartOf(Reopen(m_other)), ContainerEq(StoredPartOf(reopened)));
}

/// An association between the classes of these names, in this order.
CMMClassAssociation* Join(CMMOMTStatic* model, const char* name, const std::vector<const char*>& ends,
                          AssociationKind kind = NLink)
{
    // Looks up an end by its place in the list; at() throws for a place that the list does not
    // have, so at least two names are needed.
    const auto end = [&](std::size_t place) { return model->FindClassByName(ends.at(place)); };
    CMMClassAssociation* association = model->CreateOrderedAssociation(name, kind, end(0), end(1));
    // The association is made with its first two ends, and the others are added one by one, which
    // puts them in the order of the list.
    for (std::size_t place = 2; place < ends.size(); ++place)
        EXPECT_TRUE(model->AddClassToAssociation(kind, association, end(place))) << name;
    return association;
}

TEST_P(ExchangeTest, AnAssociationMadeAgainWithItsEndsInAnotherOrderHasThatOrderInEveryCopy)
{
    // An association with the order in which it is first stored and the order in which it is made
    // again.
    struct Case
    {
        const char* named;
        AssociationKind kind;
        std::vector<const char*> stored;
        std::vector<const char*> again;
    };
    const Case cases[] = {
        {"Kept", NLink, {"Car", "Wheel", "Thing"}, {"Car", "Thing", "Wheel"}},
        {"NewFirst", NLink, {"Car", "Wheel", "Thing"}, {"Boat", "Car", "Wheel", "Thing"}},
        {"NewBetween", NLink, {"Car", "Wheel", "Thing"}, {"Car", "Boat", "Wheel", "Thing"}},
        {"Descendants", Inheritance, {"Wheel", "Thing", "Boat"}, {"Wheel", "Boat", "Thing"}},
    };
    // Boat is stored from the start, also for the associations that take it in later, so that the
    // class itself is no part of the change.
    m_static->CreateClass("Boat");
    for (const Case& made : cases)
        Join(m_static, made.named, made.stored, made.kind);
    Share();
    EXPECT_EQ(m_repository.Count("Rol where RolOrd <> 0"), 0) << "as in every repository stored before they counted";
    CMMOMT* reopened = Reopen(m_project);
    CMMOMTStatic* model = reopened->GetStaticModel();
    for (const Case& made : cases)
    {
        // Made again in the reopened copy, so its roles have to be matched with the stored ones in
        // another order.
        model->DeleteAssociation(model->FindAssociationByName(made.named));
        Join(model, made.named, made.again, made.kind);
    }
    ASSERT_TRUE(Save(reopened));
    // The keys of the others still rise in their order.
    EXPECT_EQ(m_repository.Count("Rol where RolOrd <> 0"), 3 + 4 + 4 + 3);

    // The copy that has them in their old order, and one that has none.
    CMMOMT* fresh = NewProject();
    fresh->SetName("Garage");
    Connect(fresh, m_repository.GetWriter());
    // The first copy has to rearrange roles that it already has, the second has to put new ones in
    // the right order from the start.
    for (CMMOMT* copy : {m_other, fresh})
    {
        ASSERT_TRUE(Load(copy));
        EXPECT_THAT(StoredPartOf(copy), ContainerEq(StoredPartOf(reopened)));
        EXPECT_EQ(FindInconsistency(copy), "");
    }
    // Its file keeps the order, and so does its save.
    EXPECT_THAT(StoredPartOf(Reopen(m_other)), ContainerEq(StoredPartOf(reopened)));
    // A save from the copy that was rearranged by its load must store the same order again, and
    // the new project then reads it.
    ASSERT_TRUE(Save(m_other));
    ASSERT_TRUE(Load(fresh));
    EXPECT_THAT(StoredPartOf(fresh), ContainerEq(StoredPartOf(reopened)));
}

TEST_P(ExchangeTest, ARoleThatAColleagueRemovedComesBackInItsPlaceFromACopyThatStillHasIt)
{
    // An association with three ends, so that a role can go and the association still has two.
    Join(m_static, "Tri", {"Car", "Wheel", "Thing"});
    Share();
    // Made again, so that its keys no longer rise in its order.
    CMMOMT* reopened = Reopen(m_project);
    CMMOMTStatic* model = reopened->GetStaticModel();
    model->DeleteAssociation(model->FindAssociationByName("Tri"));
    CMMClassAssociation* tri = Join(model, "Tri", {"Car", "Thing", "Wheel"});
    ASSERT_TRUE(Save(reopened));
    // Gives the second project the three ends in their new order before one of them is removed.
    ASSERT_TRUE(Load(m_other));
    // The last end is Wheel. The repository is left with Car and Thing, while the second project
    // still has all three.
    tri->DeleteRole(tri->GetOwnRoles().Last());
    ASSERT_TRUE(Save(reopened));

    // The old key of the role is gone, so the server gives it a new one, and so it does to the end added after it.
    ASSERT_TRUE(m_theirs->AddClassToAssociation(NLink, m_theirs->FindAssociationByName("Tri"), Theirs("Vehicle")));
    // The second project now has Car, Thing, Wheel and Vehicle, and its save has to store the last
    // two under new keys without losing this order.
    ASSERT_TRUE(Save(m_other));
    ASSERT_TRUE(Load(reopened));
    EXPECT_THAT(StoredPartOf(reopened), ContainerEq(StoredPartOf(m_other)));
}

// Returns the first system of that name, or null if there is none. The callers below use the
// result at once, so they must ask for a system that exists.
CMMSystem* FindSystem(const CMMOMTStatic* model, const std::string& name)
{
    for (CMMSystem* system : model->GetSystemList())
    {
        if (system->GetName() == name)
            return system;
    }
    return nullptr;
}

CMMClassRole* WheelsRole(const CMMOMTStatic* model)
{
    // The role at the wheel is the second of the two that the fixture made.
    return model->FindAssociationByName("Has")->GetOwnRoles().Last();
}

// Saves a project that has no changes while a colleague holds one element after another. The save
// has to name the element and leave all rows as they were, even though it would have had nothing
// new to write.
TEST_P(ExchangeTest, ASecondSaveStopsAtAnUnchangedElementThatAColleagueIsEditingAndLeavesTheRepositoryAsItWas)
{
    struct Case
    {
        const char* named;
        std::function<CMMBaseClass*(const CMMOMTStatic*)> find;
    };
    // The text is what the message has to say about the element, kind and full name, and the
    // function finds that element in the colleague's copy.
    const Case cases[] = {
        {"class Wheel", [](const CMMOMTStatic* m) { return m->FindClassByName("Wheel"); }},
        {"association Has", [](const CMMOMTStatic* m) { return m->FindAssociationByName("Has"); }},
        {"role wheels", [](const CMMOMTStatic* m) { return WheelsRole(m); }},
        {"qualifier position", [](const CMMOMTStatic* m) { return WheelsRole(m)->GetQualifierList().First(); }},
        {"constraint Either::{or}",
         [](const CMMOMTStatic* m) { return m->FindAssociationByName("Either")->GetConstraintList().First(); }},
        {"system Details", [](const CMMOMTStatic* m) { return FindSystem(m, "Details"); }},
    };
    Share();
    // Share has saved once already; this save finds everything stored, so the rows are those of an
    // unchanged project.
    ASSERT_TRUE(Save(m_project));
    for (const Case& edited : cases)
    {
        SCOPED_TRACE(edited.named);
        CMMBaseClass* theirs = edited.find(m_theirs);
        ASSERT_TRUE(theirs->CanModify());
        // Read after the lock was taken, because the locks are among the rows: the copy from
        // before would lack one.
        const Lines stored = StoredRows(m_repository);
        TakeMessages();
        m_root.SetCurrentProject(m_project); // which the server's messages go to

        EXPECT_FALSE(m_project->WriteProjectToRepository());
        EXPECT_THAT(MessageNumbers(m_project),
                    AllOf(Contains(Msg::ServerError), Not(Contains(Msg::RepositorySaveComplete))));
        EXPECT_THAT(TakeMessageTexts(),
                    Contains(std::string("VELT Repository exhange phase was aborted on ") + edited.named));
        EXPECT_THAT(StoredRows(m_repository), ContainerEq(stored));
        // Only one element is held at a time, so the message of the next round can be traced to
        // its own lock.
        ASSERT_TRUE(theirs->Unlock(LockMode::Exclusive, true));
    }
    // With no lock left, the exchange works again.
    Share();
}

TEST_P(ExchangeTest, AColleagueWhoLocksAnUnchangedElementDuringTheSaveStopsTheWriteOfItsNewChildren)
{
    struct Case
    {
        const char* step; ///< where the colleague takes the lock, after the save has checked the locks
        const char* named;
        std::function<CMMBaseClass*(const CMMOMTStatic*)> find;
        std::function<void(CMMOMTStatic*)> change;
        const char* stored; ///< what the change would store
    };
    // The change adds a child to an element whose own row stays the same. The lock on the parent
    // has to stop the write of the child.
    const Case cases[] = {
        {"step Car", "class Car", [](const CMMOMTStatic* m) { return m->FindClassByName("Car"); },
         [](CMMOMTStatic* m) { m->FindClassByName("Car")->CreateOperation("Brake", "void"); },
         "Opr where OprNam = 'Brake'"},
        {"step Has", "association Has", [](const CMMOMTStatic* m) { return m->FindAssociationByName("Has"); },
         [](CMMOMTStatic* m) { WheelsRole(m)->CreateQualifier("axle"); }, "Qlf where QlfNam = 'axle'"},
    };
    Share();
    for (const Case& edited : cases)
    {
        SCOPED_TRACE(edited.named);
        // The change stays in the project after the refused save. In the second round the save
        // therefore also writes the operation of the first, before it stops at the association.
        edited.change(m_static);
        CMMBaseClass* theirs = edited.find(m_theirs);
        bool taken = false;
        // Runs at each step of the save and takes the lock for the colleague when the awaited step
        // appears. The flag makes it try no more once it has succeeded.
        m_host.onEveryProgressStep = [&] {
            if (!taken && m_host.progress.back() == edited.step)
                taken = theirs->CanModify();
        };
        TakeMessages();
        m_root.SetCurrentProject(m_project);

        EXPECT_FALSE(m_project->WriteProjectToRepository());
        // Taken off before the next round, as the function refers to variables that end with this
        // one.
        m_host.onEveryProgressStep = nullptr;
        // Had the step not appeared, the save would have met no lock and the checks below would
        // mean nothing.
        ASSERT_TRUE(taken);
        EXPECT_THAT(MessageNumbers(m_project),
                    AllOf(Contains(Msg::ServerError), Not(Contains(Msg::RepositorySaveComplete))));
        EXPECT_THAT(TakeMessageTexts(),
                    Contains(std::string("VELT Repository exhange phase was aborted on ") + edited.named));
        // Neither the child nor a part of it was left behind.
        EXPECT_EQ(m_repository.Count(edited.stored), 0);
        ASSERT_TRUE(theirs->Unlock(LockMode::Exclusive, true));
    }
    ASSERT_TRUE(Save(m_project));
    EXPECT_EQ(m_repository.Count("Opr where OprNam = 'Brake'"), 1);
}

TEST_P(ExchangeTest, AChangeOfTheOwnRowOfAnyKindReachesTheRepositoryOnASecondSave)
{
    struct Case
    {
        std::function<void(CMMOMTStatic*)> change;
        const char* stored;
    };
    // Each change alters one property of one kind of element, paired with the condition that its
    // row must meet afterwards.
    const Case cases[] = {
        {[](CMMOMTStatic* m) { m->FindClassByName("Wheel")->SetGenerateCode(true); },
         "Cls where ClsNam = 'Wheel' and ClsTyp = 1"},
        {[](CMMOMTStatic* m) { m->FindAssociationByName("Has")->SetKind(NLink); },
         "Ass where AssNam = 'Has' and AssTyp = 'REL'"},
        {[](CMMOMTStatic* m) { WheelsRole(m)->SetAccess(Access::Private); },
         "Rol where RolNam = 'wheels' and RolMod = 4"},
        {[](CMMOMTStatic* m) { WheelsRole(m)->GetQualifierList().First()->SetType("long"); },
         "Qlf where QlfNam = 'position' and QlfTyp = 'long'"},
        {[](CMMOMTStatic* m) { m->FindAssociationByName("Either")->GetConstraintList().First()->SetName("xor"); },
         "Cns where CnsNam = '{xor}'"},
        {[](CMMOMTStatic* m) { FindSystem(m, "Details")->SetName("Parts"); },
         "Mod where ModNam = 'Parts' and ModTyp = 'STA'"},
    };
    // All elements are stored before the changes, so each save below meets an existing row and has
    // to notice the difference.
    ASSERT_TRUE(Save(m_project));
    for (const Case& edit : cases)
    {
        SCOPED_TRACE(edit.stored);
        // The condition must not hold beforehand; otherwise the count of 1 after the save would
        // prove nothing.
        ASSERT_EQ(m_repository.Count(edit.stored), 0);
        edit.change(m_static);
        ASSERT_TRUE(Save(m_project));
        EXPECT_EQ(m_repository.Count(edit.stored), 1);
    }
    ASSERT_TRUE(Load(m_other));
    EXPECT_THAT(StoredPartOf(m_other), ContainerEq(StoredPartOf(m_project)));
}

// A lock stops changes to an element that the project still has, but not the removal of one that
// it has deleted.
TEST_P(ExchangeTest, WhatTheProjectLacksIsRemovedFromTheRepositoryEvenWhereAColleagueHoldsItsLock)
{
    Share();
    // The colleague holds a whole class and a single attribute, one for each way in which a row
    // can go.
    ASSERT_TRUE(Theirs("Wheel")->CanModify());
    ASSERT_TRUE(Theirs("Car")->FindAttributeByName("m_doors")->CanModify());
    m_static->DeleteClass(m_wheel);
    m_car->DeleteAttribute(m_car->FindAttributeByName("m_doors"));

    ASSERT_TRUE(Save(m_project));
    EXPECT_EQ(m_repository.Count("Cls where ClsNam = 'Wheel'"), 0);
    EXPECT_EQ(m_repository.Count("Att where AttNam = 'm_doors'"), 0);
    // A lock left behind would belong to a key that no longer exists.
    EXPECT_EQ(m_repository.Count("Lck"), 0) << "the locks went with their rows";
}

// First a lock and then a cancel at each step in turn stop the save of a reopened copy. After each
// cancel, a load has to give the model that was stored at the beginning.
TEST_P(ExchangeTest, ASaveFromAReopenedFileRespectsLocksAndLeavesNothingTwiceWhenItStops)
{
    Share();
    const Lines stored = StoredPartOf(m_other);
    CMMOMT* reopened = Reopen(m_project);
    ASSERT_TRUE(Theirs("Wheel")->CanModify());
    EXPECT_FALSE(reopened->WriteProjectToRepository());
    Theirs("Wheel")->Unlock(LockMode::Exclusive, true);

    // The comma sets the step to cancel and then tries the save, so each round goes one step
    // further. The loop ends with the first save that finishes before its cancel is due.
    for (int step = 1; m_host.cancelAtStep = step, !reopened->WriteProjectToRepository(); ++step)
    {
        // The load has steps of its own and must run to its end, so no cancel may be pending.
        m_host.cancelAtStep.reset();
        ASSERT_TRUE(Load(m_other));
        // The reopened copy has the same content as the stored one, so it does not matter how much
        // of it was written; a member stored twice would show as an extra line.
        ASSERT_THAT(StoredPartOf(m_other), ContainerEq(stored)) << step;
    }
}

// Uses texts that are longer than their columns hold. The repository then has a shortened form,
// and a load must not put it in place of the full text in a project that still has it.
TEST_P(ExchangeTest, ALoadKeepsTheWholeOfWhatIsStoredCut)
{
    const std::string text(800, 'x');
    // Forty characters, to test the name of a system; the other values have 800 and more.
    m_details->SetName("Details_of_the_engine_and_of_the_gearbox");
    m_car->AddConstraint(text)->SetDescription("A long rule");
    m_car->SetGraphicInfo(m_details, text);
    m_car->SetSourceFilePath(text);
    m_car->CreateAttribute("m_table", text)->SetDefaultValue(text);
    m_car->CreateOperation("Tune", text)->SetSignature("(int " + text + ")");
    ASSERT_TRUE(Save(m_project));
    // Noted after the save and before the first load, with all texts in full length.
    const Lines before = StoredPartOf(m_project);

    // The reopened copy is made before the loop starts, so it has the full texts from the file and
    // not from the repository.
    for (CMMOMT* project : {Reopen(m_project), m_project})
    {
        ASSERT_TRUE(Load(project));
        EXPECT_THAT(StoredPartOf(project), ContainerEq(before));
    }
}

// Follows the links of an attribute and an operation through three exchanges: when they are new,
// when the procedure has changed, and when they are removed.
TEST_P(ExchangeTest, LinksToColumnsAndProceduresTravelAndSoDoesTheirRemoval)
{
    m_repository.Import(ReadFile(SourcePath("examples/shop.catalogue")));
    CDbConnect& connection = *GetProjectConnection(m_project);
    const auto keyOf = [&](const char* request) { return connection.SelectColumn<RepositoryKey>(request)->at(0); };
    CMMClassAttribut* since =
        m_wheel->CreateLinkedAttribute(keyOf("select IdCol from SVMM..Col where ColNam = 'Since'"));
    since->SetName("m_fitted");
    CMMClassOperation* get =
        m_wheel->CreateLinkedOperation(keyOf("select IdSpr from SVMM..Spr where SprNam = 'GetCustomer'"));
    get->SetName("Fetch");
    get->SetBodyCode("// Ours\n" + get->GetBodyCode());
    Share();
    // The pointers are followed on both sides, so the contents of the links are compared and not
    // their addresses.
    EXPECT_EQ(*Theirs("Wheel")->FindAttributeByName("m_fitted")->GetColumnLink(), *since->GetColumnLink());
    EXPECT_EQ(*Theirs("Wheel")->FindOperationByName("Fetch")->GetProcedureLink(), *get->GetProcedureLink());

    // The same procedure is imported again with a single parameter. Linking to the same id once
    // more reads the new form, and the exchange has to replace the old link in the second copy.
    m_repository.Import("database Shop\nprocedure GetCustomer\nparameter @Code int");
    get->LinkToStoredProcedure(get->GetProcedureId());
    Share();
    EXPECT_EQ(*Theirs("Wheel")->FindOperationByName("Fetch")->GetProcedureLink(), *get->GetProcedureLink());

    since->Unlink();
    get->Unlink();
    Share();
    // Both links were stored before, so the second project had them and the load has to take them
    // off.
    EXPECT_FALSE(m_other->HasRepositoryLinks());
}

// Hides a table that the link is read from, so that linking can get only part of what it asks for.
TEST_P(ExchangeTest, AHalfReadLinkKeepsOnlyItsOwnProceduresParameters)
{
    m_repository.Import(ReadFile(SourcePath("examples/shop.catalogue")));
    const auto keyOf = [this](const std::string& name) {
        return GetProjectConnection(m_project)
            ->SelectColumn<RepositoryKey>("select IdSpr from SVMM..Spr where SprNam = '" + name + "'")
            ->at(0);
    };
    CMMClassOperation* operation = m_wheel->CreateLinkedOperation(keyOf("GetCustomer"));
    m_repository.Admin().Run("alter table Dtp rename to Hidden");

    // The operation is linked to this procedure already, so the parameters it knew may stay. For
    // another procedure they would be wrong, and the next line expects none.
    EXPECT_FALSE(operation->LinkToStoredProcedure(keyOf("GetCustomer"))->GetParameterList().empty());
    EXPECT_TRUE(operation->LinkToStoredProcedure(keyOf("ListPurchases"))->GetParameterList().empty());
    EXPECT_EQ(operation->GetProcedureLink()->GetName(), "ListPurchases");
}

TEST_P(ExchangeTest, ALoadedClassHasItsMembersInTheStoredOrderAndGeneratesTheSameCode)
{
    m_repository.Import(ReadFile(SourcePath("examples/shop.catalogue")));
    CDbConnect& connection = *GetProjectConnection(m_project);
    const auto keyOf = [&](const char* request) { return connection.SelectColumn<RepositoryKey>(request)->at(0); };
    // Wheel's link, read before its operations, brings the database connection, which was made last.
    m_wheel->CreateLinkedAttribute(keyOf("select IdCol from SVMM..Col where ColNam = 'Since'"));
    // Confirms that the operation brought by the link really is the last one and not the only one;
    // a load that put it first could not be noticed otherwise.
    ASSERT_EQ(m_wheel->GetOperationList().Last()->GetName(), "OpenDbConnect");
    ASSERT_GT(m_wheel->GetOperationList().size(), 1);
    // A load makes nothing that the class does not have.
    m_thing->CreateLinkedOperation(keyOf("select IdSpr from SVMM..Spr where SprNam = 'GetCustomer'"));
    // The link has brought this operation along, and the user deletes it. A load that rebuilt it
    // from the link would make the two copies generate different code.
    m_thing->DeleteOperation(m_thing->FindOperationByName("OpenDbConnect"));
    // Answers each question for a file name with a path in the sandbox made from the suggested
    // name, so the code lands where the function below reads it.
    m_host.onFilePrompt = [](const FilePrompt& prompt) {
        return SandboxPath(StemOf(prompt.initialName) + '.' + prompt.defaultExtension);
    };
    // Both projects are called Garage and write to the same two files. The texts are therefore
    // read before the function returns, or the second run would replace the first.
    const auto generate = [](CMMOMT* project) {
        project->SetCheckBeforeGenerate(false);
        EXPECT_TRUE(project->GenerateCode());
        return ReadFile(SandboxPath("Garage.h")) + ReadFile(SandboxPath("Garage.cpp"));
    };
    Share();
    EXPECT_EQ(generate(m_other), generate(m_project));

    // A member made again comes last, also in the copy that has it in its old place.
    m_car->DeleteAttribute(m_car->FindAttributeByName("m_speed"));
    // The attribute has the same name and values as the deleted one, but now stands last. The
    // second copy has to move it there, although its lines look alike.
    m_car->CreateAttribute("m_speed", "int")->SetDefaultValue("0");
    m_car->DeleteOperation(m_car->FindOperationBySignature("Drive", "void", "( )"));
    m_car->CreateOperation("Drive", "void")->SetSignature("( )");
    Share();
    EXPECT_EQ(generate(m_other), generate(m_project));
}

TEST_P(ExchangeTest, ASaveCancelledAtAnyStepLeavesTheStoredModelIntactAndUnlocked)
{
    // The model is stored before the cancels, so each cancelled save is a repetition of the same
    // content and the stored copy has to stay equal to the project.
    Share();
    int step = 1;
    for (; m_host.cancelAtStep = step, !m_project->WriteProjectToRepository(); ++step)
    {
        m_host.cancelAtStep.reset();
        ASSERT_THAT(TakeMessages(), Contains(Msg::ExchangeAborted));
        ASSERT_TRUE(Load(m_other));
        ASSERT_THAT(StoredPartOf(m_other), ContainerEq(StoredPartOf(m_project))) << step;
        // The second user can take and give back a lock on Car, which would fail if the cancelled
        // save had left its own behind.
        ASSERT_TRUE(Theirs("Car")->CanModify() && Theirs("Car")->Unlock(LockMode::Exclusive, true));
    }
    // Makes sure that many different steps were tried and that the loop did not end at once.
    EXPECT_GT(step, 10);
    EXPECT_EQ(m_host.openProgressWindows, 0);
}

// Cancels the first load of a new project at each step in turn. What it leaves may be incomplete
// but has to be consistent, and a second load must make it whole.
TEST_P(ExchangeTest, ALoadCancelledAtAnyStepLeavesASoundModelThatTheNextLoadCompletes)
{
    ASSERT_TRUE(Save(m_project));
    const Lines stored = StoredPartOf(m_project);
    int step = 1;
    for (;; ++step)
    {
        // A new project for each round, so each cancel falls into a load that starts from nothing.
        CMMOMT* project = NewProject();
        project->SetName("Garage");
        Connect(project, m_repository.GetWriter());
        m_host.cancelAtStep = step;
        const bool loaded = project->ReadProjectFromRepository();
        if (!loaded)
        {
            ASSERT_THAT(MessageNumbers(project), Contains(Msg::ExchangeAborted)) << step;
            ASSERT_EQ(FindInconsistency(project), "") << step;
            // Loads into the half-filled project, not into a fresh one, so what is already there
            // must not be doubled.
            ASSERT_TRUE(Load(project));
        }
        ASSERT_THAT(StoredPartOf(project), ContainerEq(stored)) << step;
        // The program has only so many connections.
        CloseRepositoryConnection(project);
        // The first load that finishes before its cancel is due ends the loop. The step is still
        // pending then, so it is reset below.
        if (loaded)
            break;
    }
    m_host.cancelAtStep.reset();
    EXPECT_GT(step, 20);
}

/// What the progress window shows while a class or an association is written or read: its pass, with a step for it
/// and one for each member, attribute, operation or role, in turn.
template <class Owner, class... Lists>
Lines ProgressOf(const Owner* owner, const Lists&... members)
{
    // The pass counts the owner as well: a class with 11 members gives "pass Car 12", then "step
    // Car" and 11 more steps.
    Lines lines{fmt::format("pass {} {}", owner->GetName(), (1 + ... + members.size())), "step " + owner->GetName()};
    // The lists are added from left to right, so the caller's order of the arguments is the order
    // expected in the window.
    const auto add = [&](const auto& list) {
        for (const auto* member : list)
            lines.push_back("step " + member->GetName());
    };
    (add(members), ...);
    return lines;
}

/// The lines of the progress from the pass that the first of `expected` names on, as many as it has.
Lines Shown(const Lines& progress, const Lines& expected)
{
    // If the pass is not found, the result is empty and the comparison with the expected lines
    // fails without reading past the end.
    const auto pass = std::ranges::find(progress, expected.front());
    return {pass, pass + std::min<std::ptrdiff_t>(std::distance(pass, progress.end()), std::ssize(expected))};
}

// The first project is saved and the second loaded, and both have to show the same kind of steps.
TEST_P(ExchangeTest, EachMemberIsAStepOfItsOwnInTheProgressOfASaveAndOfALoad)
{
    CMMClassAssociation* has = m_static->FindAssociationByName("Has");
    for (CMMOMT* project : {m_project, m_other})
    {
        m_host.progress.clear();
        ASSERT_TRUE(project == m_project ? Save(project) : Load(project));
        const CMMOMTStatic* model = project->GetStaticModel();
        const CMMClass* car = model->FindClassByName("Car");
        SCOPED_TRACE(PrintToString(m_host.progress));
        // The fixture makes three attributes and four operations for Car; the other four
        // operations belong to the class without it.
        ASSERT_EQ(car->GetAttributeList().size() + car->GetOperationList().size(), 11U);
        const Lines ofCar = ProgressOf(car, car->GetAttributeList(), car->GetOperationList());
        EXPECT_THAT(Shown(m_host.progress, ofCar), ElementsAreArray(ofCar));
        // The roles come from the first project in both rounds. Their names are the same in the
        // loaded copy, and just the names are compared.
        const Lines ofHas = ProgressOf(model->FindAssociationByName("Has"), has->GetOwnRoles());
        EXPECT_THAT(Shown(m_host.progress, ofHas), ElementsAreArray(ofHas));
    }
}

// Changes the class, an attribute and an operation, adds another attribute, and cancels when
// nearly all of that is written. The class has to be taken back as a whole.
TEST_P(ExchangeTest, ACancelInTheMiddleOfAClassLeavesItWhollyOldAndUnlocked)
{
    Share();
    TakeMessages();
    const Lines stored = StoredPartOf(m_other);
    m_car->SetDescription("changed");
    m_car->FindAttributeByName("m_speed")->SetName("m_velocity");
    m_car->CreateAttribute("m_gear", "int");
    m_car->FindOperationByName("Count")->SetReturnType("long");
    // Cancel at the last operation, when the class's row, all of its attributes and the other operations are written.
    const std::string cancelled = "step " + m_car->GetOperationList().Last()->GetName();
    int steps = 0;
    // Counts the steps and, at the awaited one, sets the cancel to the number just reached, so the
    // test need not know the number beforehand.
    m_host.onEveryProgressStep = [&] {
        if (++steps, m_host.progress.back() == cancelled)
            m_host.cancelAtStep = steps;
    };
    EXPECT_FALSE(m_project->WriteProjectToRepository());
    m_host.onEveryProgressStep = nullptr;
    // The host clears the setting when it cancels. If it is still set, or the step never came, the
    // failure says which step was awaited.
    ASSERT_FALSE(m_host.cancelAtStep) << "no " << cancelled;
    EXPECT_THAT(TakeMessages(), AllOf(Contains(Msg::ExchangeAborted), Not(Contains(Msg::RepositorySaveComplete))));
    EXPECT_EQ(m_repository.Count("Att where AttNam = 'm_velocity' or AttNam = 'm_gear'"), 0);
    // The save's own locks must go with its writes.
    EXPECT_EQ(m_repository.Count("Lck"), 0);
    ASSERT_TRUE(Load(m_other));
    EXPECT_THAT(StoredPartOf(m_other), ContainerEq(stored));

    // The keys that the lost writes gave are of no harm to the next save.
    Share();
    EXPECT_EQ(m_repository.Count("Att where AttNam = 'm_velocity' or AttNam = 'm_gear'"), 2);
}

using Keys = std::map<const CMMBaseClass*, RepositoryKey>;

void AddKeyOf(const CMMBaseClass* element, Keys& keys)
{
    // Entered even when the key is 0, so an element that has no key yet is in the map too.
    keys[element] = element->GetRepositoryKey();
}

// For elements that can have constraints, whose keys are listed together with the owner's.
void AddKeysOf(const CMMStaticObject* owner, Keys& keys)
{
    AddKeyOf(owner, keys);
    for (const CMMConstraint* constraint : owner->GetConstraintList())
        AddKeyOf(constraint, keys);
}

/// The keys of a class or an association and of everything that it owns.
Keys KeysOf(const CMMClass* cls)
{
    // The map is keyed by the address of the element, so it stays valid as long as the elements
    // themselves are not deleted between two calls.
    Keys keys;
    AddKeysOf(cls, keys);
    for (const CMMClassAttribut* attribute : cls->GetAttributeList())
        AddKeysOf(attribute, keys);
    for (const CMMClassOperation* operation : cls->GetOperationList())
    {
        AddKeyOf(operation, keys);
        for (const CMMParameter* parameter : operation->GetParameterList())
            AddKeyOf(parameter, keys);
    }
    return keys;
}

// Goes down to the qualifiers, which belong to the roles and not to the association directly.
Keys KeysOf(const CMMClassAssociation* association)
{
    Keys keys;
    AddKeysOf(association, keys);
    for (const CMMClassRole* role : association->GetOwnRoles())
    {
        AddKeysOf(role, keys);
        for (const CMMClassQualifier* qualifier : role->GetQualifierList())
            AddKeyOf(qualifier, keys);
    }
    return keys;
}

// An element in memory gets its key when its row is written. When the unit is taken back, the key
// must go too, or the element would claim a row that does not exist.
TEST_P(ExchangeTest, ASaveThatStopsInAUnitGivesBackTheKeysThatItsWritesGaveAndKeepsThoseOfTheUnitsThatCommitted)
{
    // Switches a trigger on or off that refuses one certain attribute. The two engines need
    // different statements, both to raise an error and to drop a trigger.
    const auto refuse = [this](bool on) {
        if (GetParam() == DbEngine::Sqlite)
        {
            m_repository.Admin().Run(on ? "create trigger Refuse before insert on Att when new.AttNam = 'm_refused' "
                                          "begin select raise(abort, 'no room for m_refused'); end"
                                        : "drop trigger Refuse");
            return;
        }
        if (!on)
        {
            m_repository.Admin().Run("drop trigger Refuse on Att");
            return;
        }
        // Created with "or replace", because the trigger alone is dropped when it is switched off
        // and the function is still there the second time.
        m_repository.Admin().Run("create or replace function refuse() returns trigger language plpgsql as "
                                 "$$ begin raise exception 'no room for %', new.AttNam; end $$");
        m_repository.Admin().Run("create trigger Refuse before insert on Att for each row "
                                 "when (new.AttNam = 'm_refused') execute function refuse()");
    };
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        const char* stopped;  // the class or association in whose unit the save stops
        const char* cancelAt; // the step, or nothing for a row that the server refuses
    };
    // In this order, each on what the ones before left.
    const Case cases[] = {
        {"a cancel in a new class", [] {}, "Car", "Count"},
        {"a refused row in a new class",
         [&] {
             // The attribute is added before the trigger is set, but no save runs in between, so
             // its first insert is the one refused.
             m_car->CreateAttribute("m_refused", "int");
             refuse(true);
         },
         "Car", nullptr},
        {"a cancel in a new association after the classes", [&] { refuse(false); }, "Has", "wheels"},
        {"a cancel in a stored class with a new member",
         [&] {
             // Stores everything, so this case starts with keys for all members and one new
             // attribute without a key.
             Share();
             m_car->CreateAttribute("m_gear", "int");
         },
         "Car", "Count"},
        {"a refused row in a stored class",
         [&] {
             // The former attribute is stored and gets another name, which leaves its old name to
             // a new one that the trigger will refuse.
             m_car->FindAttributeByName("m_refused")->SetName("m_kept");
             m_car->CreateAttribute("m_refused", "int");
             refuse(true);
         },
         "Car", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.prepare();
        // The name belongs either to a class or to an association, so one of the two searches
        // finds nothing and decides which KeysOf is used.
        CMMClass* stoppedClass = m_static->FindClassByName(c.stopped);
        CMMClassAssociation* stoppedAssociation = m_static->FindAssociationByName(c.stopped);
        const CMMBaseClass* stopped = stoppedClass;
        if (!stopped)
            stopped = stoppedAssociation;
        const auto keysOfStopped = [&] { return stoppedClass ? KeysOf(stoppedClass) : KeysOf(stoppedAssociation); };
        // Taken after the preparation, so new members are in it with key 0 and stored ones with
        // the key they must keep.
        const Keys before = keysOfStopped();
        int steps = 0;
        m_host.onEveryProgressStep = [&] {
            // Without a step to cancel at, the function just counts, and the save stops at the row
            // that the server refuses.
            if (++steps, c.cancelAt && m_host.progress.back() == std::string("step ") + c.cancelAt)
                m_host.cancelAtStep = steps;
        };
        EXPECT_FALSE(m_project->WriteProjectToRepository());
        m_host.onEveryProgressStep = nullptr;
        // Reset in any case, as a leftover cancel would disturb the next round.
        m_host.cancelAtStep.reset();
        TakeMessages();

        // The save may have added some, such as an empty parameter.
        for (const auto& [element, key] : keysOfStopped())
        {
            // An element that was there before must have its old key again, and one that the save
            // added must have none. In the first case Car is new, so all its keys have to be 0.
            const auto found = before.find(element);
            EXPECT_EQ(key, found != before.end() ? found->second : 0) << element->GetName();
        }
        // Each other one is stored under its key, with all that it owns, or has no key and no row.
        const auto expectStoredUnderTheirKeys = [&](const auto& elements, const char* table) {
            for (const auto* element : elements)
            {
                // One row is expected for an element with a key and none for one without. The
                // first count looks by name, the second by key and name, so a row under another
                // key is noticed as well.
                const RepositoryKey key = element->GetRepositoryKey();
                const int stored = key != 0 ? 1 : 0;
                EXPECT_EQ(m_repository.Count(fmt::format("{0} where {0}Nam = '{1}'", table, element->GetName())),
                          stored)
                    << element->GetName();
                EXPECT_EQ(m_repository.Count(
                              fmt::format("{0} where Id{0} = {1} and {0}Nam = '{2}'", table, key, element->GetName())),
                          stored)
                    << element->GetName();
                // The stopped element is left out, because its new members rightly have no key
                // while it may have one itself.
                if (static_cast<const CMMBaseClass*>(element) != stopped && key != 0)
                {
                    EXPECT_THAT(KeysOf(element), Each(Pair(_, Ne(0)))) << element->GetName();
                }
            }
        };
        // The same checks for classes and associations; the name of the table also gives the names
        // of its columns.
        expectStoredUnderTheirKeys(m_static->GetClassList(), "Cls");
        expectStoredUnderTheirKeys(m_static->GetAssociationList(), "Ass");
    }
    refuse(false);
    // After all the stopped saves, a normal exchange still has to carry the whole model over.
    Share();
}

/// On SQLite, a rollback takes back the keys that the lost writes made, and the server makes them again.
TEST_P(ExchangeTest, AKeyThatAStoppedSaveGaveGoesToNoOtherElementAtTheNextSave)
{
    Share();
    CMMClassAttribut* gear = m_car->CreateAttribute("m_gear", "int");
    int steps = 0;
    // Count comes after the attributes in the progress, so the new attribute has been written and
    // has got a key by the time of the cancel.
    m_host.onEveryProgressStep = [&] {
        if (++steps, m_host.progress.back() == "step Count")
            m_host.cancelAtStep = steps;
    };
    EXPECT_FALSE(m_project->WriteProjectToRepository());
    m_host.onEveryProgressStep = nullptr;
    ASSERT_FALSE(m_host.cancelAtStep) << "no cancel";

    // Written before it, a new attribute is given the first key that the server makes next.
    CMMClassAttribut* seats = m_car->CreateAttribute("m_seats", "short");
    // Puts the newer attribute in front, so it is written before the one whose key was lost. If
    // that one still held the lost key, both would now have the same.
    std::vector<CMMClassAttribut*> order{seats};
    for (CMMClassAttribut* attribute : m_car->GetAttributeList())
    {
        if (attribute != seats)
            order.push_back(attribute);
    }
    m_car->ArrangeAttributes(order);
    Share();
    // Two different keys, and both rows stored, show that neither attribute took the other's
    // place.
    EXPECT_NE(gear->GetRepositoryKey(), seats->GetRepositoryKey());
    EXPECT_EQ(m_repository.Count("Att where AttNam = 'm_gear' or AttNam = 'm_seats'"), 2);
}

/// Whether the requests that read the stored copy, between the phase and the first element, make as many steps as
/// their passes announce, none of them with a pause, and fill at least two fifths of the bar, as a second save or a
/// load spends about as long on them as on the elements.
AssertionResult ReadingPassIsWhole(const std::vector<std::string>& progress, const std::string& project)
{
    // The search for the first step starts at the phase, so steps from before it do not count. If
    // there is no phase, the second search covers nothing and also returns the end.
    const auto phase =
        std::ranges::find_if(progress, [](const std::string& line) { return line.starts_with("phase "); });
    const auto element =
        std::find_if(phase, progress.end(), [](const std::string& l) { return l.starts_with("step "); });
    // Between the phase and the first step there must be at least one line of reading besides the
    // pass of the first element; a shorter distance means that no reading was shown.
    if (phase == progress.end() || element == progress.end() || element - phase < 3)
        return AssertionFailure() << "no reading pass";
    // The number stands after the last blank, so "pass Garage 5" gives 5.
    const auto number = [](const std::string& line) { return std::stoi(line.substr(line.rfind(' ') + 1)); };
    int passes = 0;
    int announced = 0;
    int steps = 0;
    // The line before the element's first step starts its pass.
    for (auto line = phase + 1; line != element - 1; ++line)
    {
        // The blank after the name keeps a project whose name merely begins alike from matching.
        if (line->starts_with("pass " + project + " "))
        {
            ++passes;
            announced += number(*line);
        }
        else if (*line == "advance " + project)
            ++steps;
        else
            return AssertionFailure() << "the reading shows " << *line;
    }
    if (steps != announced)
        return AssertionFailure() << announced << " steps announced, " << steps << " made";
    // Written with whole numbers, this asks for passes / total to be at least 2/5. Of 10 passes, 4
    // are enough, as 20 is not below 20, while 3 are not, as 15 is.
    if (passes * 5 < number(*phase) * 2)
        return AssertionFailure() << passes << " of the bar's " << number(*phase) << " passes";
    return AssertionSuccess() << steps << " steps in " << passes << " of " << number(*phase) << " passes";
}

TEST_P(ExchangeTest, AProjectTooLargeForOneReadIsReadInPiecesWithAStepEachAndArrivesWhole)
{
    // Far more classes than the fixture has, so that the reading is split. The class checked below
    // is the last one made, to see that the end of the list arrives.
    for (int number = 0; number < 800; ++number)
        m_static->CreateClass("Extra" + std::to_string(number));
    CMMClassAttribut* last = m_static->FindClassByName("Extra799")->CreateAttribute("m_last", "int");
    last->SetDescription("read in the last piece");
    ASSERT_TRUE(Save(m_project));
    const Lines stored = StoredRows(m_repository);

    // Cleared so that the lines judged are those of the second save, which has a stored copy to
    // read.
    m_host.progress.clear();
    ASSERT_TRUE(Save(m_project));
    EXPECT_TRUE(ReadingPassIsWhole(m_host.progress, "Garage"));
    EXPECT_THAT(StoredRows(m_repository), ContainerEq(stored));

    m_host.progress.clear();
    ASSERT_TRUE(Load(m_other));
    EXPECT_TRUE(ReadingPassIsWhole(m_host.progress, "Garage"));
    EXPECT_THAT(StoredPartOf(m_other), ContainerEq(StoredPartOf(m_project)));
    EXPECT_EQ(m_theirs->FindClassByName("Extra799")->FindAttributeByName("m_last")->GetDescription(),
              "read in the last piece");

    // The check of the colleagues' locks on the rows that the save leaves is made piece by piece, too.
    CMMClassAttribut* theirs = m_theirs->FindClassByName("Extra799")->FindAttributeByName("m_last");
    // The lock is on an attribute of the last class, so a check that looked at the first piece
    // alone would miss it.
    ASSERT_TRUE(theirs->CanModify());
    // Taken with the lock in place, as in the other tests that compare all rows while a colleague
    // holds one.
    const Lines locked = StoredRows(m_repository);
    TakeMessages();
    m_root.SetCurrentProject(m_project);
    EXPECT_FALSE(m_project->WriteProjectToRepository());
    EXPECT_THAT(TakeMessageTexts(),
                Contains("VELT Repository exhange phase was aborted on attribute Extra799::m_last"));
    EXPECT_THAT(StoredRows(m_repository), ContainerEq(locked));
}

// The row holds a layout both as text and as numbers. Here the numbers are changed behind the
// program's back while the text stays, and the next save has to notice that.
TEST_P(ExchangeTest, ALayoutRowWhoseNumbersAnotherProgramSetIsWrittenAgainBySaveOfTheSameText)
{
    ASSERT_TRUE(Save(m_project));
    const Lines stored = StoredRows(m_repository);
    m_repository.Admin().Run(fmt::format("update CliGraph set X = 5 where IdObj = {}", m_car->GetRepositoryKey()));
    // Makes sure that the update hit a row and changed a value.
    ASSERT_NE(StoredRows(m_repository), stored);

    ASSERT_TRUE(Save(m_project));
    EXPECT_THAT(StoredRows(m_repository), ContainerEq(stored));
}

// The lock is on a single attribute, and the message has to name it together with its class.
TEST_P(ExchangeTest, ASaveStopsWithAMessageAtAnElementThatAColleagueIsEditing)
{
    Share();
    CMMClassAttribut* edited = Theirs("Car")->FindAttributeByName("m_owner");
    ASSERT_TRUE(edited->CanModify());
    TakeMessages();

    EXPECT_FALSE(m_project->WriteProjectToRepository());
    EXPECT_THAT(MessageNumbers(m_project), Not(Contains(Msg::RepositorySaveComplete)));
    EXPECT_THAT(TakeMessageTexts(), Contains("VELT Repository exhange phase was aborted on attribute Car::m_owner"));
    // After the lock is given back, the same save goes through.
    edited->Unlock(LockMode::Exclusive, true);
    Share();
}

TEST_P(ExchangeTest, ATextOrALayoutThatCannotBeWrittenFailsTheSave)
{
    Share();
    // One table after another is hidden under another name, so the save fails at that kind of row,
    // and is then put back for the next round.
    for (const std::string table : {"Dsc", "CliCod", "CliGraph", "Fil"})
    {
        TakeMessages();
        m_repository.Admin().Run("alter table " + table + " rename to Hidden");
        EXPECT_FALSE(m_project->WriteProjectToRepository()) << table;
        // A failure in a secondary table such as that of the texts has to be reported like one in
        // a main table, without a message of completion.
        EXPECT_THAT(TakeMessages(), AllOf(Contains(Msg::ExchangeFailedOn), Not(Contains(Msg::RepositorySaveComplete))));
        m_repository.Admin().Run("alter table Hidden rename to " + table);
    }
}

TEST_P(ExchangeTest, ARowThatTheServerRefusesInTheMiddleOfAClassFailsTheSaveThereAndKeepsNothingOfTheClass)
{
    // One attribute that the server will refuse and one after it, so the refusal falls in the
    // middle of the class.
    m_car->CreateAttribute("m_refused", "int");
    m_car->CreateAttribute("m_after", "int");
    if (GetParam() == DbEngine::Sqlite)
    {
        m_repository.Admin().Run("create trigger Refuse before insert on Att when new.AttNam = 'm_refused' "
                                 "begin select raise(abort, 'no room for m_refused'); end");
    }
    else
    {
        m_repository.Admin().Run("create function refuse() returns trigger language plpgsql as "
                                 "$$ begin raise exception 'no room for %', new.AttNam; end $$");
        m_repository.Admin().Run("create trigger Refuse before insert on Att for each row "
                                 "when (new.AttNam = 'm_refused') execute function refuse()");
    }
    TakeMessages();

    EXPECT_FALSE(m_project->WriteProjectToRepository());
    // PostgreSQL hears of the rows of a unit when the unit next waits for it, and the element that waits is named:
    // the class or a later member of it.
    const auto named =
        GetParam() == DbEngine::Sqlite
            ? Matcher<std::string>(Eq("VELT Repository exhange phase was aborted on attribute Car::m_refused"))
            : MatchesRegex("VELT Repository exhange phase was aborted on (class Car|[a-z]+ Car::.+)");
    EXPECT_THAT(TakeMessageTexts(), AllOf(Contains(named), Not(Contains(HasSubstr("complete")))));
    // Nothing of the class may stay, not even the rows written before the refusal. Of the classes
    // stored before it, none has attributes, so no key of an attribute may be left at all.
    EXPECT_EQ(m_repository.Count("Cls where ClsNam = 'Car'"), 0);
    EXPECT_EQ(m_repository.Count("Keys where KeyTyp = 'Att'"), 0);
    EXPECT_EQ(m_repository.Count("Lck"), 0);
    EXPECT_EQ(m_repository.Count("Cls"), 2) << "the classes written before stay: Car's ancestors";
}

// Makes one request of the load after another fail, with the second project already filled. A load
// that emptied the model before it had read everything would lose it here.
TEST_P(ExchangeTest, ALoadWhoseRequestsFailEmptiesNothing)
{
    Share();
    const Lines before = StoredPartOf(m_other);
    // Messages are cleared first, so that the one looked for comes from this attempt.
    const auto expectFailure = [&](const std::string& reason) {
        m_other->ClearMessages();
        EXPECT_FALSE(m_other->ReadProjectFromRepository()) << reason;
        EXPECT_THAT(MessageNumbers(m_other), Contains(Msg::TargetNotFound)) << reason;
        EXPECT_THAT(StoredPartOf(m_other), ContainerEq(before)) << reason;
    };
    for (const std::string table :
         {"Mod", "Cls", "Ass", "Rol", "Att", "Opr", "Par", "Qlf", "Cns", "Dsc", "CliCod", "CliGraph", "AttCol"})
    {
        // The table is put back after each attempt, so that in each round just one request fails.
        m_repository.Admin().Run("alter table " + table + " rename to Hidden");
        expectFailure(table);
        m_repository.Admin().Run("alter table Hidden rename to " + table);
    }
    // Comes last, since the server does not serve again afterwards. It stops at a progress step,
    // when the load is already under way.
    m_host.onProgressStep = [this] { m_repository.StopServing(); };
    expectFailure("the server stops");
}

// Nothing has been saved at this point, so the repository has no project called Garage.
TEST_P(ExchangeTest, AProjectThatIsNotInTheRepositoryIsLeftAlone)
{
    const Lines before = StoredPartOf(m_project);
    EXPECT_FALSE(m_project->ReadProjectFromRepository());
    EXPECT_THAT(TakeMessages(), Contains(Msg::LinkedObjectNotFound));
    EXPECT_EQ(StoredPartOf(m_project), before);
}

TEST_P(ExchangeTest, ASaveToAnotherServerDoesNotOverwriteTheProjectThatHasTheSameKeyThere)
{
    // Two repositories start counting their keys alike, so the first project of each gets the same
    // key. The ASSERT on the two keys confirms it, as the test depends on that.
    TestRepository second(GetParam());
    CloseRepositoryConnection(m_other);
    Connect(m_other, second.GetWriter());
    m_other->SetName("Stranger");
    ASSERT_TRUE(Save(m_other));
    ASSERT_TRUE(Save(m_project));
    ASSERT_EQ(m_project->GetRepositoryKey(), m_other->GetRepositoryKey());

    // The project moves to the second server and brings the key that it has from the first, where
    // it stands for another project.
    CloseRepositoryConnection(m_project);
    Connect(m_project, second.GetWriter());
    ASSERT_TRUE(Save(m_project));
    // Two projects there: the stranger's was not replaced.
    EXPECT_EQ(second.Count("App"), 2);
}

TEST_P(ExchangeTest, AReadOnlyUserLoadsButSavesNothing)
{
    ASSERT_TRUE(Save(m_project));
    CloseRepositoryConnection(m_other);
    // The last argument makes a user who may read but not write.
    Connect(m_other, m_repository.AddUser("guest", false));
    ASSERT_TRUE(Load(m_other));
    // A deletion, so a save that went through would lower the number of classes.
    m_theirs->DeleteClass(Theirs("Car"));

    EXPECT_FALSE(m_other->WriteProjectToRepository());
    EXPECT_EQ(m_repository.Count("Cls"), 4);
}

// Edits both copies at random, then expects a save and a load to make the second equal to the
// first, whatever the second had changed on its own.
TEST_P(ExchangeTest, AfterRandomEditsOnBothSidesALoadGivesTheSavedModel)
{
    m_other->SetAllowInheritShadowing(true);
    // Stops after the first seed that fails, so that the trace points to it and later rounds do
    // not build on a broken state.
    for (std::uint32_t seed = 1; seed <= 5 && !HasFailure(); ++seed)
    {
        SCOPED_TRACE(seed);
        // The seeds are fixed, so a failure can be repeated, and they differ between the two
        // projects, so that their edits do too. The models are kept from round to round and go on
        // changing.
        RandomEditor(seed, {m_project}).Edit(150);
        RandomEditor(seed + 100, {m_other}).Edit(60);

        // Links that are not stored, or whose kind has changed, do not travel whole.
        for (CMMOMTStatic* model : {m_static, m_theirs})
        {
            model->ForEachAssociation([&](CMMClassAssociation* link) {
                // Matches a link of either model with one of the first project by its key, which
                // shows whether the two copies disagree about the kind.
                const CMMClassAssociation* ours = m_static->FindAssociationByLink(link->GetRepositoryKey());
                const bool qualified =
                    link->GetOwnRoles().FindIf([](const auto* role) { return !role->GetQualifierList().empty(); });
                // Three sorts of links are taken out: inheritance with qualifiers, kinds outside
                // the four listed, and links whose kind differs from that in the first project.
                if ((link->IsInheritance() && qualified) ||
                    !link->GetKind().HasAny(NLink | Inheritance | Aggregation | ConstraintLink) ||
                    (ours && ours->GetKindCode() != link->GetKindCode()))
                    model->DeleteAssociation(link);
            });
        }
        Share();
    }
}

// Runs the tests for both engines; GetParam tells a test which one it has, where triggers or
// messages differ.
PWK_ON_BOTH_ENGINES(ExchangeTest);

} // namespace
} // namespace pwk
